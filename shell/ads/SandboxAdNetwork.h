// The sandbox advertising network: a real network's behaviour without the network. It starts after a moment,
// loads after a short delay with a configurable fill rate and scripted failures, shows a full-screen sample
// advertisement above everything (countdown, skip, a close button once the countdown ends, the reward when
// watched to the end) and a small banner at the bottom. Settings come from WORDGAME_ADS_* variables.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Scheduler.h"
#include "platform/IAdNetwork.h"
#include "shell/SandboxFailurePlan.h"

class IRandom;
class Node;

class SandboxAdNetwork final : public IAdNetwork {
public:
    // Which attempts fail, counted from 1 per kind of advertisement: "all", or a list such as "2,3".
    using FailurePlan = SandboxFailurePlan;
    struct Settings {
        float fill = 1;  // chance that a load finds an advertisement, 0 to 1
        FailurePlan loadFail;
        FailurePlan showFail;
        bool noInit = false;  // the network never finishes starting
        float initSeconds = 0.5f;
        float loadSeconds = 1.5f;
        float watchSeconds = 5;         // countdown of a rewarded advertisement
        float interstitialSeconds = 3;  // countdown of an interstitial before it may close
        static Settings FromEnvironment();
    };

    static constexpr int SORT_ORDER = 1000;  // above the game's popups, toasts and overlay
    static constexpr const char* AD_PREFAB = "SandboxAdPrefab";
    static constexpr const char* BANNER_PREFAB = "SandboxBannerPrefab";

    // `parent` holds the sandbox's layer; `random` draws the fill.
    SandboxAdNetwork(Node& parent, IRandom& random, Settings settings);
    ~SandboxAdNetwork() override;
    SandboxAdNetwork(const SandboxAdNetwork&) = delete;
    SandboxAdNetwork& operator=(const SandboxAdNetwork&) = delete;

    void Initialize(InitComplete done) override;
    std::unique_ptr<IBannerAd> CreateBanner(const std::string& adUnitId) override;
    std::unique_ptr<IInterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
    std::unique_ptr<IRewardedAd> CreateRewarded(const std::string& adUnitId) override;
    bool IsShowingFullScreen() const override { return _showing > 0; }

    const Settings& GetSettings() const { return _settings; }
    Node& Layer() const { return *_layer; }

private:
    class Banner;
    template <class Base>
    class FullScreen;
    class Rewarded;
    class Interstitial;

    // Whether a load finds an advertisement, at the fill rate.
    bool Fills();

    IRandom& _random;
    Settings _settings;
    Node* _layer = nullptr;  // non-owning: a child of `parent`, destroyed with the network
    int _bannerLoads = 0, _interstitialLoads = 0, _rewardedLoads = 0;
    int _interstitialShows = 0, _rewardedShows = 0;
    int _showing = 0;
    TweenHandle _init;
};
