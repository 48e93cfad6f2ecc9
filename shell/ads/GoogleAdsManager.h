// The adapter of the advertising network: starts it, keeps one banner, one interstitial and one rewarded
// advertisement, reloads failed loads after a growing delay, and passes the rewarded advertisement's
// callbacks on to the game's ad manager: failures and the close at once, the reward and the reload on the
// next frame (a network may call back outside the frame loop).
#pragma once

#include <memory>
#include <string>

#include "engine/Scheduler.h"
#include "foundation/Event.h"
#include "platform/IAdNetwork.h"
#include "platform/Required.h"

class Node;

class GoogleAdsManager final {
public:
    // The network's ad unit identifiers; settings of the build (see the README).
    struct Settings {
        std::string bannerAdsId = "sandbox-banner";
        std::string interstitialId = "sandbox-interstitial";
        std::string rewardAdsId = "sandbox-rewarded";
        static Settings FromEnvironment();
    };
    static constexpr float RETRY_STEP_SECONDS = 5;
    static constexpr float RETRY_MAX_SECONDS = 60;

    // `parent` holds the adapter's node (its retry timers and the per-frame hand-over).
    GoogleAdsManager(IAdNetwork& network, Node& parent, Settings settings);
    ~GoogleAdsManager();
    GoogleAdsManager(const GoogleAdsManager&) = delete;
    GoogleAdsManager& operator=(const GoogleAdsManager&) = delete;

    static GoogleAdsManager* Instance;

    static GoogleAdsManager& Get() { return RequireInstance(Instance, "GoogleAdsManager"); }

    // Starts the network; once it is ready, an interstitial and a rewarded advertisement load.
    void Start();
    bool IsInited() const { return isInited; }
    bool IsBannerShowing() const { return _isBannerShowing; }
    // The banner has content on the screen (loaded, not hidden since).
    bool IsBannerOnScreen() const { return _bannerOnScreen; }
    void ShowBanner();
    void HideBanner();
    bool IsRewardedAdLoaded() const { return rewardedAd && rewardedAd->IsLoaded(); }
    bool IsInterstitialLoaded() const { return interstitial && interstitial->IsLoaded(); }
    // Show if loaded; whether it was shown.
    bool ShowRewardedAds();
    bool ShowInterstitial();
    int RewardFailedCount() const { return rewardFailedCount; }
    int InterstitialFailedCount() const { return interstitlaFailedCount; }
    // Seconds before the next load after `failures` failures in a row: 5, 10, 15 ... at most 60.
    static float RetryDelay(int failures);

    // The rewarded advertisement's callbacks, for the game's ad manager.
    Event<const std::string&> OnRewardedFailedToShow;
    Event<> OnRewardedEarned;  // on the frame after the network's report
    Event<> OnRewardedClosed;
    Event<> OnInterstitialClosed;

private:
    void LoadInterstitial();
    void LoadRewardedAd();
    Routine HandOver();

    IAdNetwork& _network;
    Settings _settings;
    Node* _node = nullptr;  // non-owning: a child of `parent`, destroyed with the adapter
    bool isInited = false;
    std::unique_ptr<IBannerAd> bannerView;
    std::unique_ptr<IInterstitialAd> interstitial;
    std::unique_ptr<IRewardedAd> rewardedAd;
    // The one before, still heard: a network may report its reward after it closed and the next one loads.
    std::unique_ptr<IRewardedAd> _previousRewardedAd;
    SubscriptionBag _bannerSubs, _interstitialSubs, _rewardedSubs, _previousRewardedSubs;
    int interstitlaFailedCount = 0;
    int rewardFailedCount = 0;
    bool _isBannerShowing = false;
    bool _bannerOnScreen = false;
    // Hand-over from the network's callbacks to the next frame.
    bool shouldRewardPlayer = false;
    bool loadRewardAgain = false;
    TweenHandle _interstitialRetry, _rewardedRetry;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);  // watched by the network's init callback
};
