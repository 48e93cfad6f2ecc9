// An advertising network as the game's adapter sees it: initialisation, a banner, and interstitial and
// rewarded advertisements that load, show and report through their events. A network may raise them from
// outside the frame loop; the adapter decides what it hands on at once and what on the next frame.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "foundation/Event.h"

// What a rewarded advertisement pays, as the network reports it.
struct AdReward {
    std::string type = "Reward";
    double amount = 1;
};

// A banner of standard size at the bottom of the screen; destroying it removes it.
class IBannerAd {
public:
    virtual ~IBannerAd() = default;
    // Requests its content (a plain request); the result arrives through the events.
    virtual void Load() = 0;

    Event<> OnAdLoaded;
    Event<const std::string&> OnAdFailedToLoad;
};

// A full-screen advertisement: loaded once, shown once; destroying it cancels what it was doing.
class IFullScreenAd {
public:
    virtual ~IFullScreenAd() = default;
    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    // Shows it if it is loaded; the result arrives through the events.
    virtual void Show() = 0;

    Event<> OnAdLoaded;
    Event<const std::string&> OnAdFailedToLoad;
    Event<> OnAdOpening;
    Event<const std::string&> OnAdFailedToShow;
    Event<> OnAdClosed;
};

class IInterstitialAd : public IFullScreenAd {};

class IRewardedAd : public IFullScreenAd {
public:
    // The player watched long enough to earn the reward.
    Event<const AdReward&> OnUserEarnedReward;
};

class IAdNetwork {
public:
    using InitComplete = std::function<void(const std::string& status)>;

    virtual ~IAdNetwork() = default;
    // Starts the network; `done` runs once it is ready (never, for a network that cannot start).
    virtual void Initialize(InitComplete done) = 0;
    virtual std::unique_ptr<IBannerAd> CreateBanner(const std::string& adUnitId) = 0;
    virtual std::unique_ptr<IInterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
    virtual std::unique_ptr<IRewardedAd> CreateRewarded(const std::string& adUnitId) = 0;
    // Once per frame before the game's update: delivers what finished since the last frame.
    virtual void Poll() {}
    // A full-screen advertisement covers the game (the game's back key waits meanwhile).
    virtual bool IsShowingFullScreen() const = 0;
};
