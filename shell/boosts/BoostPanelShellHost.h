// The shell's side of the boost panel: toasts, the loading overlay, the rewarded advertisement for coins, its
// analytics event and the reward token. The game screen owns one and hands it to the panel.
#pragma once

#include <string>

#include "shell/boosts/ShellRewardAds.h"
#include "shell/boosts/BoostPanelHost.h"

class BoostPanelShellHost final : public IBoostPanelHost {
public:
    static constexpr const char* COIN_COUNTER = "GoldBar";  // the top bar's coin counter
    static constexpr int TOKEN_SORT_ORDER = 55;             // above the popups (50)
    static constexpr float TOKEN_FLY_DELAY = 1.0f;

    std::string GetLocalizedValue(std::string_view key) override;
    void ShowToast(NotificationToastType type, const std::string& title, const std::string& text) override;
    void ShowLoading() override;
    void HideLoading() override;
    IRewardAds& RewardAds() override { return _ads; }
    void TrackWatchRewardAdsForCoin(const RewardItemModel& reward) override;
    bool ShowRewardToken(const RewardItemModel& reward, Vec2 from) override;

private:
    ShellRewardAds _ads;
};
