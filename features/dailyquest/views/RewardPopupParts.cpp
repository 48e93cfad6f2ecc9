// The reward popups' shared pieces.
#include "features/dailyquest/views/RewardPopupParts.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "foundation/Enums.h"
#include "platform/Log.h"
#include "shell/MyAssetManager.h"
#include "shell/rewards/CommodityRewardViewModel.h"
#include "shell/rewards/RewardTarget.h"

namespace RewardPopupParts {

std::string Localized(std::string_view key) {
    return LocalizationManager::Get().GetLocalizedValue(key);
}

// The same index walks `rewards` and `holds`. A reward whose prefab fails to load is skipped and
// its hold stays in the caller's vector, so the returned list can be shorter than `rewards` and a
// position in it need not match the reward's index.
std::vector<CommodityRewardViewModel*> SpawnRewardViews(Node& popup, const RewardList& rewards,
                                                        Vec2 worldCenter, bool toCentre,
                                                        std::vector<HeldReward>* holds) {
    std::vector<CommodityRewardViewModel*> views;
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        const RewardItemModel& reward = rewards[i];
        auto* view =
            MyAssetManager::Get().LoadUnder<CommodityRewardViewModel>("CommodityRewardPrefab", popup);
        if (!view)
            continue;  // logged by the asset manager
        view->GetNode().SetWorldPosition(worldCenter);
        view->Init(reward, {1, 1}, toCentre, 0, {0, 0});
        if (holds && i < holds->size())
            view->Hold(std::move((*holds)[i]));
        views.push_back(view);
    }
    return views;
}

void FlyToEnergyBar(std::vector<CommodityRewardViewModel*>& views, bool doubled) {
    FlyInto(views, RewardTargets::ENERGY_BAR, doubled);
}

// The target is looked up once for the whole list. When it is missing the icons still leave, so
// none stays hanging over the popup.
void FlyInto(std::vector<CommodityRewardViewModel*>& views, std::string_view target, bool doubled) {
    Node* energyBar = RewardTargets::Find(target);
    for (CommodityRewardViewModel* view : views) {
        // The hold is attached before the flight starts, so the second payment is already held
        // back when the icon sets off.
        if (doubled)
            view->Hold(HeldReward(view->Reward().type, view->Reward().quantity));
        if (!energyBar) {
            Log::Warningf("No {} for the reward to fly to; it leaves upwards", target);
            view->FlyToPosition({view->GetNode().WorldCenter().x, 0}, doubled ? 1.5f : 0);
        } else if (doubled) {
            view->OnDoubleReward(*energyBar);
        } else {
            view->FlyToTarget(*energyBar, 0);
        }
    }
    views.clear();
}

// With a track 200 wide and 20 tall, a fill of 0.5 gives a width of 100. A fill of 0.05 would give
// 10 and is raised to 20, the bar's height. At 0 that minimum would still draw a dot, so the node
// is switched off instead.
void SetBar(Image* bar, float fill) {
    if (!bar)
        return;
    fill = std::clamp(fill, 0.0f, 1.0f);
    bar->fillAmount = fill;
    Node& node = bar->GetNode();
    const Node* track = node.Parent();
    // The width is measured against the track, because the bar's own width is what this method
    // changes; the bar's size serves only when it has no parent.
    const Vec2 size = track ? track->RectSize() : node.RectSize();
    // Anchors and pivot sit at the middle of the left edge, so a change of width moves only the
    // right end.
    node.rect.anchorMin = node.rect.anchorMax = {0, 0.5f};
    node.rect.pivot = {0, 0.5f};
    node.rect.anchoredPosition = {0, 0};
    node.rect.sizeDelta = {std::max(size.y, fill * size.x), size.y};
    node.SetActive(fill > 0);
}

void TweenBar(Image* bar, float fill, float seconds) {
    if (!bar)
        return;
    Node& node = bar->GetNode();
    // An older tween on this node would keep writing its own values into the bar. The new one
    // starts from `fillAmount`, which SetBar keeps current, so an interrupted move continues from
    // where it stood.
    Tweens::Kill(node);
    Tweens::Value(node, bar->fillAmount, fill, seconds, [bar](float v) {
        SetBar(bar, v);
    }).SetEase(Ease::IN_QUAD);
}

void ShowPaid(Node* line, const RewardList& rewards, int times) {
    Text* text = line ? line->GetComponent<Text>() : nullptr;
    if (!text || rewards.empty())
        return;
    std::string items;
    for (const RewardItemModel& reward : rewards) {
        if (!items.empty())
            items += ", ";
        // The quantity is widened to 64 bits before the multiplication, so a large reward does not
        // overflow. A quantity of 50 with `times` 2 is written as 100, followed by the localised
        // name of its type.
        items += fmt::format("{} {}", static_cast<std::int64_t>(reward.quantity) * times,
                             Localized(fmt::format("Commodity_{}", EnumName(reward.type))));
    }
    text->SetText(LocalizedFormat("Reward_Paid", items));
    FadeIn(line, BUTTON_OUT_SECONDS);
}

void Hide(Node* button) {
    if (!button)
        return;
    if (auto* group = button->GetComponent<CanvasGroup>())
        group->alpha = 0;
    button->SetActive(false);
}

void FadeIn(Node* button, float delay) {
    if (!button)
        return;
    button->SetActive(true);
    // ButtonsOut leaves a button at scale 0, so without this reset it would fade in with no size.
    button->rect.scale = {1, 1};
    auto* group = button->GetComponent<CanvasGroup>();
    if (group) {
        group->alpha = 0;
        group->interactable = false;  // an unseen button takes no tap
    }
    Tweens::Fade(*button, 1, BUTTON_IN_SECONDS).SetDelay(delay);
    // Taps are accepted once the delay ends, when the fade begins, not when it is complete. With a
    // delay of 3 s the button works from 3 s and is fully opaque at 3.5 s.
    Timers::After(*button, delay, [group] {
        if (group)
            group->interactable = true;
    });
}

namespace {
// A button already inactive is left alone. Taps are refused at once, even while the fade waits for
// its delay, and running tweens are killed so that an unfinished fade-in does not pull against the
// fade-out.
void Out(Node* button, float delay) {
    if (!button || !button->ActiveSelf())
        return;
    if (auto* group = button->GetComponent<CanvasGroup>())
        group->interactable = false;
    Tweens::Kill(*button);
    Tweens::Fade(*button, 0, BUTTON_OUT_SECONDS).SetDelay(delay);
    Tweens::Scale(*button, 0.0f, BUTTON_OUT_SECONDS).SetDelay(delay);
}
}  // namespace

// The first button is gone after 0.3 s and the second after 0.4 s, so whatever follows should wait
// for the later one.
void ButtonsOut(Node* first, Node* second) {
    Out(first, 0);
    Out(second, SECOND_BUTTON_DELAY);
}

}  // namespace RewardPopupParts
