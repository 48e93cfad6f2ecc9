// Authored prize boxes: a named table of weighted reward entries.
#pragma once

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

struct PrizeBoxDataModel {
    std::string id;
    std::vector<PrizeBoxItemDataModel> items;

    Json ToJson() const { return Json{{"id", id}, {"items", ToJsonArray(items)}}; }
    void FromJson(const Json& j) {
        JsonRead::Value(j, "id", id);
        JsonRead::Value(j, "items", items);
    }
};
