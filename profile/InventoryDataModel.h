// The inventory record stored under "in": one stored commodity per type held.
#pragma once

#include <vector>

#include "foundation/Json.h"
#include "profile/CommodityDataModel.h"

struct InventoryDataModel {
    std::vector<CommodityDataModel> items;

    Json ToJson() const { return Json{{"items", ToJsonArray(items)}}; }
    void FromJson(const Json& j, JsonRead::Problems* problems = nullptr) {
        JsonRead::Value(j, "items", items, problems);
    }
};
