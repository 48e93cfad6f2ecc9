// Doubling a reward by a rewarded advertisement, shared by the daily-quest, daily-gift and bonus-word
// popups: the watch button asks the ad manager for the popup's placement, and the second payment runs
// exactly once whether the network reports the reward before or after the close; a close without a reward
// within 3 s counts as cancelled, and a failed show lets the player choose again.
#pragma once

#include <functional>
#include <string>

#include "engine/Scheduler.h"
#include "foundation/Enums.h"
#include "foundation/Event.h"

class Node;

class RewardAdsDoubling final {
public:
    static constexpr float CANCEL_WAIT_SECONDS = 3;

    // `owner` (the popup's node) runs the 3 s wait; `addReward` pays the second time and plays its views.
    RewardAdsDoubling(Node& owner, AdsPlacement placement, std::function<void()> addReward);

    // A double-reward advertisement can be shown now (these placements have no daily cap).
    static bool IsAvailable(AdsPlacement placement);

    // While the popup is shown it hears the ad manager.
    void Listen();
    void StopListening();

    // The player's choice: true the first time (collect or watch), false once one was made.
    bool Choose();
    // The watch button: marks the choice, shows the loading overlay and asks for the advertisement; false
    // (and nothing happens) when a choice was already made.
    bool Watch();

    bool IsRewardSelected() const { return isRewardSelected; }
    LevelEndRewardAdsState State() const { return rewardAdsState; }

private:
    void OnShowing(AdsPlacement placement);
    void OnEarned(AdsPlacement placement);
    void OnClosed(AdsPlacement placement);
    void OnFailedToShow(AdsPlacement placement, const std::string& message);
    // This popup asked for the advertisement now showing.
    bool Mine(AdsPlacement placement) const;
    Routine WaitForReward();
    void AddReward();

    Node& _owner;
    AdsPlacement _placement;
    std::function<void()> _addReward;
    bool isRewardSelected = false;
    bool _watching = false;
    LevelEndRewardAdsState rewardAdsState = LevelEndRewardAdsState::NO_ADS;
    RoutineHandle _wait;
    SubscriptionBag _adEvents;
};
