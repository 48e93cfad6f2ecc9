// The game screen: level start and restore, the callbacks of the game view, the level end.
#include "screens/GameScreenViewModel.h"

#include <cctype>
#include <memory>
#include <utility>

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "features/analytics/AnalyticManager.h"
#include "features/dailypuzzle/DailyPuzzleManager.h"
#include "features/dailyquest/DailyQuestManager.h"
#include "features/statistics/StatisticsManager.h"
#include "foundation/KeyConstants.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "profile/InventoryManager.h"
#include "profile/NewPlayerInventory.h"
#include "screens/LevelEndViewModel.h"
#include "shell/LocalizationManager.h"
#include "shell/MyAssetManager.h"
#include "shell/PopupManager.h"
#include "shell/ScreenManager.h"
#include "shell/ViewRegistry.h"
#include "shell/ads/MyAdsManager.h"
#include "shell/boosts/BoostPanelShellHost.h"
#include "shell/popups/NotificationManager.h"
#include "shell/rewards/CommodityRewardViewModel.h"
#include "shell/rewards/RewardHold.h"
#include "shell/topbar/EnergyBarViewModel.h"
#include "shell/topbar/GoldBarViewModel.h"
#include "shell/topbar/TopBarViewModel.h"
#include "tutorial/TutorialGameViewOperations.h"
#include "tutorial/TutorialManager.h"
#include "wordsearch/BaseGamePlayModel.h"
#include "wordsearch/DictionaryManager.h"
#include "wordsearch/PuzzleGeneratorManager.h"
#include "wordsearch/views/WordSearchGameViewModel.h"

// Runs one visit to the game from start to way out. Once the account is ready, StartGame reads the
// screen's Data, creates the game view if there is none yet and hands it callbacks for found words
// and for the end. An end callback pays the player at once, then starts a routine that plays the
// view out and either shows the level end or goes home. That routine is kept in _levelEnd, so a
// new StartGame can stop it. The _levelEnding flag holds from the end callback until the next
// StartGame and keeps the daily quest popup away.
GameScreenViewModel* GameScreenViewModel::Instance = nullptr;

