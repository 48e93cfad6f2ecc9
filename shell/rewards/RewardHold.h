// A reward already paid whose icon is still on its way: the top bar's counters show the quantity less what is
// held, so a counter moves when the icon lands rather than when the inventory changed. The inventory itself
// is paid and saved at once; a hold is display only.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/Event.h"
#include "profile/PrizeBoxModel.h"

class HeldReward final {
public:
    HeldReward() = default;
    HeldReward(CommodityType type, std::int64_t amount);
    HeldReward(HeldReward&& other) noexcept;
    HeldReward& operator=(HeldReward&& other) noexcept;
    HeldReward(const HeldReward&) = delete;
    HeldReward& operator=(const HeldReward&) = delete;
    ~HeldReward();

    // The counters may show this amount now; a second call does nothing.
    void Release();
    bool IsHeld() const { return _amount != 0; }

private:
    CommodityType _type = CommodityType::TOTAL;
    std::int64_t _amount = 0;
};

namespace RewardHolds {
// The amount of that commodity held back from the counters.
std::int64_t Held(CommodityType type);
// Raised whenever a hold of that commodity starts or ends.
Event<CommodityType>& OnChanged();
// One hold for each reward of the list, in its order.
std::vector<HeldReward> HoldAll(const std::vector<RewardItemModel>& rewards);
}  // namespace RewardHolds
