// The level end's reward icon: entrance, flight into the top bar, and the doubled quantity.
#include "shell/screens/LevelEndRewardIconViewModel.h"

#include <fmt/format.h>

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "foundation/Utils.h"
#include "shell/topbar/EnergyBarViewModel.h"
#include "shell/topbar/TopBarViewModel.h"

void LevelEndRewardIconViewModel::Awake() {
    if (Node* n = GetNode().Find("Icon"))
        commodityImage = n->GetComponent<Image>();
    if (Node* n = GetNode().Find("Quantity"))
        quantityText = n->GetComponent<Text>();
}

void LevelEndRewardIconViewModel::Init(const RewardItemModel& reward, float scale, bool flyToCenter,
                                       float flyDelay, Vec2 flyToPos) {
    rewardItemModel = reward;
    if (commodityImage)
        commodityImage->sprite = WordSearch::Utils::GetCommoditySpriteName(reward.type);
    if (quantityText)
        quantityText->SetText(fmt::format("x{}", reward.quantity));
    Node& node = GetNode();
    node.rect.scale = {START_SCALE, START_SCALE};
    Tweens::Scale(node, scale, GROW_SECONDS).SetEase(Ease::OUT_QUART);
    if (flyToCenter)
        Tweens::Delay(node, flyDelay, [this, flyToPos] {
            Tweens::MoveWorld(GetNode(), flyToPos, CENTER_MOVE_SECONDS).SetEase(Ease::OUT_QUAD);
        });
}

void LevelEndRewardIconViewModel::FlyToTarget(Node* target, float delay, std::function<void()> callback) {
    Node& node = GetNode();
    // The target may go while the icon waits (a move home): it is looked up again when the flight ends.
    const Vec2 to = target ? target->WorldCenter() : node.WorldPosition();
    Tweens::Delay(node, delay, [this, to, callback = std::move(callback)]() mutable {
        Node& n = GetNode();
        Tweens::Kill(n);
        Tweens::Fade(n, FLY_END_ALPHA, FLY_SECONDS).SetEase(Ease::IN_CUBIC);
        Tweens::Scale(n, FLY_END_SCALE, FLY_SECONDS).SetEase(Ease::IN_CUBIC);
        Tweens::MoveWorld(n, to, FLY_SECONDS).SetEase(Ease::IN_CUBIC).OnComplete([this, callback] {
            // Only the top bar's energy bar takes reward icons; it is asked for again as it may have gone.
            if (TopBarViewModel::Instance && TopBarViewModel::Instance->energyBarViewModel)
                TopBarViewModel::Instance->energyBarViewModel->OnCollisionEvent();
            if (callback)
                callback();
            GetNode().Destroy();
        });
    });
}

void LevelEndRewardIconViewModel::OnDoubleReward(Node* target) {
    if (quantityText) {
        Node& text = quantityText->GetNode();
        Tweens::Scale(text, 1.1f, 0.3f).SetEase(Ease::IN_QUART).OnComplete([this] {
            quantityText->SetText(fmt::format("x{}", rewardItemModel.quantity * 2));
            Tweens::Scale(quantityText->GetNode(), 1.0f, 0.3f);
        });
    }
    FlyToTarget(target, 1.5f);
}
