// Word-stack game view: starting and restoring a level, boosts, saving and the win.
#include "wordstack/views/WordStackGameViewModel.h"

#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "foundation/KeyConstants.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "profile/AccountManager.h"
#include "shell/LocalizationManager.h"
#include "shell/ScreenManager.h"
#include "shell/boosts/BoostPanelShellHost.h"
#include "shell/popups/NotificationManager.h"
#include "wordsearch/views/BoostItemViewModel.h"
#include "wordsearch/views/BoostPanelViewModel.h"
#include "wordstack/WSChapterManager.h"
#include "wordstack/views/WSConnectingWordViewModel.h"
#include "wordstack/views/WSLetterBoardViewModel.h"
#include "wordstack/views/WSMainWordPanelViewModel.h"

namespace {
// Runs a level by joining the rules in WordStackGameManager to the board, the word panel, the
// connecting word and the boosts. The first StartLevel reads the save and picks the level; the
// second builds the manager and initialises the views. Changes travel from the manager through
// OnLetterBoardChange to the board, which reports selections, its finished entrance and the win
// back here. The entrance runs from board to boost panel to host. Save stores the running game,
// and a win empties that store.
std::string Localized(const char* key) {
    return LocalizationManager::Get().GetLocalizedValue(key);
}
}  // namespace

// The handler captures this view, so the subscription is dropped before the members go.
WordStackGameViewModel::~WordStackGameViewModel() {
    _selection.Reset();
}

void WordStackGameViewModel::Awake() {
    Node& n = GetNode();
    if (Node* b = n.Find("LetterBoard"))
        _letterBoardViewModel = b->GetComponent<WSLetterBoardViewModel>();
    if (Node* p = n.Find("WordPanel"))
        _mainWordPanelViewModel = p->GetComponent<WSMainWordPanelViewModel>();
    if (Node* c = n.Find("ConnectingWord"))
        _connectingWordViewModel = c->GetComponent<WSConnectingWordViewModel>();
    if (Node* t = n.Find("ThemeTitle"))
        _title = t->GetComponent<Text>();
    if (Node* b = n.Find("BoostPanel"))
        _boostViewModel = b->GetComponent<BoostPanelViewModel>();
    // The boost panel signals the end of its entrance through this event;
    // OnLetterBoardTransitionInComplete passes no callback of its own.
    if (_boostViewModel)
        _boostEntrance = _boostViewModel->OnBoostViewTransitionInComplete.Subscribe(
            [this] { OnBoostViewTransitionInComplete(); });
    // Missing parts are logged and the level still runs, as the later methods check each of them.
    // The title is optional and not mentioned.
    if (!_letterBoardViewModel || !_mainWordPanelViewModel || !_connectingWordViewModel || !_boostViewModel)
        Log::Error("WordStackGamePrefab lacks its LetterBoard, WordPanel, ConnectingWord or BoostPanel");
    if (_connectingWordViewModel && _letterBoardViewModel)
        _connectingWordViewModel->Bind(*_letterBoardViewModel);
}

// Subscribed while enabled and dropped in OnDisable, so a disabled view reports no words. Awake
// has to find the board first.
void WordStackGameViewModel::OnEnable() {
    if (_letterBoardViewModel)
        _selection = _letterBoardViewModel->OnUpdateSelectedLetters.Subscribe(
            [this](const std::string& letters, ConnectActionStatus status, const std::string& word) {
                OnUpdateSelectedLetters(letters, status, word);
            });
}

void WordStackGameViewModel::OnDisable() {
    _selection.Reset();
}

// ---------------------------------------------------------------- starting

