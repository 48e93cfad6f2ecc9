// Rewarded advertisements for the reward views of the shell and the games, through the shell's ad manager.
#pragma once

#include <string>

#include "foundation/Event.h"
#include "wordsearch/views/BoostPanelHost.h"

class ShellRewardAds final : public IRewardAds {
public:
    bool IsRewardAdsAvailable(AdsPlacement placement, std::int32_t maxCap) override;
    void ShowRewardAds(AdsPlacement placement) override;
    RewardAdsEvents Events() override;

private:
    // ADS: the ad manager's four events take the place of these once it exists.
    Event<AdsPlacement> _showing;
    Event<AdsPlacement> _earned;
    Event<AdsPlacement> _closed;
    Event<AdsPlacement, const std::string&> _failed;
};
