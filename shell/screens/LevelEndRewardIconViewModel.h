// A chapter reward on the level end: the commodity's picture and "x3", popping up from the chest and flying
// into the top bar. It stands in for the shared reward icon until that one is in the game.
#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "profile/PrizeBoxModel.h"

class Image;
class Node;
class Text;

class LevelEndRewardIconViewModel final : public CopyableComponent<LevelEndRewardIconViewModel> {
public:
    static constexpr float START_SCALE = 0.4f;
    static constexpr float GROW_SECONDS = 0.5f;
    static constexpr float CENTER_MOVE_SECONDS = 0.5f;
    static constexpr float FLY_SECONDS = 1.0f;
    static constexpr float FLY_END_ALPHA = 0.3f;
    static constexpr float FLY_END_SCALE = 0.3f;

    // Shows the reward and starts its entrance: grows from 0.4 to `scale`; after `flyDelay`, moves to the
    // canvas point `flyToPos` when `flyToCenter` is set.
    void Init(const RewardItemModel& reward, float scale, bool flyToCenter, float flyDelay, Vec2 flyToPos);
    // After `delay`, flies into the target (fading and shrinking), tells the target it arrived, runs the
    // callback and goes.
    void FlyToTarget(Node* target, float delay, std::function<void()> callback = nullptr);
    // Shows twice the quantity, then flies into the target after 1.5 s.
    void OnDoubleReward(Node* target);

    const RewardItemModel& Reward() const { return rewardItemModel; }

    void Awake() override;
    // Copies of the template are made before any reward is set; their elements are found again on Awake.
    void CopyFrom(const LevelEndRewardIconViewModel&) {}

private:
    Image* commodityImage = nullptr;  // non-owning: elements of this icon
    Text* quantityText = nullptr;
    RewardItemModel rewardItemModel;
};