void WordStackGameViewModel::StartLevel(const std::string& oldData, IGameScreenHost& host, GameMode,
                                        GameEndCallback gameEnd, const IWordValidator* wordValidator,
                                        FoundWordCallback foundWord) {
    // The host is kept by address and has to outlive its use here. The game mode has no name in
    // the signature because it changes nothing.
    gameScreenViewModel = &host;
    onGameEnd = std::move(gameEnd);
    onFoundWord = std::move(foundWord);
    _wordValidator = wordValidator;
    std::optional<WSLevelProgressDataModel> saved;
    // An empty text means that there is no save, which is also what OnLevelWin leaves behind.
    // Unreadable text is logged and then treated the same way.
    if (!oldData.empty()) {
        std::string error;
        saved = WSLevelProgressDataModel::Parse(oldData, &error);
        if (!saved)
            Log::Errorf("Word Stack: the saved level is unreadable ({}); the level starts fresh", error);
    }
    // The account decides which level is played; the save can only add progress to it.
    const int number = AccountManager::Get().WordStackLevel();
    std::optional<WSLevelModel> level = WSChapterManager::Get().GetLevel(number);
    if (!level) {
        // Past the last chapter: the coming-soon notice, and back home.
        Log::Errorf("Word Stack: there is no level {}", number);
        ShowComingSoon();
        ScreenManager::Get().MoveToScreen(ScreenType::SCREEN_HOME);
        return;
    }
    // A save from another level would put the wrong letters and found words on this board, so it
    // counts only if the ids agree.
    if (saved && saved->Id != level->Id) {
        Log::Infof("Word Stack: the saved level {} is not level {}; it starts fresh", saved->Id, level->Id);
        saved.reset();
    }
    // The pointer leads into a local variable, so the progress is valid only until this call
    // returns.
    StartLevel(*level, saved ? &*saved : nullptr, wordValidator);
}

// Works without the first overload: no host is set then, and each use of the host below allows for
// that.
void WordStackGameViewModel::StartLevel(const WSLevelModel& levelModel,
                                        const WSLevelProgressDataModel* oldProgress,
                                        const IWordValidator* wordValidator) {
    // Kept as a copy, since GetGameTitle and CheatWinLevel read the level long after this call.
    _levelModel = levelModel;
    _wordValidator = wordValidator;
    Log::Info("Word Stack - level " + levelModel.Id);
    // The old game goes before the new one is built, so two managers never exist side by side with
    // callbacks into this view.
    _wordStackGameManager.reset();
    _wordStackGameManager = std::make_unique<WordStackGameManager>(
        levelModel,
        [this](std::vector<WSPuzzleActionModel> actions) { OnLetterBoardChange(std::move(actions)); },
        oldProgress, wordValidator);
    WordStackGameManager& game = *_wordStackGameManager;
    // A board on which nothing can be spelled (a damaged save, a board built short) is shuffled at once; one
    // that cannot even be shuffled starts the level afresh.
    if (oldProgress && game.State() == WordStackGameManager::GameState::IN_PROGRESS &&
        !game.GetRemainWords().empty() && game.LetterBoardManager().IsOutOfMove()) {
        WSLetterBoardManager& board = game.LetterBoardManager();
        // Shuffles the board's data directly, before the board view is initialised, so the player
        // sees the shuffled letters from the start and no shuffle animation.
        if (!board.Shuffle(game.GetRemainWords())) {
            Log::Error("Word Stack: the saved board of " + levelModel.Id +
                       " cannot be played; it starts fresh");
            // With no progress passed, the inner call cannot enter this branch again, so the
            // restart happens at most once. It replaces the manager, leaving game and board
            // dangling, and wires the views itself; hence the return straight after it.
            StartLevel(levelModel, nullptr, wordValidator);
            return;
        }
    }
    if (_title)
        _title->SetText(levelModel.Title);
    for (Component* part : {static_cast<Component*>(_mainWordPanelViewModel),
                            static_cast<Component*>(_connectingWordViewModel)})
        if (part) {
            // A fade left over from TransitionOut would go on pulling the part towards invisible
            // while this one brings it back.
            Tweens::Kill(part->GetNode());
            Tweens::Fade(part->GetNode(), 1, PARTS_FADE_SECONDS);
        }
    // Words found by the player show as revealed, words opened by the clear boost as highlighted.
    if (_mainWordPanelViewModel)
        _mainWordPanelViewModel->Init(
            levelModel.WordList, game.FoundWords(),
            game.LetterBoardManager().GetHintedWordByBoost(CommodityType::BOOST_CLEAR));
    // The last argument tells the board whether the level is being restored. Here, too, the board
    // gets the win callback, so the win is announced when the board reports it and not when the
    // manager reaches it.
    if (_letterBoardViewModel)
        _letterBoardViewModel->Init(
            this, game, _mainWordPanelViewModel, [this] { OnLevelWin(); },
            [this] { OnLetterBoardTransitionInComplete(); }, oldProgress != nullptr);
    // The screen that hosts the game serves the boost panel (toasts, advertisements, reward tokens); without
    // one, the shell's own boost host does.
    if (_boostViewModel) {
        IBoostPanelHost* boostHost = gameScreenViewModel ? gameScreenViewModel->GetBoostPanelHost() : nullptr;
        if (!boostHost) {
            // Made on first need and kept as a member, so later levels use the same one.
            if (!_boostPanelHost)
                _boostPanelHost = std::make_unique<BoostPanelShellHost>();
            boostHost = _boostPanelHost.get();
        }
        _boostViewModel->Init(this, boostHost);
    }
    // Played after the entrance: the win a restored level still owes, or the shuffle of a stuck new board.
    if (!game.ReportRestoredWin() && !game.GetRemainWords().empty() &&
        game.LetterBoardManager().IsOutOfMove())
        game.Shuffle();
}

