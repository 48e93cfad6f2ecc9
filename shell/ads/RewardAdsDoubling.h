// A rewarded advertisement watched from a popup, shared by the energy offer and the daily-quest, daily-gift
// and bonus-word doublings: the watch asks the ad manager for the popup's placement under the loading
// overlay, and the payment runs exactly once whether the network reports the reward before or after the
// close; a close without a reward within 3 s counts as cancelled, and a failed show lets the player choose
// again. The overlay and the wait end with their owner, whatever closes it.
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

    // After a cancelled advertisement: the choice is made for good, or the player may watch again.
    enum class AfterCancel { CHOICE_MADE, WATCH_AGAIN };

    // `owner` (the popup's node) runs the 3 s wait; `addReward` pays and plays its views.
    RewardAdsDoubling(Node& owner, AdsPlacement placement, std::function<void()> addReward,
                      AfterCancel afterCancel = AfterCancel::CHOICE_MADE);
    ~RewardAdsDoubling();
    RewardAdsDoubling(const RewardAdsDoubling&) = delete;
    RewardAdsDoubling& operator=(const RewardAdsDoubling&) = delete;

    // A double-reward advertisement can be shown now (these placements have no daily cap).
    static bool IsAvailable(AdsPlacement placement);

    // While the popup is shown it hears the ad manager; StopListening (the popup hidden) also ends a watch
    // under way: its wait stops and the overlay it showed goes.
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
    void HideOverlay();
    void EndWatch();

    Node& _owner;
    AdsPlacement _placement;
    std::function<void()> _addReward;
    AfterCancel _afterCancel;
    bool isRewardSelected = false;
    bool _watching = false;
    bool _overlayShown = false;
    LevelEndRewardAdsState rewardAdsState = LevelEndRewardAdsState::NO_ADS;
    RoutineHandle _wait;
    SubscriptionBag _adEvents;
};
