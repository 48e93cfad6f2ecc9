// The energy counter of the top bar: "quantity / maximum", and the refill countdown while energy is short.
// Reward icons fly into it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "foundation/Event.h"
#include "shell/rewards/RewardTarget.h"
#include "shell/topbar/CountUpText.h"

class CommodityModel;
class Text;

class EnergyBarViewModel final : public Component, public IRewardCollisionTarget {
public:
    // The clock-driven checks run at this rate, like a physics step, whatever the frame rate.
    static constexpr float FIXED_STEP = 0.02f;
    static constexpr float COUNT_SECONDS = 0.3f;
    // Local positions of the energy text: nudged up while the countdown shows under it.
    static constexpr Vec2 ENERGY_POS_WITH_TIMER{0, -9};
    static constexpr Vec2 ENERGY_POS_NO_TIMER{0, 0};

    // The minutes and seconds of a time left, two digits each; whole hours are not shown.
    static std::string FormatCountdown(std::int64_t milliseconds);

    // Reward icons arriving send this; the bar answers with a small pulse.
    void OnCollisionEvent() override;
    // The energy last shown (the counter may still be counting towards it).
    std::int32_t LastEnergy() const { return lastEnergy; }
    bool IsCountdownShown() const;

    void Awake() override;
    void Start() override;
    void Update(float dt) override;
    ~EnergyBarViewModel() override = default;

private:
    void ShowEnergy(bool animate);
    void FixedStep();

    Node* backgroundRect = nullptr;  // non-owning: nodes and elements of this prefab
    Node* energyValueNode = nullptr;
    Text* energyValueText = nullptr;
    Text* timeCooldownText = nullptr;
    Node* timeCooldownGo = nullptr;
    CommodityModel* energyModel = nullptr;  // non-owning: the inventory's ENERGY entry
    std::int32_t tempInt = 0;
    std::int32_t lastEnergy = -1;
    std::int32_t _shownMax = 0;
    float _stepTime = 0;
    std::unique_ptr<CountUpText> _counter;
    Subscription _commodityChange;
    Subscription _holdChange;
};
