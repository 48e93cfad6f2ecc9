// The amounts held back from the top bar's counters while their reward icons fly.
#include "shell/rewards/RewardHold.h"

#include <map>
#include <utility>

namespace {
// Keeps one running total per commodity, shared by the holds of that commodity. A HeldReward adds
// its amount when built and subtracts it once, when released, destroyed or assigned over. Both
// steps go through Change, which updates the total before it tells listeners, so a listener that
// calls Held reads the new value.
std::map<CommodityType, std::int64_t>& Amounts() {
    static std::map<CommodityType, std::int64_t> amounts;
    return amounts;
}

void Change(CommodityType type, std::int64_t delta) {
    auto& amounts = Amounts();
    const std::int64_t now = amounts[type] += delta;
    // Holds of 50 and 20 leave 20 when the first ends; at zero the entry goes, and Held reports 0
    // for a missing one.
    if (now == 0)
        amounts.erase(type);
    RewardHolds::OnChanged().Invoke(type);
}
}  // namespace

HeldReward::HeldReward(CommodityType type, std::int64_t amount)
    : _type(type), _amount(amount > 0 ? amount : 0) {
    if (_amount != 0)
        Change(_type, _amount);
}

HeldReward::HeldReward(HeldReward&& other) noexcept
    : _type(other._type), _amount(std::exchange(other._amount, 0)) {}

HeldReward& HeldReward::operator=(HeldReward&& other) noexcept {
    if (this != &other) {
        // The old amount must leave the total before it is overwritten here.
        Release();
        _type = other._type;
        _amount = std::exchange(other._amount, 0);
    }
    return *this;
}

HeldReward::~HeldReward() {
    Release();
}

void HeldReward::Release() {
    if (_amount == 0)
        return;
    // Zeroed before Change raises the event, so a listener that releases this hold again finds
    // nothing to subtract.
    const std::int64_t amount = std::exchange(_amount, 0);
    Change(_type, -amount);
}

namespace RewardHolds {
std::int64_t Held(CommodityType type) {
    const auto& amounts = Amounts();
    const auto it = amounts.find(type);
    return it == amounts.end() ? 0 : it->second;
}

Event<CommodityType>& OnChanged() {
    static Event<CommodityType> changed;
    return changed;
}

std::vector<HeldReward> HoldAll(const std::vector<RewardItemModel>& rewards) {
    std::vector<HeldReward> holds;
    holds.reserve(rewards.size());
    for (const RewardItemModel& reward : rewards)
        holds.emplace_back(reward.type, reward.quantity);
    return holds;
}
}  // namespace RewardHolds
