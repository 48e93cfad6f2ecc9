// Every screen, popup and widget of the game, one line each: the component type the prefabs name and, for
// screens and popups, the asset they are built from. Adding a view is a prefab, its component and a line
// here.
#include "shell/LoadingViewModel.h"
#include "shell/PopupManager.h"
#include "shell/ScreenManager.h"
#include "shell/ViewRegistry.h"
#include "shell/popups/BaseNotificationViewModel.h"
#include "shell/popups/NotificationManager.h"
#include "shell/screens/HomeScreenViewModel.h"
#include "wordsearch/views/WordStackFlexibleGrid.h"
#include "wordstack/views/ButtonWordStackLevelViewModel.h"
#include "wordstack/views/WSConnectingWordViewModel.h"
#include "wordstack/views/WSLetterBoardViewModel.h"
#include "wordstack/views/WSLetterTileViewModel.h"
#include "wordstack/views/WSMainWordItemViewModel.h"
#include "wordstack/views/WSMainWordPanelViewModel.h"
#include "wordstack/views/WordStackGameViewModel.h"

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

    // ---- feature popups

    // ---- widgets

    // ---- the word-stack game view and its parts
    r.Component<WordStackGameViewModel>("WordStackGameViewModel");
    r.Component<WSLetterBoardViewModel>("WSLetterBoardViewModel");
    r.Component<WSLetterTileViewModel>("WSLetterTileViewModel");
    r.Component<WSMainWordPanelViewModel>("WSMainWordPanelViewModel");
    r.Component<WSMainWordItemViewModel>("WSMainWordItemViewModel");
    r.Component<WordStackFlexibleGrid>("WordStackFlexibleGrid");
    r.Component<WSConnectingWordViewModel>("WSConnectingWordViewModel");
    r.Component<ButtonWordStackLevelViewModel>("ButtonWordStackLevelViewModel");
}
