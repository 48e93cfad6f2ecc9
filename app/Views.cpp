// Every screen, popup and widget of the game, one line each: the component type the prefabs name and, for
// screens and popups, the asset they are built from. Adding a view is a prefab, its component and a line
// here.
#include "devtools/DebugChangeDailyQuestProgressScript.h"
#include "devtools/DebugChangeFontSizeScript.h"
#include "devtools/DebugChangeServerTimeScript.h"
#include "devtools/DebugInputField.h"
#include "devtools/DebugKeypad.h"
#include "devtools/DebugLevelCurve.h"
#include "devtools/DebugMenuManager.h"
#include "devtools/DebugMoveToLevelScript.h"
#include "devtools/DebugRowScript.h"
#include "devtools/GalleryViewModel.h"
#include "devtools/WordStackLayoutEditorViewModel.h"
#include "devtools/WordStackLevelDownloaderViewModel.h"
#include "features/bonusword/views/BonusWordItemViewModel.h"
#include "features/bonusword/views/PopupBonusWordViewModel.h"
#include "features/dailygift/views/PopupDailyGift.h"
#include "features/dailygift/views/WheelWedge.h"
#include "features/dailypuzzle/views/PopupDailyPuzzleViewModel.h"
#include "features/dailyquest/views/DailyQuestButtonViewModel.h"
#include "features/dailyquest/views/PopupDailyQuestViewModel.h"
#include "features/meanings/views/PopupMeaningViewModel.h"
#include "features/offer/views/PopupOfferViewModel.h"
#include "features/rateus/views/PopupRateUsViewModel.h"
#include "features/rateus/views/SandboxInAppReviewService.h"
#include "features/statistics/views/PopupStatisticsViewModel.h"
#include "features/store/views/PopupStoreViewModel.h"
#include "features/store/views/StoreButtonViewModel.h"
#include "features/store/views/StoreClaimPurchaseViewModel.h"
#include "features/store/views/StoreRowViewModel.h"
#include "screens/ButtonChallengeLevelViewModel.h"
#include "screens/ButtonLevelViewModel.h"
#include "screens/ButtonWordStackViewModel.h"
#include "screens/GameScreenViewModel.h"
#include "screens/HomeScreenViewModel.h"
#include "screens/LevelEndViewModel.h"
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
#include "shell/popups/PopupHeader.h"
#include "shell/popups/PopupQuitGameViewModel.h"
#include "shell/popups/PopupRewardAdsViewModel.h"
#include "shell/popups/PopupSettingViewmodel.h"
#include "shell/popups/SwitchButton.h"
#include "shell/rewards/CommodityRewardViewModel.h"
#include "shell/rewards/StoreCommodityViewModel.h"
#include "shell/store/SandboxPurchaseSheetViewModel.h"
#include "shell/topbar/BonusWordButtonViewModel.h"
#include "shell/topbar/EnergyBarViewModel.h"
#include "shell/topbar/EnergyViewModel.h"
#include "shell/topbar/GoldBarViewModel.h"
#include "shell/topbar/TopBarButtonStoreViewModel.h"
#include "shell/topbar/TopBarTitleViewModel.h"
#include "shell/topbar/TopBarViewModel.h"
#include "tutorial/TutorialArrowViewModel.h"
#include "tutorial/TutorialLayerViewModel.h"
#include "tutorial/TutorialToastMessageViewModel.h"
#include "wordsearch/views/BoostItemViewModel.h"
#include "wordsearch/views/BoostPanelViewModel.h"
#include "wordsearch/views/ButterflyProgressBarViewModel.h"
#include "wordsearch/views/ConnectingWordViewModel.h"
#include "wordsearch/views/FlexibleGrid.h"
#include "wordsearch/views/MainWordsViewModel.h"
#include "wordsearch/views/ProjectTileViewModel.h"
#include "wordsearch/views/RewardAdsBoostItemViewModel.h"
#include "wordsearch/views/TargetWordViewModel.h"
#include "wordsearch/views/TimerViewModel.h"
#include "wordsearch/views/WordSearchGameViewModel.h"
#include "wordsearch/views/WordStackFlexibleGrid.h"
#include "wordsearch/views/WordViewModel.h"
#include "wordstack/views/ButtonWordStackLevelViewModel.h"
#include "wordstack/views/WSConnectingWordViewModel.h"
#include "wordstack/views/WSLetterBoardViewModel.h"
#include "wordstack/views/WSLetterTileViewModel.h"
#include "wordstack/views/WSMainWordItemViewModel.h"
#include "wordstack/views/WSMainWordPanelViewModel.h"
#include "wordstack/views/WordStackGameViewModel.h"

