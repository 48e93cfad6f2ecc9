// The network adapter: initialisation, the banner, loads with retry, and the rewarded callbacks.
#include "shell/ads/GoogleAdsManager.h"

#include <algorithm>
#include <cstdlib>

#include "engine/Node.h"
#include "platform/Log.h"

// Drives the network's advertisements from one scene node, which carries the retry timers and the
// HandOver routine. Start initialises the network, and its answer loads the first interstitial and
// rewarded advertisement. Each load makes a new advertisement object with fresh subscriptions; a
// failed load arms a timer that loads again, and a closed advertisement is replaced from the frame
// loop. Rewarded callbacks that must wait for a frame only set a flag, which HandOver turns into
// an event or a reload.
GoogleAdsManager* GoogleAdsManager::Instance = nullptr;

GoogleAdsManager::Settings GoogleAdsManager::Settings::FromEnvironment() {
    Settings s;
    auto read = [](const char* name, std::string& into) {
        // A variable that is unset or empty leaves the default from Settings in place.
        if (const char* v = std::getenv(name); v && *v)
            into = v;
    };
    read("WORDGAME_ADS_BANNER_ID", s.bannerAdsId);
    read("WORDGAME_ADS_INTERSTITIAL_ID", s.interstitialId);
    read("WORDGAME_ADS_REWARDED_ID", s.rewardAdsId);
    return s;
}

GoogleAdsManager::GoogleAdsManager(IAdNetwork& network, Node& parent, Settings settings)
    : _network(network), _settings(std::move(settings)) {
    Instance = this;
    _node = &parent.CreateChild("GoogleAdsManager");
    _node->StartRoutine(HandOver());
}

GoogleAdsManager::~GoogleAdsManager() {
    // The handlers capture this object, so the subscriptions go before the advertisements: nothing
    // an advertisement reports while being destroyed can reach a half-destroyed adapter.
    _bannerSubs.Clear();
    _interstitialSubs.Clear();
    _rewardedSubs.Clear();
    _previousRewardedSubs.Clear();
    bannerView.reset();
    interstitial.reset();
    rewardedAd.reset();
    _previousRewardedAd.reset();
    if (_node)
        _node->DetachFromParent();  // its timers and routine end with it
    if (Instance == this)
        Instance = nullptr;
}

// Callers raise the counter first, so the first failure passes 1 and waits 5 seconds. The twelfth
// reaches 12 * 5 = 60; the thirteenth would give 65 and is held at 60.
float GoogleAdsManager::RetryDelay(int failures) {
    return std::min(RETRY_STEP_SECONDS * static_cast<float>(failures), RETRY_MAX_SECONDS);
}

void GoogleAdsManager::Start() {
    // The network may answer after the adapter is gone: the answer then finds nobody.
    std::weak_ptr<bool> alive = _alive;
    _network.Initialize([this, alive](const std::string& status) {
        // Must come before any use of the captured pointer: the weak pointer expires when the
        // adapter's _alive member is destroyed.
        if (alive.expired())
            return;
        Log::Infof("GoogleAdsManager OnInitComplete status: {}", status);
        isInited = true;
        LoadInterstitial();
        LoadRewardedAd();
    });
}

Routine GoogleAdsManager::HandOver() {
    for (;;) {
        co_await NextFrame();
        if (shouldRewardPlayer) {
            // Each flag is cleared before its action, so a request raised during the action is
            // kept for the next frame. With both flags set, the reward goes out before the reload
            // replaces the advertisement.
            shouldRewardPlayer = false;
            OnRewardedEarned();
        }
        if (loadRewardAgain) {
            loadRewardAgain = false;
            LoadRewardedAd();
        }
    }
}

void GoogleAdsManager::ShowBanner() {
    Log::Info("GoogleAdsManager: Showbanner");
    // The old banner's handlers go before the assignment below destroys that banner.
    _bannerSubs.Clear();
    bannerView = _network.CreateBanner(_settings.bannerAdsId);
    _bannerSubs += bannerView->OnAdLoaded.Subscribe([this] {
        Log::Info("HandleAdLoaded event received");
        _bannerOnScreen = true;
    });
    _bannerSubs += bannerView->OnAdFailedToLoad.Subscribe([](const std::string& message) {
        Log::Infof("HandleFailedToReceiveAd event received with message: {}", message);
    });
    bannerView->Load();
    // Set at once: the flag means "asked for", whether or not content ever arrives.
    _isBannerShowing = true;
}

