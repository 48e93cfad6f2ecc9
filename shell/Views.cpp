// Every screen, popup and widget of the game, one line each: the component type the prefabs name and, for
// screens and popups, the asset they are built from. Adding a view is a prefab, its component and a line
// here.
#include "shell/LoadingViewModel.h"
#include "shell/PopupManager.h"
#include "shell/ScreenManager.h"
#include "shell/ViewRegistry.h"
#include "shell/ads/SandboxAdViewModel.h"
#include "shell/popups/BaseNotificationViewModel.h"
#include "shell/popups/NotificationManager.h"
#include "shell/popups/PopupRewardAdsViewModel.h"
#include "shell/rewards/CommodityRewardViewModel.h"
#include "shell/rewards/StoreCommodityViewModel.h"
#include "shell/screens/HomeScreenViewModel.h"

void RegisterViews(ViewRegistry& r) {
    // ---- the scene's managers
    r.Component<ScreenManager>("ScreenManager");
    r.Component<PopupManager>("PopupManager");
    r.Component<NotificationManager>("NotificationManager");
    r.Component<LoadingViewModel>("LoadingViewModel");

    // ---- screens
    r.Screen<HomeScreenViewModel>(ScreenType::SCREEN_HOME, "HomeScreenPrefab", "HomeScreenViewModel");

    // ---- shell popups and toasts
    r.Component<BaseNotificationViewModel>("BaseNotificationViewModel");
    r.Popup<PopupRewardAdsViewModel>(PopupType::POPUP_REWARD_ADS, "PopupRewardAdsPrefab",
                                     "PopupRewardAdsViewModel");

    // ---- feature popups

    // ---- widgets
    r.Component<CommodityRewardViewModel>("CommodityRewardViewModel");
    r.Component<StoreCommodityViewModel>("StoreCommodityViewModel");

    // ---- the sandbox advertising network's own screens
    r.Component<SandboxAdViewModel>("SandboxAdViewModel");
}
