// The coin button of the boost panel: coins for watching a rewarded advertisement, paid exactly once
// whichever of the reward and the close the network reports first.
#pragma once

#include "engine/Scheduler.h"
#include "foundation/Enums.h"
#include "foundation/Event.h"
#include "profile/PrizeBoxModel.h"
#include "wordsearch/views/BoostItemViewModel.h"

class RewardAdsBoostItemViewModel final : public BoostItemViewModel {
public:
    static constexpr float CLOSE_WAIT_SECONDS = 3.0f;  // a close waits this long for a late reward report

    LevelEndRewardAdsState RewardAdsState() const { return rewardAdsState; }
    // A request was made and has not ended (paid, cancelled or failed).
    bool IsWaitingForAds() const { return _waiting; }

    void UpdateUI(bool isUnlocked) override;
    void UpdateCostUI() override;
    void OnClick() override;
    void OnPanelInit() override;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Setup() override;
    void Refresh() override;
    void OnShowing(AdsPlacement placement);
    void OnUserEarnedReward(AdsPlacement placement);
    void OnClosed(AdsPlacement placement);
    void OnFailedToShow(AdsPlacement placement, const std::string& message);
    void Grant();
    void SubscribeAds();

    RewardItemModel rewardItemModel;
    LevelEndRewardAdsState rewardAdsState = LevelEndRewardAdsState::NO_ADS;
    bool _waiting = false;
    TweenHandle _closeWait;
    SubscriptionBag _ads;
};
