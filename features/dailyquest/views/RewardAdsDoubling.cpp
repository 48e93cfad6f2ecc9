// The double-reward advertisement's states and its single payment.
#include "features/dailyquest/views/RewardAdsDoubling.h"

#include "engine/Node.h"
#include "platform/Log.h"
#include "shell/LoadingViewModel.h"
#include "shell/LocalizationManager.h"
#include "shell/ads/MyAdsManager.h"
#include "shell/popups/NotificationManager.h"

namespace {
constexpr std::int32_t NO_CAP = -1;

std::string Localized(std::string_view key) {
    return LocalizationManager::Get().GetLocalizedValue(key);
}

void HideLoading() {
    LoadingViewModel::Get().Hide();
}

void ShowAdsError(const std::string& text) {
    NotificationManager::Get().ShowToastNotification(NotificationToastType::SHOW_ADS_ERROR,
                                                     Localized("TexAdsFail"), text);
}
}  // namespace

RewardAdsDoubling::RewardAdsDoubling(Node& owner, AdsPlacement placement, std::function<void()> addReward)
    : _owner(owner), _placement(placement), _addReward(std::move(addReward)) {}

bool RewardAdsDoubling::IsAvailable(AdsPlacement placement) {
    return MyAdsManager::Get().IsRewardAdsAvailable(placement, NO_CAP);
}

void RewardAdsDoubling::Listen() {
    // Emptying the bag first lets a repeated call replace the subscriptions; without it each event
    // would be handled twice. With no ad manager the bag simply stays empty.
    _adEvents.Clear();
    MyAdsManager* ads = MyAdsManager::Instance;
    if (!ads)
        return;
    _adEvents += ads->OnRewardAdsShowingEvent.Subscribe([this](AdsPlacement p) { OnShowing(p); });
    _adEvents += ads->OnUserEarnedRewardEvent.Subscribe([this](AdsPlacement p) { OnEarned(p); });
    _adEvents += ads->OnRewardAdsClosedEvent.Subscribe([this](AdsPlacement p) { OnClosed(p); });
    _adEvents += ads->OnRewardAdsFailedToShowEvent.Subscribe(
        [this](AdsPlacement p, const std::string& message) { OnFailedToShow(p, message); });
}

void RewardAdsDoubling::StopListening() {
    _adEvents.Clear();
}

// Both buttons share this latch, so whichever is tapped first wins and the other gets false. Only
// a failed show clears it again.
bool RewardAdsDoubling::Choose() {
    if (isRewardSelected)
        return false;
    isRewardSelected = true;
    return true;
}

bool RewardAdsDoubling::Watch() {
    if (!Choose())
        return false;
    // Set before the request goes out, because Mine rejects events until then and the manager may
    // report one while ShowRewardAds is still running.
    _watching = true;
    LoadingViewModel::Get().Show();
    MyAdsManager::Get().ShowRewardAds(_placement);
    return true;
}

bool RewardAdsDoubling::Mine(AdsPlacement placement) const {
    // Two popups share a placement (the quest and the bonus words): only the one that asked listens.
    return _watching && placement == _placement;
}

void RewardAdsDoubling::OnShowing(AdsPlacement placement) {
    // A late showing event must not overwrite REWARD_ADDED, which is what blocks a second payment.
    if (Mine(placement) && rewardAdsState != LevelEndRewardAdsState::REWARD_ADDED)
        rewardAdsState = LevelEndRewardAdsState::SHOWING_ADS;
}

// Reward and close may come in either order. Reward first: the state becomes
// REWARD_CALLBACK_SUCCESS and OnClosed pays. Close first: the state is already CLOSED_ADS, so the
// payment happens here, and AddReward leaves REWARD_ADDED, which the second check then keeps.
void RewardAdsDoubling::OnEarned(AdsPlacement placement) {
    if (!Mine(placement))
        return;
    if (rewardAdsState == LevelEndRewardAdsState::CLOSED_ADS)
        AddReward();
    if (rewardAdsState != LevelEndRewardAdsState::REWARD_ADDED)
        rewardAdsState = LevelEndRewardAdsState::REWARD_CALLBACK_SUCCESS;
}

void RewardAdsDoubling::OnClosed(AdsPlacement placement) {
    if (!Mine(placement) || rewardAdsState == LevelEndRewardAdsState::REWARD_ADDED)
        return;
    if (rewardAdsState == LevelEndRewardAdsState::REWARD_CALLBACK_SUCCESS) {
        AddReward();
        return;
    }
    rewardAdsState = LevelEndRewardAdsState::CLOSED_ADS;
    // Stopping the earlier wait keeps a repeated close event from leaving two timers that would
    // each show the cancel message.
    _wait.Stop();
    _wait = _owner.StartRoutine(WaitForReward());
}

// Runs out only when the close came without a reward. The state stays CLOSED_ADS and _watching
// stays set, so a reward reported after the cancel message is still paid by OnEarned.
Routine RewardAdsDoubling::WaitForReward() {
    co_await Seconds(CANCEL_WAIT_SECONDS);
    if (rewardAdsState == LevelEndRewardAdsState::REWARD_CALLBACK_SUCCESS) {
        AddReward();
        co_return;
    }
    ShowAdsError(Localized("TexAdsCancel"));
    HideLoading();
}

void RewardAdsDoubling::OnFailedToShow(AdsPlacement placement, const std::string& message) {
    if (!Mine(placement))
        return;
    // Undoes everything Watch set, so the next Choose succeeds and stray events of this placement
    // are ignored until the player asks again.
    _watching = false;
    isRewardSelected = false;
    rewardAdsState = LevelEndRewardAdsState::NO_ADS;
    HideLoading();
    ShowAdsError(message);
}

void RewardAdsDoubling::AddReward() {
    // Ends the pending wait, so no cancel message follows a payment.
    _wait.Stop();
    if (rewardAdsState != LevelEndRewardAdsState::REWARD_ADDED) {
        // The state changes before the callback runs, so an event raised from inside the payment
        // finds REWARD_ADDED and cannot pay again.
        rewardAdsState = LevelEndRewardAdsState::REWARD_ADDED;
        if (_addReward)
            _addReward();
        else
            Log::Error("RewardAdsDoubling: nothing to pay for the advertisement");
    }
    HideLoading();
}
