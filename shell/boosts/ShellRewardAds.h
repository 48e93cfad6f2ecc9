// Rewarded advertisements for the reward views of the shell and the games, through the shell's ad manager.
#pragma once

#include <string>

#include "foundation/Event.h"
#include "shell/boosts/BoostPanelHost.h"

class ShellRewardAds final : public IRewardAds {
public:
    bool IsRewardAdsAvailable(AdsPlacement placement, std::int32_t maxCap) override;
    void ShowRewardAds(AdsPlacement placement) override;
    // The ad manager's events.
    RewardAdsEvents Events() override;
};
