// Rewarded requests by placement, daily views per placement, the banner request and the ad events.
#include "shell/ads/MyAdsManager.h"

#include <fmt/format.h>

#include "engine/Node.h"
#include "foundation/KeyConstants.h"
#include "foundation/Utils.h"
#include "platform/IClock.h"
#include "platform/IKeyValueStore.h"
#include "profile/GameConfigManager.h"
#include "shell/LocalizationManager.h"
#include "shell/ads/GoogleAdsManager.h"

// Sits between the game and the network adapter: it remembers which placement asked for the
// rewarded advertisement and adds it to the adapter's events, which carry none. Views are stored
// per placement as a count with its date, and reading them decides whether that date still
// applies, so no reset at midnight is needed. The banner and the debug advertisement run as
// routines on the manager's node. A rewarded request made through ShowRewardAds is answered by a
// showing or a failed event.
MyAdsManager* MyAdsManager::Instance = nullptr;

namespace {
// The enum name is part of the stored key, so renaming a placement starts its count again from 0.
std::string CountKey(AdsPlacement placement) {
    return std::string(KeyConstants::ADS_WATCHED_COUNT) + std::string(EnumName(placement));
}
std::string DateKey(AdsPlacement placement) {
    return std::string(KeyConstants::ADS_WATCHED_DATE) + std::string(EnumName(placement));
}
// "YYYY-MM-DD": fixed width, so two such dates order as text.
bool WellFormedDate(std::string_view text) {
    // Only the shape is checked, which is all that comparing as text needs: "2025-99-99" passes.
    // The length test comes first because the indexing depends on it.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return false;
    for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}
}  // namespace

MyAdsManager::MyAdsManager(GoogleAdsManager& adapter, const GameConfigManager& config, IKeyValueStore& store,
                           const IClock& clock, Node& parent)
    : _adapter(adapter), _config(config), _store(store), _clock(clock) {
    Instance = this;
    _node = &parent.CreateChild("MyAdsManager");
    // The placement is read when the event fires, not when the handler is subscribed, so it is
    // that of the latest ShowRewardAds call.
    _subs += _adapter.OnRewardedFailedToShow.Subscribe([this](const std::string& message) {
        OnRewardAdsFailedToShowEvent(currentRewardAdsPlacement, message);
    });
    _subs +=
        _adapter.OnRewardedEarned.Subscribe([this] { OnUserEarnedRewardEvent(currentRewardAdsPlacement); });
    _subs +=
        _adapter.OnRewardedClosed.Subscribe([this] { OnRewardAdsClosedEvent(currentRewardAdsPlacement); });
}

MyAdsManager::~MyAdsManager() {
    _subs.Clear();
    if (_node)
        _node->DetachFromParent();
    if (Instance == this)
        Instance = nullptr;
}

std::string MyAdsManager::DateText(std::int64_t utcMs) {
    const auto day = WordSearch::Utils::DateOf(utcMs);
    // The zero padding matters: without it "2025-9-30" would sort after "2025-10-01", and
    // WellFormedDate would refuse it.
    return fmt::format("{:04}-{:02}-{:02}", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                       static_cast<unsigned>(day.day()));
}

void MyAdsManager::ShowBanner() {
    // Two callers before the network is ready (start-up, then a level start) make one banner, not two.
    if (_bannerWait.IsRunning())
        return;
    // Once the routine has ended, a further call starts a new one and the adapter makes a new
    // banner.
    _bannerWait = _node->StartRoutine(WaitAndShowBanner());
}

Routine MyAdsManager::WaitAndShowBanner() {
    co_await Until([this] { return _adapter.IsInited(); });
    _adapter.ShowBanner();
}

bool MyAdsManager::IsBannerShowing() const {
    return _adapter.IsBannerShowing();
}

bool MyAdsManager::IsBannerOnScreen() const {
    return _adapter.IsBannerOnScreen();
}

bool MyAdsManager::IsRewardAdsLoaded() const {
    return _adapter.IsRewardedAdLoaded();
}

