// The boost panel's shell services, through the shell's managers.
#include "shell/screens/BoostPanelShellHost.h"

#include "features/analytics/AnalyticManager.h"
#include "profile/AccountManager.h"
#include "shell/LoadingViewModel.h"
#include "shell/LocalizationManager.h"
#include "shell/popups/NotificationManager.h"

// Passes the boost panel's requests on to the shell's singletons. Each Instance is checked at the
// call, so the panel can run without them: text falls back to its key, while toasts, the loading
// overlay and the analytics event are dropped. No manager pointer is kept between calls, so one
// created later is picked up by the next request.
std::string BoostPanelShellHost::GetLocalizedValue(std::string_view key) {
    return LocalizationManager::Instance ? LocalizationManager::Instance->GetLocalizedValue(key)
                                         : std::string(key);
}

void BoostPanelShellHost::ShowToast(NotificationToastType type, const std::string& title,
                                    const std::string& text) {
    if (NotificationManager::Instance)
        NotificationManager::Instance->ShowToastNotification(type, title, text);
}

void BoostPanelShellHost::ShowLoading() {
    if (LoadingViewModel::Instance)
        LoadingViewModel::Instance->Show();
}

void BoostPanelShellHost::HideLoading() {
    if (LoadingViewModel::Instance)
        LoadingViewModel::Instance->Hide();
}

void BoostPanelShellHost::TrackWatchRewardAdsForCoin(const RewardItemModel& reward) {
    // Both are needed, because the event carries the player's level from the account along with
    // the reward's type and quantity.
    if (AnalyticManager::Instance && AccountManager::Instance)
        AnalyticManager::Instance->TrackWatchRewardAdsOfferForCoin(AccountManager::Instance->Level(),
                                                                   reward.type, reward.quantity);
}

bool BoostPanelShellHost::ShowRewardToken(const RewardItemModel&, Vec2) {
    // REWARD-ICON: a "CommodityRewardPrefab" token above the popups flying into the coin counter after 1 s.
    return false;
}
