// The rewarded advertisement's states, its single payment, and the overlay and wait that end with the popup.
#include "shell/ads/RewardAdsDoubling.h"

#include "engine/Node.h"
#include "platform/Log.h"
#include "shell/LoadingViewModel.h"
#include "shell/LocalizationManager.h"
#include "shell/ads/MyAdsManager.h"
#include "shell/popups/NotificationManager.h"

namespace {
// Negative, so IsRewardAdsAvailable skips the daily count and asks only whether an advertisement
// is loaded.
constexpr std::int32_t NO_CAP = -1;

std::string Localized(std::string_view key) {
    return LocalizationManager::Get().GetLocalizedValue(key);
}

void ShowAdsError(const std::string& title, const std::string& text) {
    NotificationManager::Get().ShowToastNotification(NotificationToastType::SHOW_ADS_ERROR, title, text);
}
}  // namespace

// Pays addReward once, whichever order the events come in. Earned then closed pays at the close;
// closed then earned pays as soon as the reward arrives. A close without a reward starts a wait,
// and afterCancel decides whether the player may try again when it runs out. Nothing is heard
// until Listen is called.
RewardAdsDoubling::RewardAdsDoubling(Node& owner, AdsPlacement placement, std::function<void()> addReward,
                                     AfterCancel afterCancel)
    : _owner(owner), _placement(placement), _addReward(std::move(addReward)), _afterCancel(afterCancel) {}

RewardAdsDoubling::~RewardAdsDoubling() {
    // The handlers and the wait routine use this object, so both end before its members go.
    _adEvents.Clear();
    _wait.Stop();
    // The overlay outlives a popup only at shut-down, when it may already be gone.
    if (_overlayShown && LoadingViewModel::Instance)
        LoadingViewModel::Get().Hide();
}

bool RewardAdsDoubling::IsAvailable(AdsPlacement placement) {
    return MyAdsManager::Get().IsRewardAdsAvailable(placement, NO_CAP);
}

void RewardAdsDoubling::Listen() {
    // Clearing first makes a repeated call harmless: each event keeps one handler.
    _adEvents.Clear();
    MyAdsManager& ads = MyAdsManager::Get();
    _adEvents += ads.OnRewardAdsShowingEvent.Subscribe([this](AdsPlacement p) { OnShowing(p); });
    _adEvents += ads.OnUserEarnedRewardEvent.Subscribe([this](AdsPlacement p) { OnEarned(p); });
    _adEvents += ads.OnRewardAdsClosedEvent.Subscribe([this](AdsPlacement p) { OnClosed(p); });
    _adEvents += ads.OnRewardAdsFailedToShowEvent.Subscribe(
        [this](AdsPlacement p, const std::string& message) { OnFailedToShow(p, message); });
}

void RewardAdsDoubling::StopListening() {
    _adEvents.Clear();
    EndWatch();
}

// Leaves the subscriptions in place, but with _watching false the handlers ignore whatever still
// arrives.
void RewardAdsDoubling::EndWatch() {
    _wait.Stop();
    _watching = false;
    HideOverlay();
}

// Lets one choice through: the first call wins and later ones get false until a failed show, or a
// wait that ran out under WATCH_AGAIN, releases it.
bool RewardAdsDoubling::Choose() {
    if (isRewardSelected)
        return false;
    isRewardSelected = true;
    return true;
}

bool RewardAdsDoubling::Watch() {
    if (!Choose())
        return false;
    // Both flags must be set before the request, since ShowRewardAds can raise its showing or
    // failed event before it returns. Otherwise Mine would drop that event, and a failure would
    // leave the overlay up.
    _watching = true;
    _overlayShown = true;
    LoadingViewModel::Get().Show();
    MyAdsManager::Get().ShowRewardAds(_placement);
    return true;
}

bool RewardAdsDoubling::Mine(AdsPlacement placement) const {
    // Two popups share a placement (the quest and the bonus words): only the one that asked listens.
    return _watching && placement == _placement;
}

void RewardAdsDoubling::OnShowing(AdsPlacement placement) {
    if (Mine(placement) && rewardAdsState != LevelEndRewardAdsState::REWARD_ADDED)
        rewardAdsState = LevelEndRewardAdsState::SHOWING_ADS;
}

void RewardAdsDoubling::OnEarned(AdsPlacement placement) {
    if (!Mine(placement))
        return;
    // The close came first and the wait may be running or already over; either way the reward is
    // paid now. AddReward moves the state to REWARD_ADDED, so the assignment below is then
    // skipped.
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
    // No reward so far, which is not yet a cancel: the adapter passes on the close at once but the
    // reward a frame later.
    rewardAdsState = LevelEndRewardAdsState::CLOSED_ADS;
    _wait.Stop();
    _wait = _owner.StartRoutine(WaitForReward());
}

Routine RewardAdsDoubling::WaitForReward() {
    co_await Seconds(CANCEL_WAIT_SECONDS);
    if (rewardAdsState == LevelEndRewardAdsState::REWARD_CALLBACK_SUCCESS) {
        AddReward();
        co_return;
    }
    // The wait ran out, so the player is told. _watching and the CLOSED_ADS state stay as they
    // are, so a reward that arrives later is still paid.
    ShowAdsError(Localized("TexAdsClosedTitle"), Localized("TexAdsCancel"));
    HideOverlay();
    if (_afterCancel == AfterCancel::WATCH_AGAIN)
        isRewardSelected = false;
}

void RewardAdsDoubling::OnFailedToShow(AdsPlacement placement, const std::string& message) {
    if (!Mine(placement))
        return;
    // The attempt is over: its later events are ignored, and the released choice lets the player
    // ask again.
    _watching = false;
    isRewardSelected = false;
    rewardAdsState = LevelEndRewardAdsState::NO_ADS;
    HideOverlay();
    ShowAdsError(Localized("TexAdsFail"), message);
}

void RewardAdsDoubling::AddReward() {
    _wait.Stop();
    if (rewardAdsState != LevelEndRewardAdsState::REWARD_ADDED) {
        // Set before the callback runs, so an event raised from inside the payment cannot pay a
        // second time.
        rewardAdsState = LevelEndRewardAdsState::REWARD_ADDED;
        if (_addReward)
            _addReward();
        else
            Log::Error("RewardAdsDoubling: nothing to pay for the advertisement");
    }
    HideOverlay();
}

void RewardAdsDoubling::HideOverlay() {
    // The loading view is shared, so only an overlay this object put up is taken down.
    if (!_overlayShown)
        return;
    _overlayShown = false;
    LoadingViewModel::Get().Hide();
}
