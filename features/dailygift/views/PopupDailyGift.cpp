// The daily-gift wheel: claim, wedges, spin, landing, collect and the doubling.
#include "features/dailygift/views/PopupDailyGift.h"

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/GameAudio.h"
#include "engine/Node.h"
#include "engine/Prefab.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "features/analytics/AnalyticManager.h"
#include "features/dailygift/views/WheelWedge.h"
#include "features/dailyquest/views/RewardPopupParts.h"
#include "foundation/KeyConstants.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "profile/InventoryManager.h"
#include "profile/NewPlayerInventory.h"
#include "profile/PrizeBoxManager.h"
#include "shell/MyAssetManager.h"

using namespace RewardPopupParts;

namespace {
// Claims the daily gift as soon as the popup is initialised and then plays a wheel animation that
// ends on a result already decided. Control runs from Init through a timer to RotateWheel, whose
// tween starts the Landing routine; Landing spawns the reward icons and only then fades the
// buttons in. From there either OnCollectClick flies the icons off, or OnWatchAdsClick starts an
// advertisement whose reward comes back through AddDoubledReward, and both ways end in CloseAfter.
// The flags _landed and _collected keep clicks from acting too early or twice. Several steps carry
// on when a node of the prefab is absent, so a broken prefab costs visuals and not the gift.
constexpr float ICON_PUNCH_SCALE = 1.3f;
constexpr float ICON_PUNCH_STEP = 0.1f;
constexpr float LANDING_WAIT = 0.3f;
constexpr float REWARD_HOLD = 1;
constexpr float BUTTONS_DELAY = 0.5f;
}  // namespace

// Has to run before Awake for handleLocalPos to count, because Awake places the pointer from it
// once; speed and circle are not read until RotateWheel. A missing key keeps the member's default.
void PopupDailyGift::Configure(const Json& data) {
    speed = PrefabRead::Float(data, "speed", speed);
    circle = PrefabRead::Float(data, "circle", circle);
    handleLocalPos = PrefabRead::ReadVec2(data.value("handleLocalPos", Json()), handleLocalPos);
}

void PopupDailyGift::Awake() {
    BasePopupViewModel::Awake();
    Node& root = GetNode();
    wheelRotateTransform = root.Find("Wheel");
    wheelCanvasGroup = root.Find("WheelGroup");
    confettiGo = root.Find("Confetti");
    collectButton = root.Find("CollectButton");
    watchAdsButton = root.Find("WatchAdsButton");
    _paidLine = root.Find("PaidText");
    if (Node* message = root.Find("Message"))
        messageText = message->GetComponent<Text>();
    if (!wheelRotateTransform || !wheelCanvasGroup || !confettiGo || !collectButton || !watchAdsButton)
        Log::Error("PopupDailyGiftPrefab lacks Wheel, WheelGroup, Confetti or its buttons");
    if (Node* pointer = root.Find("Pointer"))
        pointer->rect.anchoredPosition = {handleLocalPos.x, -handleLocalPos.y};  // y grows downwards here
    // Turns a node and a member function into a click subscription, and skips a node that is null
    // or has no Button. The handlers use this, so the subscriptions are kept in _clicks, a member
    // of the popup.
    auto bind = [&](Node* button, void (PopupDailyGift::*handler)()) {
        if (Button* b = button ? button->GetComponent<Button>() : nullptr)
            _clicks += b->OnClick.Subscribe([this, handler] { (this->*handler)(); });
    };
    bind(collectButton, &PopupDailyGift::OnCollectClick);
    bind(watchAdsButton, &PopupDailyGift::OnWatchAdsClick);
    // Created here because OnEnable, OnDisable and the click handlers dereference _doubling
    // without a check. The callback is the path by which a watched advertisement pays the second
    // share.
    _doubling = std::make_unique<RewardAdsDoubling>(root, PLACEMENT, [this] { AddDoubledReward(); });
}

void PopupDailyGift::OnEnable() {
    BasePopupViewModel::OnEnable();
    _doubling->Listen();
}

void PopupDailyGift::OnDisable() {
    _doubling->StopListening();
}

