// The reward icon: a commodity's picture with "x<quantity>" that pops up where a reward is granted and flies
// into the top bar, fading and shrinking on the way; it destroys itself on arrival.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Scheduler.h"
#include "profile/PrizeBoxModel.h"
#include "shell/rewards/RewardHold.h"

class CanvasGroup;
class Image;
class Text;

class CommodityRewardViewModel final : public Component {
public:
    static constexpr float START_SCALE = 0.4f;
    static constexpr float GROW_SECONDS = 0.5f;
    static constexpr float CENTER_MOVE_SECONDS = 0.5f;
    static constexpr float CENTER_HOLD_SECONDS = 2;
    static constexpr float FLY_SECONDS = 1;
    static constexpr float FLY_ALPHA = 0.3f;
    static constexpr float FLY_SCALE = 0.3f;
    static constexpr float DOUBLE_SCALE = 1.1f;
    static constexpr float DOUBLE_SECONDS = 0.3f;
    static constexpr float DOUBLE_FLY_DELAY = 1.5f;

    // Shows the reward and starts the entrance: grows from 0.4 to `scale`, waits `flyDelay`, and with
    // `flyToCenter` moves to `flyToPos` and waits 2 s. `flyToPos` counts from the middle of the canvas,
    // so (0, 0) is the centre of the screen.
    void Init(const RewardItemModel& reward, Vec2 scale, bool flyToCenter, float flyDelay, Vec2 flyToPos);
    // After `delay`, flies into the target over 1 s; on arrival the target hears of it, `callback` runs and
    // the icon is destroyed.
    void FlyToTarget(Node& target, float delay, std::function<void()> callback = {});
    // The same flight to a world position with no target (a scene without a top bar).
    void FlyToPosition(Vec2 worldPosition, float delay, std::function<void()> callback = {});
    // Shows twice the quantity, then flies into the target.
    void OnDoubleReward(Node& target);
    // Keeps a paid amount off the counters until this icon lands (or is destroyed).
    void Hold(HeldReward hold) { _holds.push_back(std::move(hold)); }

    const RewardItemModel& Reward() const { return rewardItemModel; }
    const std::string& QuantityText() const;

    void Awake() override;

private:
    Routine Entrance(Vec2 scale, bool flyToCenter, float flyDelay, Vec2 flyToPos);
    Routine Fly(std::string targetName, Vec2 targetPosition, float delay, std::function<void()> callback);
    void Arrive(const std::string& targetName, const std::function<void()>& callback);

    Image* commodityImage = nullptr;  // non-owning: parts of this icon
    Text* quantityText = nullptr;
    CanvasGroup* canvasGroup = nullptr;
    RewardItemModel rewardItemModel;
    RoutineHandle _entrance;
    bool _flying = false;
    std::vector<HeldReward> _holds;  // released on landing; destroyed with the icon otherwise
};
