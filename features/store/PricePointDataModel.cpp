// Price text and JSON form of a price point.
#include "features/store/PricePointDataModel.h"

#include <array>
#include <charconv>
#include <string>

namespace {
// Shortest digits that read back as the same float, in fixed notation: 0.99 gives "0.99", 2 gives "2".
std::string ShortText(float value) {
    std::array<char, 64> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    if (result.ec != std::errc())
        return "0";
    return std::string(buffer.data(), result.ptr);
}
}  // namespace

std::string PricePointDataModel::GetLocalizedPrice() const {
    return "$" + ShortText(priceUSD);
}

Json PricePointDataModel::ToJson() const {
    // Written from the short text so 0.99 stays 0.99 rather than the double nearest the float.
    const std::string text = ShortText(priceUSD);
    double price = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), price);
    return Json{{"id", id}, {"priceUSD", price}, {"iosSKU", iosSKU}, {"androidSKU", androidSKU}};
}

void PricePointDataModel::FromJson(const Json& j) {
    JsonRead::Value(j, "id", id);
    JsonRead::Value(j, "priceUSD", priceUSD);
    JsonRead::Value(j, "iosSKU", iosSKU);
    JsonRead::Value(j, "androidSKU", androidSKU);
}
