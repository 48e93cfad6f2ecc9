// Stored form of one commodity, and the grant entry of store items and rewards.
#pragma once

#include <cstdint>

#include "foundation/Enums.h"
#include "foundation/Json.h"

struct CommodityDataModel {
    CommodityType type = CommodityType::ENERGY;
    std::int32_t quantity = 0;
    std::int32_t maxQuantity = -1;  // -1: no ceiling
    bool isRechargeable = false;
    std::int64_t lastRechargeDateMilli = 0;  // 0: the refill clock is not running
    std::int64_t rechargeTimeLeftMilli = 0;
    std::int64_t rechargeTimeForOneItemMilli = 0;

    Json ToJson() const;
    void FromJson(const Json& j, JsonRead::Problems* problems = nullptr);
};

// What a store item or a reward grants. Made in code with (type, quantity) only the private copy is set;
// read from JSON only `quantity` is; `Quantity()` prefers the private copy when it is not 0.
class CreditCommodityDataModel {
public:
    CreditCommodityDataModel() = default;
    CreditCommodityDataModel(CommodityType t, std::int32_t q) : type(t), _quantity(q) {}

    CommodityType Type() const { return type; }
    std::int32_t Quantity() const { return _quantity == 0 ? quantity : _quantity; }

    Json ToJson() const;
    void FromJson(const Json& j);

    CommodityType type = CommodityType::ENERGY;
    std::int32_t quantity = 0;

private:
    std::int32_t _quantity = 0;
};
