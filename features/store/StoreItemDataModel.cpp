// Price texts, grant lookup and JSON form of store items and of the catalogue document.
#include "features/store/StoreItemDataModel.h"

#include "features/store/StoreManager.h"
#include "platform/Bounds.h"

namespace {
// Turns store items and the catalogue document to and from JSON and answers price questions about
// an item. An item holds only price ids; the first price query looks the id up in the store
// manager and keeps a copy of the price point in the item, which later queries reuse. Reading an
// item from JSON drops those copies, and reading a catalogue also cuts its lists and quantities
// down to the allowed ranges.
std::optional<PricePointDataModel> Resolve(const std::string& priceId) {
    if (priceId.empty())
        return std::nullopt;
    return StoreManager::Get().GetPricePoint(priceId);
}
}  // namespace

Json AppearConditionDataModel::ToJson() const {
    return Json{{"AppearType", ToInt(AppearType)},  {"AppearInterval", AppearInterval},
                {"LevelRequired", LevelRequired},   {"RepeatType", ToInt(RepeatType)},
                {"RepeatInterval", RepeatInterval}, {"MaxPurchaseCount", MaxPurchaseCount}};
}

void AppearConditionDataModel::FromJson(const Json& j) {
    JsonRead::Value(j, "AppearType", AppearType);
    JsonRead::Value(j, "AppearInterval", AppearInterval);
    JsonRead::Value(j, "LevelRequired", LevelRequired);
    JsonRead::Value(j, "RepeatType", RepeatType);
    JsonRead::Value(j, "RepeatInterval", RepeatInterval);
    JsonRead::Value(j, "MaxPurchaseCount", MaxPurchaseCount);
}

const std::optional<PricePointDataModel>& StoreItemDataModel::PricePoint() const {
    // A copy found once is not looked up again, so a priceId changed after the first query has no
    // effect until the cached point is reset, as FromJson does.
    if (!_pricePoint)
        _pricePoint = Resolve(priceId);
    return _pricePoint;
}

const std::optional<PricePointDataModel>& StoreItemDataModel::OriginalPricePoint() const {
    if (!_originalPricePoint)
        _originalPricePoint = Resolve(originalPriceId);
    return _originalPricePoint;
}

std::string StoreItemDataModel::GetLocalizedPrice() const {
    const auto& point = PricePoint();
    return point ? point->GetLocalizedPrice() : std::string();
}

// Two cases give none: the item is not on sale, or its original price id matches no price point. A
// caller can therefore show the struck-out price whenever there is a value.
std::optional<std::string> StoreItemDataModel::GetOriginalLocalizedPrice() const {
    if (!IsOnSale())
        return std::nullopt;
    const auto& point = OriginalPricePoint();
    if (!point)
        return std::nullopt;
    return point->GetLocalizedPrice();
}

// With two credits of one type the first is returned. The pointer leads into creditCommodities, so
// it is valid only while the item lives and that list is unchanged.
const CreditCommodityDataModel* StoreItemDataModel::GetCreditByCommodity(CommodityType type) const {
    for (const auto& credit : creditCommodities) {
        if (credit.Type() == type)
            return &credit;
    }
    return nullptr;
}

std::string StoreItemDataModel::GetSKU() const {
    const auto& point = PricePoint();
    return point ? point->androidSKU : std::string();
}

float StoreItemDataModel::GetUSDPrice() const {
    const auto& point = PricePoint();
    return point ? point->priceUSD : 0.0f;
}

Json StoreItemDataModel::ToJson() const {
    Json j{{"id", id},
           {"priceId", priceId},
           {"originalPriceId", originalPriceId},
           {"packageType", ToInt(packageType)},
           {"creditCommodities", ToJsonArray(creditCommodities)},
           {"uiType", ToInt(uiType)},
           {"saleText", saleText},
           {"limitType", ToInt(limitType)}};
    if (appearConditionData)
        j["appearConditionData"] = appearConditionData->ToJson();
    return j;
}

void StoreItemDataModel::FromJson(const Json& j) {
    JsonRead::Value(j, "id", id);
    JsonRead::Value(j, "priceId", priceId);
    JsonRead::Value(j, "originalPriceId", originalPriceId);
    JsonRead::Value(j, "packageType", packageType);
    JsonRead::Value(j, "creditCommodities", creditCommodities);
    JsonRead::Value(j, "uiType", uiType);
    JsonRead::Value(j, "saleText", saleText);
    JsonRead::Value(j, "limitType", limitType);
    // An absent or null member leaves the field as it was. The rules are read into a local first,
    // so a type error thrown midway does not leave them half set.
    if (auto it = j.find("appearConditionData"); it != j.end() && !it->is_null()) {
        AppearConditionDataModel condition;
        JsonRead::Value(j, "appearConditionData", condition);
        appearConditionData = condition;
    }
    // The price ids may have changed above, so both cached points are dropped and looked up again
    // on the next query.
    _pricePoint.reset();
    _originalPricePoint.reset();
}

Json StoreItemCollectionDataModel::ToJson() const {
    return Json{{"items", ToJsonArray(items)}};
}

void StoreItemCollectionDataModel::FromJson(const Json& j) {
    JsonRead::Value(j, "items", items);
    Bounds::Truncate(items, MAX_ITEMS, "Store catalogue items");
    for (auto& item : items) {
        Bounds::Truncate(item.creditCommodities, MAX_CREDITS, "Store item " + item.id + " creditCommodities");
        // A quantity of -5 becomes 0 and 2,000,000 becomes 1,000,000. An item left with a 0 is
        // still in the list, but StoreManager::IsSellable then refuses it.
        for (auto& credit : item.creditCommodities)
            Bounds::ClampInPlace(credit.quantity, 0, MAX_QUANTITY, "Store item " + item.id + " quantity");
    }
}