namespace {
void Breadcrumb(const std::string& text) {
    Services::Get().Breadcrumbs().Leave(text);
}

std::optional<std::string> StoredText(std::string_view key) {
    return Services::Get().Store().FindString(key);
}

// A popup counts as registered when the view registry has an asset for it; callers check this
// before opening one.
bool PopupRegistered(PopupType type) {
    return ViewRegistry::Get().PopupAsset(type).has_value();
}

std::string Upper(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

void GameScreenViewModel::Awake() {
    Instance = this;
    if (Node* block = GetNode().Find("BlockInput"))
        blockInputBackground = block;
    else
        Log::Error("GameScreenPrefab has no BlockInput layer");
    // The account's save cascade calls Save through this subscription. It captures the screen, so
    // it must not outlive it; the destructor drops it first.
    _saveStep = AccountManager::Get().Cascade().Join(SaveStep::GAME_SCREEN, [this] { Save(); });
}

// Created on first request and owned by the screen, so callers get the same host each time and
// must not keep it after the screen is gone.
IBoostPanelHost* GameScreenViewModel::GetBoostPanelHost() {
    if (!_boostHost)
        _boostHost = std::make_unique<BoostPanelShellHost>();
    return _boostHost.get();
}

GameScreenViewModel::~GameScreenViewModel() {
    _saveStep.Reset();
    _boardReleased.Reset();
    // A newer screen may already have put itself into Instance in its Awake; clearing without this
    // check would wipe out that one.
    if (Instance == this)
        Instance = nullptr;
}

void GameScreenViewModel::Hide() {
    GetNode().Destroy();
}

void GameScreenViewModel::Start() {
    Breadcrumb("GameScreenViewModel Start");
    GetNode().StartRoutine(WaitForAccountThenStart());
}

// The saved game and the player's level come from loaded data, so nothing starts before the
// account is ready. Only this first start asks for a saved game.
Routine GameScreenViewModel::WaitForAccountThenStart() {
    if (!AccountManager::Get().IsReady())
        co_await Until{[] { return AccountManager::Get().IsReady(); }};
    StartGame(true);
}

// Returns a non-owning pointer to the view, or null when the prefab fails to load or has no view
// on its root node. Components on deeper nodes are not searched. StartGame deals with the null.
IGameViewModel* GameScreenViewModel::CreateGameView(const char* prefab) {
    std::unique_ptr<Node> tree = MyAssetManager::Get().LoadObject(prefab);
    if (!tree)
        return nullptr;
    // Under the block-input layer, which must cover the game view when shown.
    Node& placed = GetNode().AddChild(std::move(tree), 0);
    for (const auto& c : placed.Components())
        if (auto* view = dynamic_cast<IGameViewModel*>(c.get()))
            return view;
    Log::Errorf("{} has no game view", prefab);
    // Takes the useless tree out again, so a failed attempt leaves nothing under the screen.
    placed.Destroy();
    return nullptr;
}

// Also serves as the restart: the level end's next-level callback and OnChapterChanged call it
// with false, which leaves `saved` empty and so begins a fresh level on the existing view.
void GameScreenViewModel::StartGame(bool checkOldData) {
    Breadcrumb("GameScreenViewModel StartGame");
    // A level started while the last one's end is still on its way (or on screen) replaces it.
    _levelEnd.Stop();
    for (const auto& child : GetNode().Children())
        if (child->GetComponent<LevelEndViewModel>())
            child->Destroy();
    _levelEnding = false;
    // Drops a quest popup still waiting from the previous level; OnGameTransitionInComplete queues
    // it again for this one.
    _heldDailyQuest.Reset();
    // Data holds the game type at 0, the mode at 1 and a daily puzzle marker at 2. A missing type
    // means word search.
    gameType = DataAt<GameType>(Data, 0).value_or(GameType::WORD_SEARCH);
    std::string saved;
    GameMode mode = GameMode::TOTAL;
    IGameViewModel::GameEndCallback onEnd;
    if (gameType == GameType::WORD_STACK) {
        if (!gameViewModel)
            gameViewModel = CreateGameView("WordStackGamePrefab");
        if (checkOldData)
            saved = StoredText(KeyConstants::WORD_STACK_GAME_PLAY).value_or("");
        onEnd = [this](GameStatus s, BaseGamePlayModel* m) { OnWordStackGameEndEvent(s, m); };
    } else {
        if (!gameViewModel) {
            // The subscription below is made together with the view, not per level; otherwise a
            // second level on the same board would count its words twice.
            gameViewModel = CreateGameView("WordSearchGamePrefab");
            // Words found on the board count for the daily quest.
            if (auto* ws = dynamic_cast<WordSearchGameViewModel*>(gameViewModel); ws && ws->Board())
                _boardReleased = ws->Board()->OnFingerReleasedEvent.Subscribe(
                    [](const std::string& word, ConnectActionStatus status,
                       const std::vector<BoardTileModel*>&) {
                        DailyQuestManager::Get().OnFingerReleased(word, status);
                        if (status == ConnectActionStatus::CORRECT_WORD)
                            StatisticsManager::Get().OnWordFound(word);
                    });
        }
        // The daily puzzle has its own start and end callback, so it leaves before the stored
        // normal game is read.
        if (DataAt<DailyPuzzlePlay>(Data, 2)) {
            StartDailyPuzzle();
            return;
        }
        // Home's plain play button sends one entry, {WORD_SEARCH}, so the mode stays TOTAL. The
        // challenge button sends two, {WORD_SEARCH, TIME_CHALLENGE}, and the second is used. With
        // no data, or no mode at 1, it is NORMAL.
        if (Data.size() != 1)
            mode = DataAt<GameMode>(Data, 1).value_or(GameMode::NORMAL);
        if (checkOldData)
            saved = StoredText(KeyConstants::NORMAL_GAME_PLAY).value_or("");
        onEnd = [this](GameStatus s, BaseGamePlayModel* m) { OnWordSearchGameEndEvent(s, m); };
    }
    // Catches a failed CreateGameView for both game types, before the view is first used.
    if (!gameViewModel) {
        OnLevelCannotStart("no game view");
        return;
    }
    // An empty `saved` means there is no game to resume. The callbacks capture this screen, which
    // owns the node the view sits under.
    gameViewModel->StartLevel(saved, *this, mode, std::move(onEnd), DictionaryManager::Instance,
                              [this](ConnectActionStatus s, const std::string& w) { OnFoundWord(s, w); });
    TopBarViewModel::Get().SetTitle(gameViewModel->GetGameTitle(),
                                    gameType == GameType::WORD_STACK && saved.empty(),
                                    gameViewModel->GetGameSubtitle());
    ToggleBlockInput(false);
    if (DailyQuestManager::Get().GenerateNewDailyQuest()) {
        TutorialManager::Get().OnNewDailyQuestStart();
    }
    // The banner stays up between levels, so it is requested only when none is showing.
    if (AccountManager::Get().IsBannerAdsUnlocked() && !MyAdsManager::Get().IsBannerShowing())
        MyAdsManager::Get().ShowBanner();
}

void GameScreenViewModel::StartDailyPuzzle() {
    // The cast gives null both for a missing view and for one of another kind; either way the
    // player is sent home with the daily popup.
    auto* view = dynamic_cast<WordSearchGameViewModel*>(gameViewModel);
    DailyPuzzleManager& puzzles = DailyPuzzleManager::Get();
    if (!view || !puzzles.CanPlayToday()) {
        Log::Warning("The daily puzzle cannot be played now; back home");
        ScreenManager::Get().MoveToScreen(ScreenType::SCREEN_HOME);
        PopupManager::Get().OpenPopup(PopupType::POPUP_DAILY_PUZZLE);
        return;
    }
    const std::int64_t today = puzzles.Today();
    // The seed is worked out from today's number alone, with no saved game passed in, so a start
    // on the same day uses the same seed.
    view->StartDailyLevel(
        PuzzleGeneratorManager::Get().GenerateDailyPuzzle(DailyPuzzleManager::SeedOf(today)), *this,
        [this](GameStatus s, BaseGamePlayModel*) { OnDailyPuzzleEnd(s); });
    TopBarViewModel::Get().SetTitle(GetLocalizedValue("Daily_Title"), false, view->GetGameSubtitle());
    ToggleBlockInput(false);
}

void GameScreenViewModel::OnDailyPuzzleEnd(GameStatus status) {
    _levelEnding = true;
    StatisticsManager::Get().MarkDayPlayed();
    std::vector<RewardItemModel> rewards;
    // Only a win asks for rewards. Any other status, or a win for which the manager returns none,
    // goes on with an empty list.
    if (status == GameStatus::WIN)
        rewards = DailyPuzzleManager::Get().OnPuzzleSolved().value_or(std::vector<RewardItemModel>{});
    _levelEnd = GetNode().StartRoutine(BackHomeAfterDailyPuzzle(std::move(rewards)));
}

// Takes the rewards by value because they must live in the routine across its waits, after
// OnDailyPuzzleEnd has returned.
Routine GameScreenViewModel::BackHomeAfterDailyPuzzle(std::vector<RewardItemModel> rewards) {
    co_await Seconds{DAILY_PUZZLE_END_DELAY};
    TopBarViewModel::Get().SetTitle("", false);
    if (gameViewModel) {
        const RoutineHandle exit = gameViewModel->TransitionOut();
        while (exit.IsRunning())
            co_await NextFrame();
    }
    ScreenManager::Get().MoveToScreen(ScreenType::SCREEN_HOME);
    PopupManager::Get().OpenPopup(PopupType::POPUP_DAILY_PUZZLE, {std::move(rewards)});
}

void GameScreenViewModel::ToggleBlockInput(bool show) {
    if (blockInputBackground)
        blockInputBackground->SetActive(show);
}

bool GameScreenViewModel::IsBlockingInput() const {
    return blockInputBackground && blockInputBackground->ActiveSelf();
}

void GameScreenViewModel::OnGameTransitionInComplete() {
    if (gameViewModel) {
        // The view's tutorial hooks, offered once for the life of the view.
        if (_tutorialOperations.Size() == 0)
            TutorialGameViewOperations::Register(*TutorialManager::Instance, *gameViewModel,
                                                 _tutorialOperations);
        TutorialManager::Get().OnEnterGame(gameViewModel->GetGameMode(), gameType);
    }
    // Never over a tutorial: the quest surfaces once the tutorial is done.
    TutorialManager::RunWhenNoTutorial(_heldDailyQuest, [this] { SurfaceDailyQuestIfDue(); });
}

// May run long after it was queued, when a tutorial finishes, so it checks afresh that the screen
// is still shown, the level is still in play and no screen change is under way.
void GameScreenViewModel::SurfaceDailyQuestIfDue() {
    if (!GetNode().ActiveInHierarchy() || _levelEnding || (ScreenManager::Get().IsSwitching()))
        return;
    if (DailyQuestManager::Get().ShouldAutoSurfaceDailyQuest() &&
        PopupRegistered(PopupType::POPUP_DAILY_QUEST) && PopupManager::Instance)
        PopupManager::Get().OpenPopup(PopupType::POPUP_DAILY_QUEST);
}

// ---------------------------------------------------------------- level end

void GameScreenViewModel::OnWordSearchGameEndEvent(GameStatus status, BaseGamePlayModel* model) {
    if (!model)
        return;
    _levelEnding = true;
    // Copied out of the model before anything moves on; OnGameEnd gets a pointer to this local,
    // valid only during the call.
    const FinishedLevel finished{model->gameMode(), model->IsTimeBased(), model->GetTimeLeftSeconds()};
    // The title names the level just played: read before LevelUp moves the player on.
    _endedTitle = gameViewModel ? gameViewModel->GetGameTitle() : std::string();
    _endedTheme = model->Theme();
    AccountManager::Get().GameEvents().OnGameEnd(status, &finished, GameType::WORD_SEARCH);
    std::optional<RewardList> rewards = AccountManager::Get().LevelUp(model->gameMode());
    // Paid and saved now; the top bar shows them when their icons land on the level end.
    _endHolds = rewards ? RewardHolds::HoldAll(*rewards) : std::vector<HeldReward>{};
    // The routine receives the mode as a value, so it does not need the model while it waits.
    _levelEnd = GetNode().StartRoutine(
        ShowLevelEndScreen(status, std::move(rewards), GameType::WORD_SEARCH, model->gameMode()));
    AnalyticManager::Get().TrackGameTypeComplete(AccountManager::Get().Level(), gameType);
}

void GameScreenViewModel::OnWordStackGameEndEvent(GameStatus status, BaseGamePlayModel*) {
    _levelEnding = true;
    // Clears what an earlier word-search level may have left, as ShowLevelEndScreen passes both
    // strings on whatever the game type.
    _endedTitle.clear();
    _endedTheme.clear();
    AccountManager::Get().GameEvents().OnGameEnd(status, nullptr, GameType::WORD_STACK);
    std::optional<RewardList> rewards = AccountManager::Get().WordStackLevelUp();
    // Paid and saved now; the top bar shows them when their icons land on the level end.
    _endHolds = rewards ? RewardHolds::HoldAll(*rewards) : std::vector<HeldReward>{};
    _levelEnd = GetNode().StartRoutine(
        ShowLevelEndScreen(status, std::move(rewards), GameType::WORD_STACK, GameMode::TOTAL));
    AnalyticManager::Get().TrackGameTypeComplete(AccountManager::Get().WordStackLevel(), gameType);
}

// The order is: the word-stack pause, an empty title, the view's way out, the wait for flying
// tokens, and then the level end. StartGame can stop it at any of the waits.
Routine GameScreenViewModel::ShowLevelEndScreen(GameStatus status, std::optional<RewardList> rewards,
                                                GameType type, GameMode mode) {
    if (type == GameType::WORD_STACK)
        co_await Seconds{WORD_STACK_END_DELAY};
    TopBarViewModel::Get().SetTitle("", false);
    if (gameViewModel) {
        // A plain wait per frame: GCC 12 may destroy a co_await temporary that owns a capture twice.
        const RoutineHandle exit = gameViewModel->TransitionOut();
        while (exit.IsRunning())
            co_await NextFrame();
    }
    // A reward still flying (the butterfly chest of the last word) lands before the level end covers it.
    for (float waited = 0; RewardTokensInFlight() && waited < MAX_TOKEN_WAIT; waited += Engine::FRAME_STEP)
        co_await NextFrame();
    if (auto* view = MyAssetManager::Get().LoadUnder<LevelEndViewModel>("LevelEndScreenPrefab", GetNode())) {
        view->startNextLevel = [this] { StartGame(false); };
        view->SetLevelTheme(_endedTitle, _endedTheme);
        // The exchange hands the holds to the level end and leaves _endHolds empty, so the screen
        // no longer keeps these rewards off the top bar. Callback, theme and holds are all set
        // before Init runs.
        view->HoldRewards(std::exchange(_endHolds, {}));
        view->Init(status, std::move(rewards), type, mode);
    }
}

// ---------------------------------------------------------------- found words and bonus words

void GameScreenViewModel::OnFoundWord(ConnectActionStatus status, const std::string& word) {
    switch (status) {
        case ConnectActionStatus::CORRECT_WORD:
            DailyQuestManager::Get().OnFoundWordStackWord();
            StatisticsManager::Get().OnWordFound(word);
            // The first word-stack tutorial asks for a word: spelling one ends its step.
            if (TutorialManager::Get().IsThisTutorialActive("TutorialFirstEnterWordStackGame"))
                TutorialManager::Get().CompleteTutorialStep();
            break;
        case ConnectActionStatus::CORRECT_BONUS_WORD:
            StatisticsManager::Get().OnBonusWord(word);
            OnAddBonusWord();
            // The animation needs a text to start from and a top bar to play on. Without either it
            // is skipped, but the word has already been counted.
            if (Text* from = gameViewModel ? gameViewModel->GetConnectWordTextUI() : nullptr;
                from && TopBarViewModel::Instance)
                TopBarViewModel::Get().ShowBonusWordAnim(Upper(word), *from);
            break;
        case ConnectActionStatus::ALREADY_FOUND_BONUS_WORD:
            TopBarViewModel::Get().ShowBonusWordDuplicateAnim();
            break;
        default:
            break;
    }
}

void GameScreenViewModel::OnAddBonusWord() {
    const auto paid = AccountManager::Get().UpdateBonusWordCount(1);
    // No value means this word did not bring a payout, so there is nothing to show.
    if (!paid)
        return;
    // Paid and saved now; the top bar shows it when the jar's icon lands (or the popup is gone).
    auto hold = std::make_shared<HeldReward>(paid->RewardType, paid->RewardQuantity);
    if (PopupRegistered(PopupType::POPUP_BONUS_WORD))
        PopupManager::Get().OpenPopup(PopupType::POPUP_BONUS_WORD, {*paid, true, std::move(hold)});
}

std::optional<std::vector<std::string>> GameScreenViewModel::GetBonusWordList() {
    // No view gives nullopt, which a caller can tell apart from a view with an empty list.
    return gameViewModel ? gameViewModel->GetBonusWordList() : std::nullopt;
}

void GameScreenViewModel::Save() {
    if (gameViewModel)
        gameViewModel->Save();
}

// Charges for a boost that has already worked: an owned one first, coins only when none is left.
// With 2 shuffles the count drops to 1 and coins stay untouched; with 0, the coin price is taken.
void GameScreenViewModel::OnUseBoostSuccess(CommodityType boost) {
    // Hint is the default context, so any boost other than clear and shuffle is booked under it.
    std::string_view context = KeyConstants::CONTEXT_USE_HINT;
    if (boost == CommodityType::BOOST_CLEAR)
        context = KeyConstants::CONTEXT_USE_CLEAR;
    else if (boost == CommodityType::BOOST_SHUFFLE)
        context = KeyConstants::CONTEXT_USE_SHUFFLE;
    if (InventoryManager::Get().GetQuantity(boost) >= 1) {
        InventoryManager::Get().AdjustCommodity(boost, -1, context);
        return;
    }
    const auto& prices = CurrentConfig().BOOST_COST_GOLD;
    const auto it = prices.find(boost);
    if (it == prices.end()) {
        Log::Errorf("No coin price for {}", EnumName(boost));
        return;
    }
    InventoryManager::Get().AdjustCommodity(CommodityType::COIN, -it->second, context);
}

// ---------------------------------------------------------------- what the game view asks

Node* GameScreenViewModel::GetTopBarAnchor(CommodityType type) {
    // Reads Instance directly so that a missing top bar gives null. Only energy and coins have an
    // anchor; callers must handle null for other types.
    const TopBarViewModel* bar = TopBarViewModel::Instance;
    if (!bar)
        return nullptr;
    if (type == CommodityType::ENERGY && bar->energyBarViewModel)
        return &bar->energyBarViewModel->GetNode();
    if (type == CommodityType::COIN && bar->GoldViewModel)
        return &bar->GoldViewModel->GetNode();
    return nullptr;
}

std::string GameScreenViewModel::GetLocalizedValue(std::string_view key) {
    return LocalizationManager::Get().GetLocalizedValue(key);
}

bool GameScreenViewModel::IsPopupOpen() {
    return PopupManager::Get().HasOpeningPopup();
}

// Looks at direct children only, which is where ShowRewardToken loads its tokens. Destroyed ones
// are skipped, as they can still be in the list.
bool GameScreenViewModel::RewardTokensInFlight() const {
    for (const auto& child : GetNode().Children())
        if (!child->IsDestroyed() && child->GetComponent<CommodityRewardViewModel>())
            return true;
    return false;
}

void GameScreenViewModel::ShowRewardToken(const RewardItemModel& reward, Vec2 from, float scale,
                                          float flyDelay, Node* target, HeldReward hold) {
    auto* token =
        MyAssetManager::Get().LoadUnder<CommodityRewardViewModel>("CommodityRewardPrefab", GetNode());
    if (!token)
        return;
    Node& node = token->GetNode();
    // Over the board and its panels; it goes with this screen.
    node.overrideSorting = true;
    node.sortOrder = REWARD_TOKEN_SORT_ORDER;
    // Both anchors sit on one point, so the token keeps its size whatever the parent's. They are
    // set before the position, since moving anchors later could shift it.
    node.rect.anchorMin = node.rect.anchorMax = {0.5f, 0.5f};
    node.SetWorldPosition(from);
    token->Init(reward, {scale, scale}, false, 0, {0, 0});
    token->Hold(std::move(hold));
    // Without a target the token heads for the coin bar, whatever the reward type. If that is
    // missing too, it flies straight to height 0: from {300, 800} to {300, 0}.
    if (!target)
        target = GetTopBarAnchor(CommodityType::COIN);
    if (target)
        token->FlyToTarget(*target, flyDelay);
    else
        token->FlyToPosition({from.x, 0}, flyDelay);
}

// Reached from StartGame when there is no view, and open to the game view through the host
// interface. The player gets a toast, because the return home would otherwise come without
// explanation.
void GameScreenViewModel::OnLevelCannotStart(const std::string& reason) {
    Log::Errorf("The game screen cannot start a level ({}); back home", reason);
    NotificationManager::Get().ShowToastNotification(NotificationToastType::COMING_SOON,
                                                     GetLocalizedValue("LevelUnavailableTitle"),
                                                     GetLocalizedValue("LevelUnavailableDescription"));
    ScreenManager::Get().MoveToScreen(ScreenType::SCREEN_HOME);
}
