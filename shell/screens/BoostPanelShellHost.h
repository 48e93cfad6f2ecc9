// The shell's side of the boost panel: toasts, the loading overlay, the rewarded advertisement for coins, its
// analytics event and the reward token. The game screen owns one and hands it to the panel.
#pragma once

#include <string>

#include "foundation/Event.h"
#include "wordsearch/views/BoostPanelHost.h"

class BoostPanelShellHost final : public IBoostPanelHost {
public:
    std::string GetLocalizedValue(std::string_view key) override;
    void ShowToast(NotificationToastType type, const std::string& title, const std::string& text) override;
    void ShowLoading() override;
    void HideLoading() override;
    void ShowRewardAds(AdsPlacement placement) override;
    RewardAdsEvents AdsEvents() override;
    void TrackWatchRewardAdsForCoin(const RewardItemModel& reward) override;
    bool ShowRewardToken(const RewardItemModel& reward, Vec2 from) override;

private:
    // ADS: the ad manager's four events take the place of these once it exists.
    Event<AdsPlacement> _showing;
    Event<AdsPlacement> _earned;
    Event<AdsPlacement> _closed;
    Event<AdsPlacement, const std::string&> _failed;
};
