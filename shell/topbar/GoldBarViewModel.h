// The coin counter of the top bar; reward icons fly into it.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/Component.h"
#include "foundation/Event.h"
#include "shell/rewards/RewardTarget.h"
#include "shell/topbar/CountUpText.h"

class Text;

class GoldBarViewModel final : public Component, public IRewardCollisionTarget {
public:
    static constexpr float COUNT_SECONDS = 0.6f;

    // Reward icons arriving send this; the bar answers with a small pulse.
    void OnCollisionEvent() override;

    // The coins the counter heads for: the inventory's, less those still flying in.
    static std::int64_t ShownCoins();

    void Awake() override;
    void Start() override;

private:
    Node* backgroundRect = nullptr;  // non-owning: nodes and elements of this prefab
    Text* goldText = nullptr;
    std::unique_ptr<CountUpText> _counter;
    Subscription _commodityChange;
    Subscription _holdChange;
};
