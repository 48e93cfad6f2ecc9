// Authored prize boxes: a named table of weighted reward entries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Enums.h"
#include "foundation/Json.h"

struct PrizeBoxItemDataModel {
    CommodityType type = CommodityType::ENERGY;
    std::int32_t minQuantity = 0;
    std::int32_t maxQuantity = 0;  // inclusive
    std::int32_t weight = 0;       // relative chance

    Json ToJson() const {
        return Json{{"type", ToInt(type)},
                    {"minQuantity", minQuantity},
                    {"maxQuantity", maxQuantity},
                    {"weight", weight}};
    }
    void FromJson(const Json& j) {
        JsonRead::Value(j, "type", type);
        JsonRead::Value(j, "minQuantity", minQuantity);
        JsonRead::Value(j, "maxQuantity", maxQuantity);
        JsonRead::Value(j, "weight", weight);
    }
};

// Ranges (PrizeBoxManager logs and clamps what is outside): at most MAX_BOXES boxes of at most MAX_ITEMS
// entries; weights 0 .. MAX_WEIGHT (so the total stays well inside an int); quantities 0 .. MAX_QUANTITY.
struct PrizeBoxDataModel {
    static constexpr std::size_t MAX_BOXES = 100;
    static constexpr std::size_t MAX_ITEMS = 100;
    static constexpr std::int32_t MAX_WEIGHT = 1'000'000;
    static constexpr std::int32_t MAX_QUANTITY = 1'000'000;

    std::string id;
    std::vector<PrizeBoxItemDataModel> items;

    Json ToJson() const { return Json{{"id", id}, {"items", ToJsonArray(items)}}; }
    void FromJson(const Json& j) {
        JsonRead::Value(j, "id", id);
        JsonRead::Value(j, "items", items);
    }
};