void GoogleAdsManager::HideBanner() {
    _bannerSubs.Clear();
    bannerView.reset();
    _isBannerShowing = false;
    _bannerOnScreen = false;
}

void GoogleAdsManager::LoadInterstitial() {
    _interstitialSubs.Clear();
    interstitial = _network.CreateInterstitial(_settings.interstitialId);
    IInterstitialAd& ad = *interstitial;
    _interstitialSubs += ad.OnAdLoaded.Subscribe([this] {
        Log::Info("HandleInterstitialLoaded event received");
        // A successful load ends the run of failures, so the next failure waits 5 seconds again.
        interstitlaFailedCount = 0;
    });
    _interstitialSubs += ad.OnAdFailedToLoad.Subscribe([this](const std::string& message) {
        Log::Infof("HandleInterstitialFailedToLoad event received with message: {}", message);
        ++interstitlaFailedCount;
        _interstitialRetry =
            Timers::After(*_node, RetryDelay(interstitlaFailedCount), [this] { LoadInterstitial(); });
    });
    _interstitialSubs += ad.OnAdClosed.Subscribe([this] {
        Log::Info("HandleInterstitialClosed event received");
        OnInterstitialClosed();
        // Not from inside the closing advertisement's own event: the next frame replaces it.
        _interstitialRetry = Timers::After(*_node, 0, [this] { LoadInterstitial(); });
    });
    ad.Load();
}

void GoogleAdsManager::LoadRewardedAd() {
    // The previous advertisement stays, heard only for a late reward; the one before it goes.
    _previousRewardedSubs.Clear();
    // Without this the advertisement that moves to the previous slot would keep its full set of
    // handlers, and a late close from it would ask for another reload.
    _rewardedSubs.Clear();
    // The slots shift by one: if A is current when B is made, A stays as the previous one, and
    // making C after B destroys A.
    _previousRewardedAd = std::move(rewardedAd);
    if (_previousRewardedAd)
        _previousRewardedSubs +=
            _previousRewardedAd->OnUserEarnedReward.Subscribe([this](const AdReward& reward) {
                Log::Infof("HandleRewardedAdRewarded event received for {} {}", reward.amount, reward.type);
                shouldRewardPlayer = true;
            });
    rewardedAd = _network.CreateRewarded(_settings.rewardAdsId);
    IRewardedAd& ad = *rewardedAd;
    _rewardedSubs += ad.OnAdLoaded.Subscribe([this] {
        Log::Info("HandleRewardedAdLoaded event received");
        rewardFailedCount = 0;
    });
    _rewardedSubs += ad.OnAdFailedToLoad.Subscribe([this](const std::string& message) {
        Log::Infof("HandleRewardedAdFailedToLoad ==={}", message);
        ++rewardFailedCount;
        _rewardedRetry = Timers::After(*_node, RetryDelay(rewardFailedCount), [this] { LoadRewardedAd(); });
    });
    _rewardedSubs += ad.OnAdOpening.Subscribe([] { Log::Info("HandleRewardedAdOpening event received"); });
    _rewardedSubs += ad.OnAdFailedToShow.Subscribe([this](const std::string& message) {
        Log::Infof("HandleRewardedAdFailedToShow event received with message: {}", message);
        // An advertisement that could not show cannot show again: load the next one.
        loadRewardAgain = true;
        OnRewardedFailedToShow(message);
    });
    _rewardedSubs += ad.OnUserEarnedReward.Subscribe([this](const AdReward& reward) {
        Log::Infof("HandleRewardedAdRewarded event received for {} {}", reward.amount, reward.type);
        // A flag, not a counter: several reports before the next frame lead to one
        // OnRewardedEarned.
        shouldRewardPlayer = true;
    });
    _rewardedSubs += ad.OnAdClosed.Subscribe([this] {
        Log::Info("HandleRewardedAdClosed event received");
        loadRewardAgain = true;
        // Sent at once while a reward waits for the next frame, so listeners can hear the close
        // before the reward even if the network reported them the other way round.
        OnRewardedClosed();
    });
    ad.Load();
}

// True means Show was called, not that the player saw anything; a failure to show is reported
// through OnRewardedFailedToShow.
bool GoogleAdsManager::ShowRewardedAds() {
    if (!IsRewardedAdLoaded())
        return false;
    rewardedAd->Show();
    return true;
}

bool GoogleAdsManager::ShowInterstitial() {
    if (!IsInterstitialLoaded())
        return false;
    interstitial->Show();
    return true;
}
