// What the boost panel needs from around it: the game view that applies a boost, and the shell's toasts,
// loading overlay, rewarded advertisements, analytics and reward tokens (the panel's layer cannot see the
// shell).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "foundation/Enums.h"
#include "foundation/Event.h"
#include "profile/PrizeBoxModel.h"

// The boost operations of a game view (the word-search and word-stack views both have them).
class IBoostGameView {
public:
    virtual ~IBoostGameView() = default;
    virtual UseBoostErrorCode UseHintBoost() = 0;
    virtual UseBoostErrorCode UseClearBoost() = 0;
    virtual UseBoostErrorCode UseShuffleBoost() = 0;
};

// The four reports of a rewarded advertisement, each with the placement it was asked for. The events belong
// to the ad manager; this only refers to them.
struct RewardAdsEvents {
    Event<AdsPlacement>& showing;
    Event<AdsPlacement>& userEarnedReward;
    Event<AdsPlacement>& closed;
    Event<AdsPlacement, const std::string&>& failedToShow;
};

// Rewarded advertisements as the reward views use them: offering, showing, and the four reports. The shell's
// ad manager stands behind it in the game, a script in tests.
class IRewardAds {
public:
    virtual ~IRewardAds() = default;
    // Whether an advertisement may be offered for the placement under a daily cap (-1: no cap).
    virtual bool IsRewardAdsAvailable(AdsPlacement placement, std::int32_t maxCap) = 0;
    virtual void ShowRewardAds(AdsPlacement placement) = 0;
    virtual RewardAdsEvents Events() = 0;
};

// The shell's side, given to the panel by the game screen at each level start.
class IBoostPanelHost {
public:
    virtual ~IBoostPanelHost() = default;

    virtual std::string GetLocalizedValue(std::string_view key) = 0;
    // A toast of the notification layer; title and text are shown as given.
    virtual void ShowToast(NotificationToastType type, const std::string& title, const std::string& text) = 0;
    virtual void ShowLoading() = 0;
    virtual void HideLoading() = 0;
    virtual IRewardAds& RewardAds() = 0;
    // The analytics event of a coin advertisement asked for.
    virtual void TrackWatchRewardAdsForCoin(const RewardItemModel& reward) = 0;
    // A reward token at `from` (canvas units), above the popups, flying after 1 s into the coin counter;
    // false when no token could be shown (the counter then shows the gain at once).
    virtual bool ShowRewardToken(const RewardItemModel& reward, Vec2 from) = 0;
};
