// The reward icon's entrance, its flight into the top bar and the doubled quantity.
#include "shell/rewards/CommodityRewardViewModel.h"

#include <fmt/format.h>

#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "foundation/Utils.h"
#include "platform/Log.h"
#include "shell/rewards/RewardTarget.h"

namespace {
// Drives a reward icon from its appearance to its landing. Init fills in the picture and the
// quantity and starts Entrance, whose handle is kept so that Fly can stop it. Both public flight
// methods run Fly, and OnDoubleReward joins the same path while it changes the label. When the
// move ends, Arrive notifies the target, runs the callback and destroys the node. An empty target
// name marks a flight to a bare position, with no node to notify.
const std::string NO_TEXT;

std::string Quantity(std::int32_t quantity) {
    return fmt::format("x{}", quantity);
}
}  // namespace

void CommodityRewardViewModel::Awake() {
    Node& root = GetNode();
    if (Node* n = root.Find("Icon"))
        commodityImage = n->GetComponent<Image>();
    if (Node* n = root.Find("Quantity"))
        quantityText = n->GetComponent<Text>();
    canvasGroup = root.GetComponent<CanvasGroup>();
    if (!commodityImage || !quantityText || !canvasGroup)
        Log::Error("CommodityRewardPrefab lacks its Icon image, Quantity text or canvas group");
}

const std::string& CommodityRewardViewModel::QuantityText() const {
    // The result is a reference, so the empty fallback has to outlive the call.
    return quantityText ? quantityText->GetText() : NO_TEXT;
}

void CommodityRewardViewModel::Init(const RewardItemModel& reward, Vec2 scale, bool flyToCenter,
                                    float flyDelay, Vec2 flyToPos) {
    rewardItemModel = reward;
    if (commodityImage)
        commodityImage->sprite = WordSearch::Utils::GetCommoditySpriteName(reward.type);
    if (quantityText)
        quantityText->SetText(Quantity(reward.quantity));
    _entrance = GetNode().StartRoutine(Entrance(scale, flyToCenter, flyDelay, flyToPos));
}

Routine CommodityRewardViewModel::Entrance(Vec2 scale, bool flyToCenter, float flyDelay, Vec2 flyToPos) {
    Node& node = GetNode();
    node.rect.scale = {START_SCALE, START_SCALE};
    Tweens::Scale(node, scale, GROW_SECONDS).SetEase(Ease::OUT_QUART);
    if (flyDelay > 0)
        co_await Seconds(flyDelay);
    // A flight that began during the wait has taken over the node, so the move to the centre is
    // skipped. On a canvas of 1080 by 1920, a flyToPos of (0, 100) sends the icon to (540, 1060).
    if (flyToCenter && !_flying) {
        const Vec2 centre = Scene::Get().CanvasSize() * 0.5f;
        Tweens::MoveWorld(node, centre + flyToPos, CENTER_MOVE_SECONDS).SetEase(Ease::OUT_QUAD);
        co_await Seconds(CENTER_MOVE_SECONDS + CENTER_HOLD_SECONDS);
    }
}

void CommodityRewardViewModel::FlyToTarget(Node& target, float delay, std::function<void()> callback) {
    // The target is found again by name on arrival: it may be rebuilt while the icon flies.
    GetNode().StartRoutine(Fly(target.Name(), target.WorldCenter(), delay, std::move(callback)));
}

void CommodityRewardViewModel::FlyToPosition(Vec2 worldPosition, float delay,
                                             std::function<void()> callback) {
    GetNode().StartRoutine(Fly({}, worldPosition, delay, std::move(callback)));
}

Routine CommodityRewardViewModel::Fly(std::string targetName, Vec2 targetPosition, float delay,
                                      std::function<void()> callback) {
    if (delay > 0)
        co_await Seconds(delay);
    _flying = true;
    // Killing tweens does not end a routine that is still waiting, so the entrance is stopped
    // separately.
    _entrance.Stop();
    Node& node = GetNode();
    Tweens::Kill(node);  // the entrance's move to the centre must not pull against the flight
    // The centre taken at launch is kept when the name no longer finds a node, so the icon still
    // has somewhere to land.
    if (Node* target = targetName.empty() ? nullptr : RewardTargets::Find(targetName))
        targetPosition = target->WorldCenter();
    Tweens::Fade(node, FLY_ALPHA, FLY_SECONDS).SetEase(Ease::IN_CUBIC);
    Tweens::Scale(node, FLY_SCALE, FLY_SECONDS).SetEase(Ease::IN_CUBIC);
    Tweens::MoveWorld(node, targetPosition, FLY_SECONDS)
        .SetEase(Ease::IN_CUBIC)
        .OnComplete([this, targetName, callback] { Arrive(targetName, callback); });
}

void CommodityRewardViewModel::Arrive(const std::string& targetName, const std::function<void()>& callback) {
    // A target that is gone by now is skipped, yet the callback and the destruction still follow.
    if (Node* target = targetName.empty() ? nullptr : RewardTargets::Find(targetName))
        RewardTargets::SendCollision(*target);
    if (callback)
        callback();
    GetNode().Destroy();
}

void CommodityRewardViewModel::OnDoubleReward(Node& target) {
    if (quantityText) {
        Node& label = quantityText->GetNode();
        // Twice this icon's own quantity, read once: the text never adds another reward's amount.
        const std::int32_t doubled = rewardItemModel.quantity * 2;
        // The label swells for 0.3 s, changes its text at the peak and shrinks back for another
        // 0.3 s, so it is done at about 0.6 s, before the flight starts at 1.5 s. A quantity of 5
        // ends as "x10", while rewardItemModel keeps 5.
        Tweens::Scale(label, DOUBLE_SCALE, DOUBLE_SECONDS)
            .SetEase(Ease::IN_QUART)
            .OnComplete([this, &label, doubled] {
                quantityText->SetText(Quantity(doubled));
                Tweens::Scale(label, 1, DOUBLE_SECONDS);
            });
    }
    FlyToTarget(target, DOUBLE_FLY_DELAY);
}
