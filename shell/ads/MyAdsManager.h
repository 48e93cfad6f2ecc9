// The game's side of advertisements: the banner once the network is ready, which reward placement asked for
// the rewarded advertisement, today's views per placement against the daily caps (kept in the store as
// "adsc" and "adsd" + the placement's name), and the events the reward popups and the audio listen to.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Scheduler.h"
#include "foundation/Enums.h"
#include "foundation/Event.h"
#include "platform/Required.h"

class GameConfigManager;
class GoogleAdsManager;
class IClock;
class IKeyValueStore;
class Node;

class MyAdsManager final {
public:
    // `parent` holds the manager's node (the banner's waiting routine).
    MyAdsManager(GoogleAdsManager& adapter, const GameConfigManager& config, IKeyValueStore& store,
                 const IClock& clock, Node& parent);
    ~MyAdsManager();
    MyAdsManager(const MyAdsManager&) = delete;
    MyAdsManager& operator=(const MyAdsManager&) = delete;

    static MyAdsManager* Instance;

    static MyAdsManager& Get() { return RequireInstance(Instance, "MyAdsManager"); }

    // Every event carries the placement of the last rewarded request.
    Event<AdsPlacement> OnRewardAdsShowingEvent;
    Event<AdsPlacement> OnUserEarnedRewardEvent;
    Event<AdsPlacement> OnRewardAdsClosedEvent;
    Event<AdsPlacement, const std::string&> OnRewardAdsFailedToShowEvent;
    Event<> OnInterstitialShowing;

    AdsPlacement CurrentRewardAdsPlacement() const { return currentRewardAdsPlacement; }

    // Shows the banner once the network is ready; a request while one already waits is the same request.
    void ShowBanner();
    bool IsBannerShowing() const;
    // The banner is on the screen: the layouts keep its height free (FitSafeArea's "bannerSpace").
    bool IsBannerOnScreen() const;
    bool IsRewardAdsLoaded() const;
    // A rewarded advertisement is loaded and, for a cap of 0 or more, today's views are under the cap.
    bool IsRewardAdsAvailable(AdsPlacement placement, std::int32_t maxCap) const;
    // Views of today (UTC) for the placement.
    std::int32_t GetAdsCountByPlacement(AdsPlacement placement) const;
    void ShowRewardAds(AdsPlacement placement);
    void ShowInterstitial();
    // Debug menu: a rewarded advertisement without a network, for the current placement. After 2 s the
    // showing event; 2 s later, on success the view is counted and the reward and closed events follow, on
    // failure the failed-to-show event says "Unable to complete". A second call replaces a running one.
    void FakeRewardAdsCallback(bool success);

    // The stored date text of a UTC stamp ("2025-12-23"); only equality with today's text matters.
    static std::string DateText(std::int64_t utcMs);

private:
    Routine WaitAndShowBanner();
    Routine FakeRewardAds(bool success);
    void IncreaseCount(AdsPlacement placement);

    GoogleAdsManager& _adapter;
    const GameConfigManager& _config;
    IKeyValueStore& _store;
    const IClock& _clock;
    Node* _node = nullptr;  // non-owning: a child of `parent`, destroyed with the manager
    AdsPlacement currentRewardAdsPlacement = AdsPlacement::REWARD_DOUBLE_LEVEL_END;
    RoutineHandle _bannerWait;
    RoutineHandle _fakeRewardAds;
    SubscriptionBag _subs;
};