// The order matters: the holds and the target index are both derived from the claimed rewards, and
// the target also needs the box. The spin comes last, on a timer, and merely acts out the stored
// _target.
void PopupDailyGift::Init(const ViewData&) {
    // Granted (and saved) before the wheel turns: closing the app mid-spin loses nothing.
    rewards = AccountManager::Get().ClaimDailyGift();
    // The top bar shows the gift when its icon lands after Collect.
    _holds = RewardHolds::HoldAll(rewards);
    const std::string& boxId = CurrentConfig().DAILY_GIFT_PRIZEBOX_ID;
    prizeBoxDataModel = PrizeBoxManager::Get().GetBox(boxId);
    BuildWedges();
    _target = GetIndexOfRewardInPrizeBox(prizeBoxDataModel, rewards);
    Hide(collectButton);
    Hide(watchAdsButton);
    if (confettiGo)
        confettiGo->SetActive(false);
    // Alpha is set to 0 first so the fade has something to rise from. The fade takes 0.3 s and the
    // spin waits 1 s, so the wheel is fully visible before it turns.
    if (wheelCanvasGroup) {
        if (auto* group = wheelCanvasGroup->GetComponent<CanvasGroup>())
            group->alpha = 0;
        Tweens::Fade(*wheelCanvasGroup, 1, WHEEL_FADE_SECONDS);
    }
    Timers::After(GetNode(), SPIN_DELAY, [this] { RotateWheel(); });
}

void PopupDailyGift::BuildWedges() {
    if (!prizeBoxDataModel || !wheelRotateTransform)
        return;
    const auto& items = prizeBoxDataModel->data.items;
    if (items.size() > wedgeAngles.size())
        Log::Warningf("The daily-gift box {} has {} entries; the wheel shows the first {}",
                      prizeBoxDataModel->data.id, items.size(), wedgeAngles.size());
    // Bounded by both the box and the six landing ranges, since a seventh wedge would have no
    // angle to land on. Stopping at the first failed load keeps wedges[i] matched to items[i],
    // which Landing relies on when it looks up the icon.
    for (std::size_t i = 0; i < items.size() && i < wedgeAngles.size(); ++i) {
        auto* wedge = MyAssetManager::Get().LoadUnder<WheelWedge>("WheelWedge", *wheelRotateTransform);
        if (!wedge)
            break;  // logged by the asset manager
        wedge->Init(static_cast<int>(i), items[i].type, items[i].minQuantity);
        wedges.push_back(wedge);
    }
}

// Shares the six-entry limit of BuildWedges, so the result is a valid index into wedgeAngles, as
// RotateWheel needs. If two entries have the same type and minimum quantity, the earlier one is
// chosen.
int PopupDailyGift::GetIndexOfRewardInPrizeBox(const PrizeBoxModel* box, const RewardList& rewards) {
    if (!box || rewards.empty())
        return 0;
    const RewardItemModel& gift = rewards.front();
    const auto& items = box->data.items;
    for (std::size_t i = 0; i < items.size() && i < wedgeAngles.size(); ++i)
        if (items[i].type == gift.type && items[i].minQuantity == gift.quantity)
            return static_cast<int>(i);
    return 0;
}

void PopupDailyGift::RotateWheel() {
    // The ranges are 50 degrees wide inside 60-degree wedges, which leaves 5 degrees on either
    // side so the pointer never rests on a border.
    const auto [low, high] = wedgeAngles[static_cast<std::size_t>(_target)];
    const float a = Services::Get().Random().Range(low, high);
    // The circle value must be a multiple of 360, or the wheel would stop away from the chosen
    // wedge. With the defaults, target 2 and a draw of 150, the final angle is 150 + 1080 = 1230
    // degrees: three full turns plus 150.
    _finalAngle = a + circle;
    // Without a wheel there is no tween to wait for, so Landing starts at once and the player
    // still gets the icons and buttons.
    if (!wheelRotateTransform) {
        GetNode().StartRoutine(Landing());
        return;
    }
    // The engine turns clockwise: the wheel turns the other way so wedge i comes under the pointer.
    Tweens::Rotate(*wheelRotateTransform, -_finalAngle, _finalAngle / std::max(speed, 1.0f))
        .SetEase(Ease::OUT_CUBIC)
        .OnComplete([this] { GetNode().StartRoutine(Landing()); });
}

