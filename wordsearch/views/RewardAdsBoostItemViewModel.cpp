// The coin advertisement button: its look, the request and the reward sequence that pays once.
#include "wordsearch/views/RewardAdsBoostItemViewModel.h"

#include "engine/GameAudio.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "foundation/KeyConstants.h"
#include "profile/InventoryManager.h"
#include "profile/NewPlayerInventory.h"
#include "shell/boosts/BoostPanelHost.h"
#include "wordsearch/views/BoostPanelViewModel.h"

// Sells coins for a watched advertisement: a tap asks the panel's host for one, and the ad events
// move rewardAdsState until the reward is paid or the request ends without it. Payment needs both
// the earned report and the close, in either order, and whichever comes second calls Grant.
// _waiting blocks further taps meanwhile, and the loading layer raised by the tap is lowered when
// the request is paid, given up or failed. The ad events are heard only while the button is
// enabled and has a host.
void RewardAdsBoostItemViewModel::Setup() {
    // It does not follow the inventory: its price is the configured reward.
    Refresh();
}

void RewardAdsBoostItemViewModel::Refresh() {
    UpdateUI(true);
}

// The argument is ignored because this button is never locked.
void RewardAdsBoostItemViewModel::UpdateUI(bool) {
    _locked = false;
    if (lockIcon)
        lockIcon->SetActive(false);
    if (backgroundImage)
        backgroundImage->color = QUANTITY_UNLOCK_COLOR;
    UpdateCostUI();
}

// Reuses the price view to show a gain: a reward of 50 reads "+50". The quantity badge is hidden,
// as there is no stock to count.
void RewardAdsBoostItemViewModel::UpdateCostUI() {
    if (boostQuantityGo)
        boostQuantityGo->SetActive(false);
    if (goldCostView)
        goldCostView->SetActive(true);
    if (goldText)
        goldText->SetText("+" + std::to_string(CurrentConfig().REWARD_ADS_COIN));
}

void RewardAdsBoostItemViewModel::OnEnable() {
    BoostItemViewModel::OnEnable();
    SubscribeAds();
}

// Drops the old subscriptions first, since SubscribeAds does nothing while the bag holds some.
// This also covers a button enabled before it had a host, when OnEnable could not subscribe.
void RewardAdsBoostItemViewModel::OnPanelInit() {
    _ads.Clear();
    if (enabled && GetNode().ActiveInHierarchy())
        SubscribeAds();
}

// Listens while enabled, to the ad manager of the panel's host.
void RewardAdsBoostItemViewModel::SubscribeAds() {
    IBoostPanelHost* host = boostViewModel ? boostViewModel->Host() : nullptr;
    // A second set of subscriptions would run every handler twice.
    if (!host || _ads.Size() > 0)
        return;
    RewardAdsEvents events = host->RewardAds().Events();
    _ads += events.showing.Subscribe([this](AdsPlacement p) { OnShowing(p); });
    _ads += events.userEarnedReward.Subscribe([this](AdsPlacement p) { OnUserEarnedReward(p); });
    _ads += events.closed.Subscribe([this](AdsPlacement p) { OnClosed(p); });
    _ads += events.failedToShow.Subscribe(
        [this](AdsPlacement p, const std::string& message) { OnFailedToShow(p, message); });
}

void RewardAdsBoostItemViewModel::OnDisable() {
    _ads.Clear();
}

void RewardAdsBoostItemViewModel::OnClick() {
    IBoostPanelHost* host = boostViewModel ? boostViewModel->Host() : nullptr;
    // One advertisement at a time: taps while one is asked for or showing are ignored.
    if (!host || _waiting || !boostViewModel->TryBeginTap())
        return;
    // The amount is fixed at the tap, and Grant pays this copy. State and _waiting are set before
    // ShowRewardAds so that an event raised during that call finds the new request.
    rewardItemModel = RewardItemModel{CommodityType::COIN, CurrentConfig().REWARD_ADS_COIN, nullptr};
    rewardAdsState = LevelEndRewardAdsState::NO_ADS;
    _closeWait.Kill();
    _waiting = true;
    PlaySfx(AudioID::BUTTON_CLICK);
    host->ShowLoading();
    host->RewardAds().ShowRewardAds(AdsPlacement::REWARD_COIN);
    host->TrackWatchRewardAdsForCoin(rewardItemModel);
}

