// Every screen, popup and widget of the game, one line each: the component type the prefabs name and, for
// screens and popups, the asset they are built from. Adding a view is a prefab, its component and a line
// here.
#include "shell/LoadingViewModel.h"
#include "shell/PopupManager.h"
#include "shell/ScreenManager.h"
#include "shell/ViewRegistry.h"
#include "shell/ads/SandboxAdViewModel.h"
#include "shell/atlas/GeneralAtlasBinding.h"
#include "shell/atlas/SlicesAtlasBinding.h"
#include "shell/popups/BaseNotificationViewModel.h"
#include "shell/popups/NotificationManager.h"
#include "shell/popups/OpenPopupButton.h"
#include "shell/popups/PopupConfirmViewModel.h"
#include "shell/popups/PopupQuitGameViewModel.h"
#include "shell/popups/PopupRewardAdsViewModel.h"
#include "shell/popups/PopupSettingViewmodel.h"
#include "shell/popups/SwitchButton.h"
#include "shell/rewards/CommodityRewardViewModel.h"
#include "shell/rewards/StoreCommodityViewModel.h"
#include "shell/screens/ButtonChallengeLevelViewModel.h"
#include "shell/screens/ButtonLevelViewModel.h"
#include "shell/screens/ButtonWordStackViewModel.h"
#include "shell/screens/HomeScreenViewModel.h"
#include "shell/topbar/BonusWordButtonViewModel.h"
#include "shell/topbar/EnergyBarViewModel.h"
#include "shell/topbar/EnergyViewModel.h"
#include "shell/topbar/GoldBarViewModel.h"
#include "shell/topbar/TopBarButtonStoreViewModel.h"
#include "shell/topbar/TopBarTitleViewModel.h"
#include "shell/topbar/TopBarViewModel.h"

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
    r.Popup<PopupConfirmViewModel>(PopupType::POPUP_CONFIRM, "PopupConfirmPrefab", "PopupConfirmViewModel");
    r.Popup<PopupQuitGameViewModel>(PopupType::POPUP_QUIT_GAME, "PopupQuitGamePrefab",
                                    "PopupQuitGameViewModel");
    r.Popup<PopupSettingViewmodel>(PopupType::POPUP_SETTING, "PopupSettingPrefab", "PopupSettingViewmodel");
    r.Popup<PopupRewardAdsViewModel>(PopupType::POPUP_REWARD_ADS, "PopupRewardAdsPrefab",
                                     "PopupRewardAdsViewModel");

    // ---- feature popups

    // ---- widgets
    r.Component<SwitchButton>("SwitchButton");
    r.Component<OpenPopupButton>("OpenPopupButton");
    r.Component<GeneralAtlasBinding>("GeneralAtlasBinding");
    r.Component<SlicesAtlasBinding>("SlicesAtlasBinding");
    // home screen play buttons (also on the level end)
    r.Component<ButtonLevelViewModel>("ButtonLevelViewModel");
    r.Component<ButtonChallengeLevelViewModel>("ButtonChallengeLevelViewModel");
    r.Component<ButtonWordStackViewModel>("ButtonWordStackViewModel");
    // top bar
    r.Component<TopBarViewModel>("TopBarViewModel");
    r.Component<TopBarTitleViewModel>("TopBarTitleViewModel");
    r.Component<TopBarButtonStoreViewModel>("TopBarButtonStoreViewModel");
    r.Component<EnergyBarViewModel>("EnergyBarViewModel");
    r.Component<GoldBarViewModel>("GoldBarViewModel");
    r.Component<EnergyViewModel>("EnergyViewModel");
    r.Component<BonusWordButtonViewModel>("BonusWordButtonViewModel");
    r.Component<CommodityRewardViewModel>("CommodityRewardViewModel");
    r.Component<StoreCommodityViewModel>("StoreCommodityViewModel");

    // ---- the sandbox advertising network's own screens
    r.Component<SandboxAdViewModel>("SandboxAdViewModel");
}