bool MyAdsManager::IsRewardAdsAvailable(AdsPlacement placement, std::int32_t maxCap) const {
    // A negative cap means no daily limit. With a cap of 3, stored counts 0 to 2 pass and 3 does
    // not; a cap of 0 never passes.
    if (maxCap < 0)
        return IsRewardAdsLoaded();
    return IsRewardAdsLoaded() && GetAdsCountByPlacement(placement) < maxCap;
}

std::int32_t MyAdsManager::GetAdsCountByPlacement(AdsPlacement placement) const {
    const std::string countKey = CountKey(placement), dateKey = DateKey(placement);
    if (!_store.HasKey(countKey) || !_store.HasKey(dateKey))
        return 0;
    // Only a later day starts a new count: a clock set back to an earlier day keeps the stored one.
    const std::string stored = _store.GetString(dateKey);
    const std::string today = DateText(_clock.UtcNowMs());
    // With "2025-12-23" stored, the count reads as 0 on the 24th but still stands if the clock
    // says the 22nd. A malformed stored date that differs from today also gives 0.
    if (stored != today && !(WellFormedDate(stored) && stored > today))
        return 0;
    return static_cast<std::int32_t>(_store.GetInt(countKey));
}

void MyAdsManager::IncreaseCount(AdsPlacement placement) {
    // Must be read before the date is rewritten. With 5 views from yesterday this gives 0 and
    // stores 1; with today's date already written it would store 6.
    const std::int32_t count = GetAdsCountByPlacement(placement);
    _store.SetInt(CountKey(placement), count + 1);
    // The count keeps the later of its day and today, so the views of a set-back clock stay on that day.
    const std::string dateKey = DateKey(placement);
    const std::string stored = _store.HasKey(dateKey) ? _store.GetString(dateKey) : std::string();
    const std::string today = DateText(_clock.UtcNowMs());
    _store.SetString(dateKey, WellFormedDate(stored) && stored > today ? stored : today);
}

void MyAdsManager::ShowRewardAds(AdsPlacement placement) {
    // Set before the adapter is asked, because the handlers for its events read this field.
    currentRewardAdsPlacement = placement;
    const std::string notReady = LocalizationManager::Get().GetLocalizedValue("TextAdsNotReady");
    bool tried = false;
    const auto& providers = _config.ConfigDataModel().ADS_PROVIDERS;
    for (AdsProvider provider : providers) {
        if (provider != AdsProvider::ADMOB)
            continue;
        tried = true;
        if (_adapter.ShowRewardedAds()) {
            // The view is counted when the advertisement is shown, so one closed early still uses
            // up the cap. Counting before the event lets its listeners read the new number.
            IncreaseCount(placement);
            OnRewardAdsShowingEvent(placement);
            return;
        }
        OnRewardAdsFailedToShowEvent(placement, notReady);
    }
    // A configuration without a usable network must still answer, or the caller waits for ever.
    if (!tried)
        OnRewardAdsFailedToShowEvent(placement, notReady);
}

void MyAdsManager::FakeRewardAdsCallback(bool success) {
    _fakeRewardAds.Stop();
    _fakeRewardAds = _node->StartRoutine(FakeRewardAds(success));
}

Routine MyAdsManager::FakeRewardAds(bool success) {
    // Copied once, so a real request made during the waits does not change the placement these
    // events carry.
    const AdsPlacement placement = currentRewardAdsPlacement;
    co_await Seconds(2);
    OnRewardAdsShowingEvent(placement);
    co_await Seconds(2);
    if (success) {
        IncreaseCount(placement);
        // The reward comes before the close, an order in which RewardAdsDoubling pays at the close
        // without waiting.
        OnUserEarnedRewardEvent(placement);
        OnRewardAdsClosedEvent(placement);
    } else {
        OnRewardAdsFailedToShowEvent(placement, "Unable to complete");
    }
}

void MyAdsManager::ShowInterstitial() {
    for (AdsProvider provider : _config.ConfigDataModel().ADS_PROVIDERS) {
        // With nothing loaded the call ends silently: no event tells the caller.
        if (provider == AdsProvider::ADMOB && _adapter.ShowInterstitial()) {
            OnInterstitialShowing();
            return;
        }
    }
}