void WordStackGameViewModel::ShowComingSoon() {
    NotificationManager::Get().ShowToastNotification(
        NotificationToastType::COMING_SOON, Localized("ComingSoonTitle"), Localized("ComingSoonDescription"));
}

// Receives the manager's changes as a list of actions for the board view to play. Without that
// view they are dropped.
void WordStackGameViewModel::OnLetterBoardChange(std::vector<WSPuzzleActionModel> actions) {
    if (_letterBoardViewModel)
        _letterBoardViewModel->OnLetterBoardChange(std::move(actions));
}

// The boost panel waits for the board, so the two entrances do not overlap.
void WordStackGameViewModel::OnLetterBoardTransitionInComplete() {
    // The boost panel comes in next; without one the entrance is over now.
    if (_boostViewModel)
        _boostViewModel->TransitionIn(nullptr);
    else
        OnBoostViewTransitionInComplete();
}

// The end of the whole entrance, reached through the boost panel's event or directly when there is
// no such panel.
void WordStackGameViewModel::OnBoostViewTransitionInComplete() {
    if (gameScreenViewModel)
        gameScreenViewModel->OnGameTransitionInComplete();
}

// ---------------------------------------------------------------- play

void WordStackGameViewModel::OnUpdateSelectedLetters(const std::string&, ConnectActionStatus status,
                                                     const std::string& word) {
    // Failed swipes stop here. Words already found still go through, so the callback has to look
    // at the status before it counts a word as new.
    if (status == ConnectActionStatus::WRONG_WORD || status == ConnectActionStatus::NOTHING)
        return;
    if (onFoundWord)
        onFoundWord(status, word);
}

void WordStackGameViewModel::OnLevelWin() {
    if (_mainWordPanelViewModel)
        _mainWordPanelViewModel->CelebrateWin();
    // Emptied before the end is announced: a callback that starts the next level or leaves the
    // screen must not find the finished game still stored.
    Services::Get().Store().SetString(KeyConstants::WORD_STACK_GAME_PLAY, "");
    if (onGameEnd)
        onGameEnd(GameStatus::WIN, nullptr);
}

// A button that is missing or hidden gives no position, so callers have to be ready for an empty
// result.
std::optional<Vec2> WordStackGameViewModel::GetBoostButtonPosition(CommodityType type) const {
    BoostItemViewModel* button = _boostViewModel ? _boostViewModel->GetBoostViewMode(type) : nullptr;
    if (!button || !button->GetNode().ActiveInHierarchy())
        return std::nullopt;
    return button->GetNode().WorldCenter();
}

// Without a host there are no popups to ask about, and input stays open.
bool WordStackGameViewModel::IsInputBlocked() const {
    return gameScreenViewModel && gameScreenViewModel->IsPopupOpen();
}

// The host hears of the boost only on success, so a failed attempt has no effect there. Before a
// level has started the answer is CANT_FIND_WORD.
UseBoostErrorCode WordStackGameViewModel::UseHintBoost() {
    if (!_wordStackGameManager)
        return UseBoostErrorCode::CANT_FIND_WORD;
    const UseBoostErrorCode result = _wordStackGameManager->UseHintBoost();
    if (result == UseBoostErrorCode::SUCCESS && gameScreenViewModel)
        gameScreenViewModel->OnUseBoostSuccess(CommodityType::BOOST_HINT);
    return result;
}

UseBoostErrorCode WordStackGameViewModel::UseClearBoost() {
    if (!_wordStackGameManager)
        return UseBoostErrorCode::CANT_FIND_WORD;
    const UseBoostErrorCode result = _wordStackGameManager->UseClearBoost();
    if (result == UseBoostErrorCode::SUCCESS && gameScreenViewModel)
        gameScreenViewModel->OnUseBoostSuccess(CommodityType::BOOST_CLEAR);
    return result;
}

