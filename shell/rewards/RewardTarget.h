// Where reward icons land: a component on the target node (the top bar's counters) that hears the icon
// arrive. The energy bar is found by its node name.
#pragma once

#include <string_view>

class Node;

class IRewardCollisionTarget {
public:
    virtual ~IRewardCollisionTarget() = default;
    // A reward icon reached this node.
    virtual void OnCollisionEvent() = 0;
};

namespace RewardTargets {
inline constexpr std::string_view ENERGY_BAR = "EnergyBar";
// The named node anywhere under the scene root, or null.
Node* Find(std::string_view name);
// Tells every collision target on the node that an icon arrived.
void SendCollision(Node& target);
}  // namespace RewardTargets
