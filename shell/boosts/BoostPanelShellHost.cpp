// The boost panel's shell services, through the shell's managers.
#include "shell/boosts/BoostPanelShellHost.h"

#include "engine/Node.h"
#include "features/analytics/AnalyticManager.h"
#include "profile/AccountManager.h"
#include "shell/LoadingViewModel.h"
#include "shell/LocalizationManager.h"
#include "shell/MyAssetManager.h"
#include "shell/ScreenManager.h"
#include "shell/popups/NotificationManager.h"
#include "shell/rewards/CommodityRewardViewModel.h"
#include "shell/rewards/RewardTarget.h"

// Forwards the boost panel's requests to the shell's managers, fetched at the moment of each call.
// The reward token is the one request with steps of its own: it needs a counter to fly to, a node
// to hang under and a built icon, and it gives up with false at the first that is missing.
std::string BoostPanelShellHost::GetLocalizedValue(std::string_view key) {
    return LocalizationManager::Get().GetLocalizedValue(key);
}

void BoostPanelShellHost::ShowToast(NotificationToastType type, const std::string& title,
                                    const std::string& text) {
    NotificationManager::Get().ShowToastNotification(type, title, text);
}

void BoostPanelShellHost::ShowLoading() {
    LoadingViewModel::Get().Show();
}

void BoostPanelShellHost::HideLoading() {
    LoadingViewModel::Get().Hide();
}

// The player's current level is added here, so the panel passes only the reward.
void BoostPanelShellHost::TrackWatchRewardAdsForCoin(const RewardItemModel& reward) {
    AnalyticManager::Get().TrackWatchRewardAdsOfferForCoin(AccountManager::Get().Level(), reward.type,
                                                           reward.quantity);
}

bool BoostPanelShellHost::ShowRewardToken(const RewardItemModel& reward, Vec2 from) {
    // Above the popups, flying into the coin counter after 1 s.
    Node* coins = RewardTargets::Find(COIN_COUNTER);
    // The token becomes a sibling of the screen manager's node, so that node must itself have a
    // parent.
    if (!coins || !ScreenManager::Get().GetNode().Parent())
        return false;
    auto* icon = MyAssetManager::Get().LoadUnder<CommodityRewardViewModel>(
        "CommodityRewardPrefab", *ScreenManager::Get().GetNode().Parent());
    if (!icon)
        return false;
    Node& node = icon->GetNode();
    node.overrideSorting = true;
    node.sortOrder = TOKEN_SORT_ORDER;
    // The position is set before the flight is asked for, so the token sets off from `from`.
    node.SetWorldPosition(from);
    icon->Init(reward, {1, 1}, false, 0, {0, 0});
    icon->FlyToTarget(*coins, TOKEN_FLY_DELAY);
    return true;
}
