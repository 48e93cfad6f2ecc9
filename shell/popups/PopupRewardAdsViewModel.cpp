// Offer, watch, the reward and close events of the rewarded advertisement, and the single payment.
#include "shell/popups/PopupRewardAdsViewModel.h"

#include <fmt/format.h>

#include <utility>

#include "engine/Button.h"
#include "engine/GameAudio.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "features/analytics/AnalyticManager.h"
#include "foundation/KeyConstants.h"
#include "platform/Log.h"
#include "profile/AccountManager.h"
#include "profile/GameConfigManager.h"
#include "profile/InventoryManager.h"
#include "shell/LocalizationManager.h"
#include "shell/MyAssetManager.h"
#include "shell/PopupManager.h"
#include "shell/ads/MyAdsManager.h"
#include "shell/rewards/CommodityRewardViewModel.h"
#include "shell/rewards/RewardHold.h"
#include "shell/rewards/RewardTarget.h"
#include "shell/rewards/StoreCommodityViewModel.h"

namespace {
// Offers a reward for watching an advertisement, then pays it and sends an icon flying to the
// energy bar. Awake builds the helper that follows the advertisement and gives it Grant as its
// payment callback; OnEnable and OnDisable switch its listening on and off. Init fills the display
// from the popup's data, and the same stored reward is later used for both tracking and payment.
constexpr AdsPlacement PLACEMENT = AdsPlacement::REWARD_ENERGY;

std::string Localized(std::string_view key) {
    return LocalizationManager::Get().GetLocalizedValue(key);
}

// A localised text with "{0}"; the bare text when it does not format.
std::string LocalizedFormat(std::string_view key, std::int32_t value) {
    const std::string pattern = Localized(key);
    try {
        return fmt::format(fmt::runtime(pattern), value);
    } catch (const fmt::format_error&) {
        // A translation with a broken placeholder still gives readable text instead of an
        // exception that escapes into Init or an event handler.
        return pattern;
    }
}

}  // namespace

void PopupRewardAdsViewModel::Awake() {
    BasePopupViewModel::Awake();
    Node& root = GetNode();
    // Built here because OnEnable, OnDisable and the watch button use it without a null check.
    _doubling = std::make_unique<RewardAdsDoubling>(
        root, PLACEMENT, [this] { Grant(); }, RewardAdsDoubling::AfterCancel::WATCH_AGAIN);
    if (Node* n = root.Find("Commodity"))
        storeCommodityViewModel = n->GetComponent<StoreCommodityViewModel>();
    if (Node* n = root.Find("Message"))
        messageText = n->GetComponent<Text>();
    if (Node* n = root.Find("VideosLeft"))
        videosLeftText = n->GetComponent<Text>();
    if (!storeCommodityViewModel)
        Log::Error("PopupRewardAdsPrefab lacks its Commodity display");
    if (Node* n = root.Find("WatchButton"))
        if (auto* b = n->GetComponent<Button>())
            _buttons += b->OnClick.Subscribe([this] { EventWatchRewardAds(); });
    if (Node* n = root.Find("CloseButton"))
        if (auto* b = n->GetComponent<Button>())
            _buttons += b->OnClick.Subscribe([this] { Close(false); });
}

void PopupRewardAdsViewModel::OnEnable() {
    BasePopupViewModel::OnEnable();
    _doubling->Listen();
    // Shows for other placements are ignored, as the label counts this placement alone.
    _adEvents += MyAdsManager::Get().OnRewardAdsShowingEvent.Subscribe([this](AdsPlacement p) {
        if (p == PLACEMENT)
            RefreshVideosLeft();
    });
}

void PopupRewardAdsViewModel::OnDisable() {
    // OnEnable subscribes again each time, so without this clearing a popup enabled twice would
    // refresh twice for one show.
    _adEvents.Clear();
    _doubling->StopListening();
}

void PopupRewardAdsViewModel::Init(const ViewData& data) {
    // Without a reward in the data the error is logged and the default model stays in place for
    // the display, the tracking and Grant.
    if (auto reward = DataAt<RewardItemModel>(data, 0))
        rewardItemModel = *reward;
    else
        Log::Error("PopupRewardAdsViewModel: no reward item in the popup's data");
    if (storeCommodityViewModel)
        storeCommodityViewModel->Init(
            CreditCommodityDataModel(rewardItemModel.type, rewardItemModel.quantity));
    if (messageText)
        messageText->SetText(LocalizedFormat("TextRewardAdsMessage", rewardItemModel.quantity));
    RefreshVideosLeft();
    AnalyticManager::Get().TrackShowRewardAdsOfferForNoEnergy(AccountManager::Get().Level() - 1,
                                                              rewardItemModel.type, rewardItemModel.quantity);
}

void PopupRewardAdsViewModel::RefreshVideosLeft() {
    if (!videosLeftText)
        return;
    const std::int32_t cap = GameConfigManager::Get().ConfigDataModel().REWARD_ADS_ENERGY_CAP_PER_DAY;
    // A negative cap hides the label, while a cap of 0 shows it with nothing left.
    videosLeftText->GetNode().SetActive(cap >= 0);
    if (cap >= 0) {
        // With a cap of 5 and 3 shows counted, 2 are left; with 7 counted the result is held at 0
        // instead of -2.
        const std::int32_t left = std::max(0, cap - MyAdsManager::Get().GetAdsCountByPlacement(PLACEMENT));
        videosLeftText->SetText(LocalizedFormat("TextRewardAdsLeft", left));
    }
}

void PopupRewardAdsViewModel::EventWatchRewardAds() {
    PlaySfx(AudioID::BUTTON_CLICK);
    // When Watch returns false nothing is tracked, so refused taps do not count as watched.
    if (!_doubling->Watch())
        return;
    AnalyticManager::Get().TrackShowRewardAdsWatchedForNoEnergy(
        AccountManager::Get().Level() - 1, rewardItemModel.type, rewardItemModel.quantity);
}

void PopupRewardAdsViewModel::Grant() {
    // Paid and saved now; the energy bar counts up when the icon lands (or is gone).
    HeldReward hold(rewardItemModel.type, rewardItemModel.quantity);
    InventoryManager::Get().AdjustCommodity(rewardItemModel.type, rewardItemModel.quantity,
                                            KeyConstants::CONTEXT_WATCH_ADS_ENERGY);
    // Loaded under the popup manager's node and not under this popup, whose node is destroyed when
    // Close ends and would take the flying icon with it.
    if (auto* icon = MyAssetManager::Get().LoadUnder<CommodityRewardViewModel>(
            "CommodityRewardPrefab", PopupManager::Get().GetNode())) {
        if (storeCommodityViewModel)
            icon->GetNode().SetWorldPosition(storeCommodityViewModel->IconNode().WorldCenter());
        icon->Init(rewardItemModel, {1, 1}, false, REWARD_FLY_DELAY, {0, 0});
        // The icon takes over the hold. If no icon was loaded, the hold ends with this method
        // instead.
        icon->Hold(std::move(hold));
        if (Node* energyBar = RewardTargets::Find(RewardTargets::ENERGY_BAR)) {
            icon->FlyToTarget(*energyBar, REWARD_FLY_DELAY);
        } else {
            // Without a top bar the icon still leaves, towards the top of the screen.
            Log::Warning("PopupRewardAdsViewModel: no EnergyBar in the scene for the reward to fly to");
            // Keeps the icon's own x and changes only the height, so it flies straight up.
            icon->FlyToPosition({icon->GetNode().WorldCenter().x, 0}, REWARD_FLY_DELAY);
        }
    }
    // Reached with or without an icon, since the reward has been paid by then.
    Close(false);
}
