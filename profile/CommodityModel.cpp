// Live commodity and its refill.
#include "profile/CommodityModel.h"

#include <limits>

#include "platform/RandomAndTime.h"

// Keeps a commodity's count current by working out, on demand, how many units the time since the
// last refill has earned. State comes in through FromStored and goes out through ToRawData; in
// between, Quantity() and Clone() refill before they answer. The refill rests on a date and a time
// left, which must change together.
CommodityModel CommodityModel::FromStored(const CommodityDataModel& stored, const CommodityDataModel& rule) {
    CommodityModel m;
    m.type = stored.type;
    m._quantity = stored.quantity;
    m.lastRechargeDateMilli = stored.lastRechargeDateMilli;
    m.rechargeTimeLeftMilli = stored.rechargeTimeLeftMilli;
    m.maxQuantity = rule.maxQuantity;
    m.isRechargeable = rule.isRechargeable;
    m.rechargeTimeForOneItemMilli = rule.rechargeTimeForOneItemMilli;
    return m;
}

std::int32_t CommodityModel::Quantity() {
    RechargeCommodity();
    return _quantity;
}

void CommodityModel::RechargeCommodity() {
    // A refill interval of 0 or less would grant without end; such a commodity does not refill.
    if (!isRechargeable || rechargeTimeForOneItemMilli <= 0 || IsCapped())
        return;
    const std::int64_t now = WordSearch::Utils::GetCurrentUtcLong();
    if (lastRechargeDateMilli == 0) {
        lastRechargeDateMilli = now;
        rechargeTimeLeftMilli = rechargeTimeForOneItemMilli;
        return;
    }
    const std::int64_t elapsed = WordSearch::Utils::ElapsedMs(now, lastRechargeDateMilli);
    if (elapsed > 0) {
        if (elapsed < rechargeTimeLeftMilli) {
            rechargeTimeLeftMilli -= elapsed;
        } else {
            // Units earned by time: the first after the time left, then one per interval (counted, not
            // looped, so a long absence costs nothing).
            const std::int64_t afterFirst = elapsed - std::max<std::int64_t>(rechargeTimeLeftMilli, 0);
            const std::int64_t byTime = 1 + afterFirst / rechargeTimeForOneItemMilli;
            const std::int64_t room = maxQuantity == -1
                                          ? std::numeric_limits<std::int32_t>::max() - std::int64_t{_quantity}
                                          : std::int64_t{maxQuantity} - _quantity;
            if (byTime <= room) {
                _quantity = static_cast<std::int32_t>(_quantity + byTime);
                rechargeTimeLeftMilli =
                    rechargeTimeForOneItemMilli - afterFirst % rechargeTimeForOneItemMilli;
            } else {
                _quantity = static_cast<std::int32_t>(_quantity + room);
                rechargeTimeLeftMilli = 0;
            }
        }
    }
    if (IsCapped()) {
        lastRechargeDateMilli = 0;
        rechargeTimeLeftMilli = 0;
    } else if (elapsed > 0) {
        // A clock set back leaves the reference where it was: moved back with the clock, the trip forward
        // again would pay for the same time twice.
        lastRechargeDateMilli = now;
    }
}

// Returns a reference to a member that the next call overwrites; copy it to keep a snapshot.
const CommodityDataModel& CommodityModel::ToRawData() {
    _commodityDataModel.type = type;
    _commodityDataModel.quantity = _quantity;
    _commodityDataModel.maxQuantity = maxQuantity;
    _commodityDataModel.isRechargeable = isRechargeable;
    _commodityDataModel.lastRechargeDateMilli = lastRechargeDateMilli;
    _commodityDataModel.rechargeTimeLeftMilli = rechargeTimeLeftMilli;
    _commodityDataModel.rechargeTimeForOneItemMilli = rechargeTimeForOneItemMilli;
    return _commodityDataModel;
}

std::string CommodityModel::ToString() {
    return ToRawData().ToJson().dump();
}

CommodityModel CommodityModel::Clone(const CommodityDataModel& rule) {
    // Refills under this object's own maximum; the maximum from the rule applies to the copy
    // alone.
    RechargeCommodity();
    CommodityModel copy;
    copy.type = type;
    copy._quantity = _quantity;
    copy.isRechargeable = isRechargeable;
    copy.lastRechargeDateMilli = lastRechargeDateMilli;
    copy.rechargeTimeLeftMilli = rechargeTimeLeftMilli;
    copy.rechargeTimeForOneItemMilli = rechargeTimeForOneItemMilli;
    copy.maxQuantity = rule.maxQuantity;
    return copy;
}
