// One authored price point: the dollar price and the product ids charged through the purchase service.
#pragma once

#include <string>

#include "foundation/Json.h"

struct PricePointDataModel {
    std::string id;
    float priceUSD = 0.0f;
    std::string iosSKU;
    std::string androidSKU;

    // "$" and the price in the shortest form that reads back the same: 0.99 gives "$0.99", 2 gives "$2".
    std::string GetLocalizedPrice() const;

    Json ToJson() const;
    void FromJson(const Json& j);
};