// Runs as a coroutine on the popup's node, with waits of 0.3, 1 and 0.5 s, so the buttons start to
// appear about 1.8 s after landing. The icons are spawned before that, so rewardViewModels is
// filled by the time a button can be seen.
Routine PopupDailyGift::Landing() {
    _landed = true;
    Hide(collectButton);
    Hide(watchAdsButton);
    // The wedge list can be shorter than the target index, or empty, when the box or a wedge
    // prefab did not load; the icon is then null and the steps below do without it.
    Node* icon = static_cast<std::size_t>(_target) < wedges.size()
                     ? wedges[static_cast<std::size_t>(_target)]->IconNode()
                     : nullptr;
    if (icon) {
        Node& n = *icon;
        Tweens::Scale(n, ICON_PUNCH_SCALE, ICON_PUNCH_STEP).OnComplete([&n] {
            Tweens::Scale(n, 1.0f, ICON_PUNCH_STEP);
        });
    }
    PlaySfx(AudioID::REWARD_BOX_OPEN);
    if (confettiGo) {
        confettiGo->SetActive(true);
        // Starts small and grows to 1.1 over 1.2 s; the fade begins after 0.6 s, so the confetti
        // is gone 1.8 s after landing.
        confettiGo->rect.scale = {0.6f, 0.6f};
        Tweens::Scale(*confettiGo, 1.1f, 1.2f).SetEase(Ease::OUT_QUAD);
        Tweens::Fade(*confettiGo, 0, 1.2f).SetDelay(0.6f);
    }
    co_await Seconds(LANDING_WAIT);
    // Read after the wait, when the two 0.1 s punch steps are over. Falls back to the wheel's
    // centre, then to the origin, if the icon or the wheel is absent.
    const Vec2 at =
        icon ? icon->WorldCenter() : (wheelRotateTransform ? wheelRotateTransform->WorldCenter() : Vec2{});
    // Out of the wedge, then to the middle of the screen where the wheel was.
    rewardViewModels = SpawnRewardViews(GetNode(), rewards, at, true, &_holds);
    // The wheel has done its part: the line under the title now speaks of the gift, not of spinning.
    if (messageText)
        messageText->SetText(Localized("DailyGift_Landed"));
    co_await Seconds(REWARD_HOLD);
    if (wheelCanvasGroup)
        Tweens::Fade(*wheelCanvasGroup, 0, WHEEL_FADE_SECONDS);
    co_await Seconds(BUTTONS_DELAY);
    // When doubling is offered, the collect button appears later than the advertisement button;
    // otherwise it comes at once. An empty gift gets no offer, as there would be nothing to
    // double.
    const bool offerAds = RewardAdsDoubling::IsAvailable(PLACEMENT) && !rewards.empty();
    FadeIn(collectButton, offerAds ? COLLECT_AFTER_AD_OFFER_DELAY : 0);
    if (offerAds) {
        FadeIn(watchAdsButton);
        TrackAds(false);
    }
}

void PopupDailyGift::TrackAds(bool watch) const {
    AnalyticManager* analytics = AnalyticManager::Instance;
    if (!analytics)
        return;
    const std::int32_t level = AccountManager::Get().Level() - 1;
    // TOTAL and 0 stand for an empty gift, because calling front() on an empty list is undefined
    // behaviour.
    const CommodityType type = rewards.empty() ? CommodityType::TOTAL : rewards.front().type;
    const std::int32_t quantity = rewards.empty() ? 0 : rewards.front().quantity;
    if (watch)
        analytics->TrackShowRewardAdsWatchedForDailyGift(level, type, quantity);
    else
        analytics->TrackShowRewardAdsOfferForDailyGift(level, type, quantity);
}

void PopupDailyGift::OnCollectClick() {
    // Collecting is refused while an advertisement is showing or once its reward was added, so the
    // icons cannot fly off and the popup cannot start closing in the middle of a doubling.
    if (!_landed || _collected || IsClosing() || _doubling->State() == LevelEndRewardAdsState::REWARD_ADDED ||
        _doubling->State() == LevelEndRewardAdsState::SHOWING_ADS)
        return;
    PlaySfx(AudioID::BUTTON_CLICK);
    _collected = true;
    // No grant happens here: the gift was paid in Init, and this only sends its icons to the top
    // bar.
    FlyToEnergyBar(rewardViewModels, false);
    ButtonsOut(collectButton, watchAdsButton);
    ShowPaid(_paidLine, rewards, 1);
    CloseAfter(CLOSE_AFTER_COLLECT);
}

void PopupDailyGift::OnWatchAdsClick() {
    // Watch() comes last in the condition because it has an effect: the earlier checks must pass
    // before an advertisement is requested. The click is tracked only if Watch() accepts.
    if (!_landed || _collected || IsClosing() || !_doubling->Watch())
        return;
    PlaySfx(AudioID::BUTTON_CLICK);
    TrackAds(true);
}

// Grants the same list a second time on top of the grant made in Init, so a gift of 50 comes to
// 100 in all; that is why ShowPaid is given 2. Setting _collected first shuts out further clicks.
void PopupDailyGift::AddDoubledReward() {
    _collected = true;
    ButtonsOut(collectButton, watchAdsButton);
    AccountManager::Get().GrantAndSave(rewards, KeyConstants::CONTEXT_DAILYGIFT_REWARD_ADS, false);
    FlyToEnergyBar(rewardViewModels, true);
    ShowPaid(_paidLine, rewards, 2);
    CloseAfter(CLOSE_AFTER_DOUBLE);
}

void PopupDailyGift::CloseAfter(float seconds) {
    Timers::After(GetNode(), seconds, [this] { Close(false); });
}
