// The home screen's play buttons, their energy check, and the home-entry step.
#include "screens/HomeScreenViewModel.h"

#include "engine/Animator.h"
#include "engine/GameAudio.h"
#include "engine/Node.h"
#include "platform/Log.h"
#include "profile/AccountManager.h"
#include "screens/ButtonChallengeLevelViewModel.h"
#include "screens/ButtonLevelViewModel.h"
#include "screens/ButtonWordStackViewModel.h"
#include "shell/PopupManager.h"
#include "shell/ScreenManager.h"
#include "shell/topbar/TopBarViewModel.h"
#include "tutorial/TutorialManager.h"

HomeScreenViewModel* HomeScreenViewModel::Instance = nullptr;

namespace {
template <class T>
T* ButtonOf(Node& root, const char* name) {
    Node* n = root.Find(name);
    T* c = n ? n->GetComponent<T>() : nullptr;
    if (!c)
        Log::Errorf("HomeScreenViewModel: the prefab lacks {}", name);
    return c;
}
}  // namespace

void HomeScreenViewModel::Awake() {
    Instance = this;
    Node& node = GetNode();
    btnLevelViewModel = ButtonOf<ButtonLevelViewModel>(node, "PlayButton");
    btnWordStackViewModel = ButtonOf<ButtonWordStackViewModel>(node, "WordStackButton");
    btnChallengeLevelViewModel = ButtonOf<ButtonChallengeLevelViewModel>(node, "ChallengeButton");
    if (Node* content = node.Find("Content"))
        _entrance = content->GetComponent<Animator>();
}

HomeScreenViewModel::~HomeScreenViewModel() {
    if (Instance == this)
        Instance = nullptr;
}

void HomeScreenViewModel::OnEnable() {
    if (btnLevelViewModel)
        _clicks += btnLevelViewModel->EventClickPlay.Subscribe([this] { OnClickPlay(); });
    if (btnWordStackViewModel)
        _clicks += btnWordStackViewModel->EventClickPlay.Subscribe([this] { OnClickPlayWordStack(); });
    if (btnChallengeLevelViewModel)
        _clicks += btnChallengeLevelViewModel->EventClickPlay.Subscribe([this] { OnClickPlayChallenge(); });

    // Coming back twice in quick succession runs the step once, for the last arrival.
    _homeEntry.Kill();
    _homeEntry = Timers::After(GetNode(), HOME_ENTRY_DELAY, [this] { HomeEntryStep(); });

    TopBarViewModel::Get().SetTitle("", false);
    if (_entrance)
        _entrance->SetTrigger("Enter");
}

void HomeScreenViewModel::OnDisable() {
    _clicks.Clear();
    _heldDailyGift.Reset();
}

void HomeScreenViewModel::HomeEntryStep() {
    // A player who left again within the delay (a quick tap on play) is no longer home: a home tutorial or
    // the daily gift would open over the game.
    if (!GetNode().ActiveInHierarchy())
        return;
    TutorialManager::Get().OnEnterHome();
    // The daily gift never opens over a tutorial: it waits for the tutorial's end.
    TutorialManager::RunWhenNoTutorial(_heldDailyGift, [this] { OpenDailyGiftIfDue(); });
    OnHomeEntered();
}

void HomeScreenViewModel::OpenDailyGiftIfDue() {
    if (!GetNode().ActiveInHierarchy() || (ScreenManager::Get().IsSwitching()))
        return;
    // A popup already open (what a tutorial's last tap opened: the daily quest) comes first; the gift
    // follows once it closes.
    if (PopupManager::Get().HasOpeningPopup()) {
        _heldDailyGift =
            PopupManager::Get().OnClosePopup.Subscribe([this](PopupType) { OpenDailyGiftIfDue(); });
        return;
    }
    _heldDailyGift.Reset();
    // Once a UTC day from its unlock level.
    if (AccountManager::Get().CanClaimDailyGift() &&
        !PopupManager::Get().GetOpeningPopup(PopupType::POPUP_DAILY_GIFT))
        PopupManager::Get().OpenPopup(PopupType::POPUP_DAILY_GIFT);
}

void HomeScreenViewModel::OnClickPlay() {
    Play({GameType::WORD_SEARCH});
}

void HomeScreenViewModel::OnClickPlayWordStack() {
    Play({GameType::WORD_STACK});
}

void HomeScreenViewModel::OnClickPlayChallenge() {
    Play({GameType::WORD_SEARCH, GameMode::TIME_CHALLENGE});
}

void HomeScreenViewModel::Play(ViewData data) {
    if (AccountManager::Get().HasEnergyToPlay())
        ScreenManager::Get().MoveToScreen(ScreenType::SCREEN_GAME, std::move(data));
    else
        ScreenManager::Get().ShowEnergyOffer();
    PlaySfx(AudioID::BUTTON_CLICK);
}