// A missing game and a board that cannot be shuffled give the same code. The first test has to
// stand first, as the second uses the manager.
UseBoostErrorCode WordStackGameViewModel::UseShuffleBoost() {
    if (!_wordStackGameManager || !_wordStackGameManager->Shuffle())
        return UseBoostErrorCode::CANT_SHUFFLE;
    if (gameScreenViewModel)
        gameScreenViewModel->OnUseBoostSuccess(CommodityType::BOOST_SHUFFLE);
    return UseBoostErrorCode::SUCCESS;
}

// ---------------------------------------------------------------- the rest of the contract

RoutineHandle WordStackGameViewModel::TransitionOut() {
    // Returns at once with a handle on which the caller can wait for the end.
    return GetNode().StartRoutine(TransitionOutRoutine());
}

// The parts start to leave together, not one after another.
Routine WordStackGameViewModel::TransitionOutRoutine() {
    if (_letterBoardViewModel)
        _letterBoardViewModel->TransitionOut();
    if (_mainWordPanelViewModel)
        _mainWordPanelViewModel->TransitionOut();
    if (_boostViewModel)
        _boostViewModel->TransitionOut();
    // The panel's card and the label go with their contents.
    for (Component* part : {static_cast<Component*>(_mainWordPanelViewModel),
                            static_cast<Component*>(_connectingWordViewModel)})
        if (part)
            Tweens::Fade(part->GetNode(), 0, PARTS_FADE_SECONDS);
    // A fixed wait that does not ask the tweens, so it has to cover the longest fade: tiles take
    // 0.5 seconds and word slots 0.3.
    co_await Seconds{TRANSITION_OUT_SECONDS};
}

// With no level started nothing is written, so an existing save is left as it was.
void WordStackGameViewModel::Save() {
    if (!_wordStackGameManager)
        return;
    const std::string text = _wordStackGameManager->Save();
    Log::Info("Word Stack Save: " + text);
    Services::Get().Store().SetString(KeyConstants::WORD_STACK_GAME_PLAY, text);
}

std::string WordStackGameViewModel::GetGameTitle() {
    return _levelModel ? _levelModel->Title : std::string();
}

Text* WordStackGameViewModel::GetConnectWordTextUI() {
    return _connectingWordViewModel ? _connectingWordViewModel->WordText() : nullptr;
}

// No value means that no game is running; an empty list means that there are no bonus words.
std::optional<std::vector<std::string>> WordStackGameViewModel::GetBonusWordList() {
    if (!_wordStackGameManager)
        return std::nullopt;
    return _wordStackGameManager->BonusWords();
}

WSLayoutDataModel WordStackGameViewModel::SaveCurrentLayout() const {
    return _wordStackGameManager ? _wordStackGameManager->SaveCurrentLayout() : WSLayoutDataModel{};
}

// Looking the word up does not play it, as the tutorial's use of the same call shows; ValidateWord
// with the word and its cells does.
void WordStackGameViewModel::CheatSolveOneWord() {
    if (!_wordStackGameManager)
        return;
    if (auto found = _wordStackGameManager->LetterBoardManager().CheatSolveOneWord())
        _wordStackGameManager->ValidateWord(found->Word, found->Positions);
}

void WordStackGameViewModel::CheatWinLevel() {
    if (!_wordStackGameManager)
        return;
    // Each pass plays a word or shuffles, and the guard ends the loop even if the state never
    // changes. Five words allow six passes, which leaves room for one shuffle.
    for (std::size_t guard = 0;
         guard <= _levelModel->WordList.size() &&
         _wordStackGameManager->State() == WordStackGameManager::GameState::IN_PROGRESS;
         ++guard) {
        auto found = _wordStackGameManager->LetterBoardManager().CheatSolveOneWord();
        // Shuffles only when no word was found. If that works, the next pass looks again; if not,
        // the level stays unfinished.
        if (!found && !_wordStackGameManager->Shuffle())
            return;
        if (found)
            _wordStackGameManager->ValidateWord(found->Word, found->Positions);
    }
}

// Logs and changes nothing, as this game has no losing state to enter.
void WordStackGameViewModel::CheatLooseLevel() {
    Log::Error("Word Stack can't lose!");
}

// Marks a word that can be played now and returns it without playing it. An empty string means
// that there is no game, no board or no such word, and then nothing is marked.
std::string WordStackGameViewModel::OnFirstTutorialStep1Start() {
    if (!_wordStackGameManager || !_letterBoardViewModel)
        return {};
    auto info = _wordStackGameManager->LetterBoardManager().CheatSolveOneWord();
    if (!info)
        return {};
    _letterBoardViewModel->HighlightTutorialWord(*info);
    return info->Word;
}
