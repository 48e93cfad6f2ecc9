// The live form of one commodity, with the refill of rechargeable ones against the UTC clock.
#pragma once

#include <cstdint>
#include <string>

#include "profile/CommodityDataModel.h"

class CommodityModel final {
public:
    CommodityModel() = default;
    // A live commodity from a stored item: counts and refill clock from `stored`, the rules (maximum,
    // rechargeable flag, interval) from the configured new-player entry `rule` of the same type.
    static CommodityModel FromStored(const CommodityDataModel& stored, const CommodityDataModel& rule);

    // Units held, the refill brought up to date first.
    std::int32_t Quantity();
    void SetQuantity(std::int32_t value) { _quantity = value; }
    // Units held without refilling (saving, tests).
    std::int32_t RawQuantity() const { return _quantity; }

    bool IsCapped() const { return maxQuantity != -1 && _quantity >= maxQuantity; }
    // Adds the units earned since the last refill; never above the maximum, never removes units.
    void RechargeCommodity();
    // Fills and returns the stored form (no refill first).
    const CommodityDataModel& ToRawData();
    std::string ToString();
    // A refilled copy of this commodity whose maximum is the configured one `rule`.
    CommodityModel Clone(const CommodityDataModel& rule);

    CommodityType type = CommodityType::ENERGY;
    std::int32_t maxQuantity = -1;
    bool isRechargeable = false;
    std::int64_t lastRechargeDateMilli = 0;
    std::int64_t rechargeTimeLeftMilli = 0;
    std::int64_t rechargeTimeForOneItemMilli = 0;

private:
    std::int32_t _quantity = 0;
    CommodityDataModel _commodityDataModel;
};