void RewardAdsBoostItemViewModel::OnShowing(AdsPlacement placement) {
    if (placement != AdsPlacement::REWARD_COIN)
        return;
    rewardAdsState = LevelEndRewardAdsState::SHOWING_ADS;
}

void RewardAdsBoostItemViewModel::OnUserEarnedReward(AdsPlacement placement) {
    if (placement != AdsPlacement::REWARD_COIN)
        return;
    // Closed first, earned second: pay now. Otherwise the report is only recorded, and OnClosed
    // pays.
    if (rewardAdsState == LevelEndRewardAdsState::CLOSED_ADS)
        Grant();
    // Once paid the state stays paid, so a repeated report pays nothing.
    if (rewardAdsState != LevelEndRewardAdsState::REWARD_ADDED)
        rewardAdsState = LevelEndRewardAdsState::REWARD_CALLBACK_SUCCESS;
}

void RewardAdsBoostItemViewModel::OnClosed(AdsPlacement placement) {
    if (placement != AdsPlacement::REWARD_COIN)
        return;
    if (rewardAdsState == LevelEndRewardAdsState::REWARD_CALLBACK_SUCCESS) {
        Grant();
        return;
    }
    if (rewardAdsState == LevelEndRewardAdsState::REWARD_ADDED)
        return;
    // Closed with no reward yet: the state lets a late report pay at once, and Grant then cancels
    // the wait. Another close restarts the wait.
    rewardAdsState = LevelEndRewardAdsState::CLOSED_ADS;
    _closeWait.Kill();
    _closeWait = Timers::After(GetNode(), CLOSE_WAIT_SECONDS, [this] {
        // Reached when a showing report follows the close: the earned report then finds
        // SHOWING_ADS and is only recorded, so the payment falls to this timer.
        if (rewardAdsState == LevelEndRewardAdsState::REWARD_CALLBACK_SUCCESS) {
            Grant();
            return;
        }
        _waiting = false;
        if (IBoostPanelHost* host = boostViewModel ? boostViewModel->Host() : nullptr) {
            host->ShowToast(NotificationToastType::SHOW_ADS_ERROR,
                            host->GetLocalizedValue("TexAdsClosedTitle"),
                            host->GetLocalizedValue("TexAdsCancel"));
            host->HideLoading();
        }
    });
}

void RewardAdsBoostItemViewModel::OnFailedToShow(AdsPlacement placement, const std::string& message) {
    if (placement != AdsPlacement::REWARD_COIN)
        return;
    _waiting = false;
    if (IBoostPanelHost* host = boostViewModel ? boostViewModel->Host() : nullptr) {
        host->HideLoading();
        host->ShowToast(NotificationToastType::SHOW_ADS_ERROR, host->GetLocalizedValue("TexAdsFail"),
                        message);
    }
}

void RewardAdsBoostItemViewModel::Grant() {
    _closeWait.Kill();
    _waiting = false;
    IBoostPanelHost* host = boostViewModel ? boostViewModel->Host() : nullptr;
    if (rewardAdsState != LevelEndRewardAdsState::REWARD_ADDED) {
        // Marked as paid before the token and the inventory are touched, so a nested call cannot
        // pay again. Without a host the coins are still added, just with no token flying.
        rewardAdsState = LevelEndRewardAdsState::REWARD_ADDED;
        const bool tokenFlies = host && host->ShowRewardToken(rewardItemModel, GetNode().WorldCenter());
        InventoryManager::Get().AdjustCommodity(rewardItemModel.type, rewardItemModel.quantity,
                                                KeyConstants::CONTEXT_WATCH_ADS_COIN, tokenFlies);
    }
    if (host)
        host->HideLoading();
}