// Fills the registry that leads from the names written in prefabs to C++ component types. A
// Component line pairs a type with its name; a Screen or Popup line adds the enum value that
// stands for the view and the asset it is built from, so one call ties all of them together. The
// function keeps no state and no call uses the result of another. The compiler checks the types
// and enum values but not the strings, so after renaming a class or a prefab its strings must be
// compared with the data by hand.
void RegisterViews(ViewRegistry& r) {
    // ---- the scene's managers
    r.Component<ScreenManager>("ScreenManager");
    // The managers are registered by name just as the widgets are, so renaming one of these
    // classes touches the scene's data as well as the code.
    r.Component<PopupManager>("PopupManager");
    r.Component<NotificationManager>("NotificationManager");
    r.Component<LoadingViewModel>("LoadingViewModel");

    // ---- screens
    r.Screen<HomeScreenViewModel>(ScreenType::SCREEN_HOME, "HomeScreenPrefab", "HomeScreenViewModel");
    // Read across, SCREEN_GAME leads to the asset GameScreenPrefab, in which the component named
    // GameScreenViewModel becomes an object of that class. Code deals in the enum value, as
    // wordgame_query does when it compares the current screen with SCREEN_HOME; the two strings
    // belong to the data.
    r.Screen<GameScreenViewModel>(ScreenType::SCREEN_GAME, "GameScreenPrefab", "GameScreenViewModel");

    // ---- shell popups and toasts
    r.Component<BaseNotificationViewModel>("BaseNotificationViewModel");
    // A visible node that bears its asset's name, such as PopupConfirmPrefab, counts as a view in
    // LayoutCheckRunner::Signature, through the asset table or through the ending "Prefab". Keep
    // that ending on new assets, as all the screens and popups here do.
    r.Popup<PopupConfirmViewModel>(PopupType::POPUP_CONFIRM, "PopupConfirmPrefab", "PopupConfirmViewModel");
    r.Popup<PopupQuitGameViewModel>(PopupType::POPUP_QUIT_GAME, "PopupQuitGamePrefab",
                                    "PopupQuitGameViewModel");
    // The lower-case m in "Viewmodel" is the spelling of the header, the class and the string
    // alike. Changing it in one place alone breaks the build or the match with the prefab.
    r.Popup<PopupSettingViewmodel>(PopupType::POPUP_SETTING, "PopupSettingPrefab", "PopupSettingViewmodel");
    r.Popup<PopupRewardAdsViewModel>(PopupType::POPUP_REWARD_ADS, "PopupRewardAdsPrefab",
                                     "PopupRewardAdsViewModel");

    // ---- feature popups
    r.Popup<PopupStoreViewModel>(PopupType::POPUP_STORE, "PopupStorePrefab", "PopupStoreViewModel");
    // A plain component, since a row has no PopupType and no asset of its own on this line; it is
    // reached through whichever prefab names it.
    r.Component<StoreRowViewModel>("StoreRowViewModel");
    r.Component<StoreButtonViewModel>("StoreButtonViewModel");
    r.Popup<PopupOfferViewModel>(PopupType::POPUP_OFFER, "PopupOfferPrefab", "PopupOfferViewModel");
    r.Component<StoreClaimPurchaseViewModel>("StoreClaimPurchaseViewModel");
    // Registered without a popup type or an asset. The sandbox services load their sheets
    // themselves, so the layout check knows such a view by the ending of its node's name and not
    // by the asset table.
    r.Component<SandboxPurchaseSheetViewModel>("SandboxPurchaseSheetViewModel");
    r.Popup<PopupBonusWordViewModel>(PopupType::POPUP_BONUS_WORD, "PopupBonusWordPrefab",
                                     "PopupBonusWordViewModel");
    r.Component<BonusWordItemViewModel>("BonusWordItemViewModel");
    r.Popup<PopupDailyGift>(PopupType::POPUP_DAILY_GIFT, "PopupDailyGiftPrefab", "PopupDailyGift");
    r.Component<WheelWedge>("WheelWedge");
    // No header included above bears this class's name; its declaration comes in with another one.
    // If the class moves, its new header has to be included here, because the template needs the
    // type.
    r.Component<SetWheelPinPosition>("SetWheelPinPosition");
    r.Popup<PopupDailyQuestViewModel>(PopupType::POPUP_DAILY_QUEST, "PopupDailyQuestPrefab",
                                      "PopupDailyQuestViewModel");
    r.Popup<PopupRateUsViewModel>(PopupType::POPUP_RATE_US, "PopupRateUsPrefab", "PopupRateUsViewModel");
    // This one also gets its declaration from a header with another name, so a tidy-up of the
    // includes must not judge them by file name alone.
    r.Component<SandboxReviewDialog>("SandboxReviewDialog");
    r.Popup<PopupStatisticsViewModel>(PopupType::POPUP_STATISTICS, "PopupStatisticsPrefab",
                                      "PopupStatisticsViewModel");
    r.Popup<PopupDailyPuzzleViewModel>(PopupType::POPUP_DAILY_PUZZLE, "PopupDailyPuzzlePrefab",
                                       "PopupDailyPuzzleViewModel");
    r.Popup<PopupMeaningViewModel>(PopupType::POPUP_MEANING, "PopupMeaningPrefab", "PopupMeaningViewModel");

    // ---- widgets
    // the word-search game view and its word list and indicators
    r.Component<WordSearchGameViewModel>("WordSearchGameViewModel");
    r.Component<MainWordsViewModel>("MainWordsViewModel");
    r.Component<WordViewModel>("WordViewModel");
    r.Component<TargetWordViewModel>("TargetWordViewModel");
    r.Component<ConnectingWordViewModel>("ConnectingWordViewModel");
    r.Component<TimerViewModel>("TimerViewModel");
    r.Component<ButterflyProgressBarViewModel>("ButterflyProgressBarViewModel");
    r.Component<ProjectTileViewModel>("ProjectTileViewModel");
    r.Component<FlexibleGrid>("FlexibleGrid");
    // The two grids have separate names, and a prefab picks between them by that string alone.
    r.Component<WordStackFlexibleGrid>("WordStackFlexibleGrid");
    r.Component<DailyQuestButtonViewModel>("DailyQuestButtonViewModel");
    r.Component<SwitchButton>("SwitchButton");
    r.Component<OpenPopupButton>("OpenPopupButton");
    r.Component<PopupHeader>("PopupHeader");
    r.Component<GeneralAtlasBinding>("GeneralAtlasBinding");
    r.Component<SlicesAtlasBinding>("SlicesAtlasBinding");
    // Level end (shown over the game screen by its level-end routine)
    r.Component<LevelEndViewModel>("LevelEndViewModel");
    // home screen play buttons (also on the level end)
    r.Component<ButtonLevelViewModel>("ButtonLevelViewModel");
    // The component names of these buttons are not node names: the page's "homeReady" answer looks
    // for a node called PlayButton, which is set in the prefab and is not affected by renaming a
    // class here.
    r.Component<ButtonChallengeLevelViewModel>("ButtonChallengeLevelViewModel");
    r.Component<ButtonWordStackViewModel>("ButtonWordStackViewModel");
    // top bar
    r.Component<TopBarViewModel>("TopBarViewModel");
    // LayoutCheckRunner::Signature searches below the TopBarViewModel's node for one called
    // TitleText and reads its Text. A reworked top bar must keep that node name, or a changed
    // title no longer starts a new layout check.
    r.Component<TopBarTitleViewModel>("TopBarTitleViewModel");
    r.Component<TopBarButtonStoreViewModel>("TopBarButtonStoreViewModel");
    r.Component<EnergyBarViewModel>("EnergyBarViewModel");
    r.Component<GoldBarViewModel>("GoldBarViewModel");
    // EnergyViewModel and EnergyBarViewModel are two classes whose names differ by one word. A
    // prefab that has the wrong one of the two strings still names a registered component, so the
    // mix-up does not show as an unknown name.
    r.Component<EnergyViewModel>("EnergyViewModel");
    r.Component<BonusWordButtonViewModel>("BonusWordButtonViewModel");
    // Boost panel (the word-search and word-stack games share it)
    r.Component<BoostPanelViewModel>("BoostPanelViewModel");
    // One line for each type is enough however many prefabs name it, so both games' panels go
    // through the same entries, and a change to one of these classes reaches both.
    r.Component<BoostItemViewModel>("BoostItemViewModel");
    r.Component<RewardAdsBoostItemViewModel>("RewardAdsBoostItemViewModel");
    r.Component<CommodityRewardViewModel>("CommodityRewardViewModel");
    r.Component<StoreCommodityViewModel>("StoreCommodityViewModel");

    // ---- tutorials
    r.Component<TutorialLayerViewModel>("TutorialLayerViewModel");
    // The tutorial's parts have no popup type. The layout check follows a tutorial through the id
    // and step that Signature takes from TutorialManager, not through these components.
    r.Component<TutorialToastMessageViewModel>("TutorialToastMessageViewModel");
    r.Component<TutorialArrowViewModel>("TutorialArrowViewModel");

    // ---- the sandbox advertising network's own screens
    r.Component<SandboxAdViewModel>("SandboxAdViewModel");

    // ---- the word-stack game view and its parts
    r.Component<WordStackGameViewModel>("WordStackGameViewModel");
    r.Component<WSLetterBoardViewModel>("WSLetterBoardViewModel");
    r.Component<WSLetterTileViewModel>("WSLetterTileViewModel");
    r.Component<WSMainWordPanelViewModel>("WSMainWordPanelViewModel");
    r.Component<WSMainWordItemViewModel>("WSMainWordItemViewModel");
    r.Component<WSConnectingWordViewModel>("WSConnectingWordViewModel");
    // Not the same class as ButtonWordStackViewModel, registered with the home screen's play
    // buttons; here too the names differ by a single word.
    r.Component<ButtonWordStackLevelViewModel>("ButtonWordStackLevelViewModel");

    // ---- the debug menu and its panels (only the development option loads them)
    r.Component<DebugMenuManager>("DebugMenuManager");
    // Nothing here tests the --debug-menu option or the kind of build, so these names are
    // registered in every run, and whether the menu is loaded is decided elsewhere.
    r.Component<DebugRowScript>("DebugRowScript");
    r.Component<DebugInputField>("DebugInputField");
    r.Component<DebugMoveToLevelScript>("DebugMoveToLevelScript");
    r.Component<DebugChangeDailyQuestProgressScript>("DebugChangeDailyQuestProgressScript");
    r.Component<DebugChangeFontSizeScript>("DebugChangeFontSizeScript");
    r.Component<DebugChangeServerTimeScript>("DebugChangeServerTimeScript");
    r.Component<DebugLevelCurve>("DebugLevelCurve");
    r.Component<DebugKeypad>("DebugKeypad");
    r.Component<GalleryViewModel>("GalleryViewModel");  // the --scene gallery of every widget
    // the authoring tools' screens (--tool)
    r.Component<WordStackLevelDownloaderViewModel>("WordStackLevelDownloaderViewModel");
    // The tools' screens belong to the --tool option. With --from or --to the downloader runs as a
    // command in main before an App exists, so its screen comes into play only without those two.
    r.Component<WordStackLayoutEditorViewModel>("WordStackLayoutEditorViewModel");
}
