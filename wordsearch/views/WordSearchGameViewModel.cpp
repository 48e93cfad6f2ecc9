// The word-search game view: the level's start (new, restored or refused), its frame, its end and exit.
#include "wordsearch/views/WordSearchGameViewModel.h"

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Prefab.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "features/analytics/AnalyticManager.h"
#include "foundation/Json.h"
#include "foundation/KeyConstants.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "profile/AccountManager.h"
#include "profile/InventoryManager.h"
#include "profile/NewPlayerInventory.h"
#include "profile/StoredRecord.h"
#include "wordsearch/BaseGamePlayModel.h"
#include "wordsearch/GamePlayDataModel.h"
#include "wordsearch/GamePlayLoader.h"
#include "wordsearch/PuzzleGeneratorManager.h"
#include "wordsearch/TallScreenFit.h"
#include "wordsearch/WordSearchBot.h"
#include "wordsearch/views/BoostItemViewModel.h"
#include "wordsearch/views/BoostPanelViewModel.h"
#include "wordsearch/views/ButterflyProgressBarViewModel.h"
#include "wordsearch/views/ConnectingWordViewModel.h"
#include "wordsearch/views/MainWordsViewModel.h"
#include "wordsearch/views/TimerViewModel.h"

namespace {
// Runs one word-search level from start to exit. StartLevel obtains a model, restored or
// generated, takes the energy, and binds the board, word list, boost panel, timer and butterfly
// bar to it. Update then drives the clock and the board until the model reports a win or a loss.
// The running model sits in _model; at the end it moves to _endedModel, because the views still
// show it until the next level has been bound. Most entry points therefore check both for a model
// and for levelEnded.
template <class T>
T* ComponentUnder(Node& root, const char* name) {
    Node* n = root.Find(name);
    return n ? n->GetComponent<T>() : nullptr;
}

AnalyticsLevelInfo LevelInfo(const BaseGamePlayModel& model) {
    return {model.gameMode(), model.boardSize().width, model.GetMaxWordCount()};
}

// A localised pattern with the level as {0}; a broken pattern shows as it is rather than throwing.
std::string FormatLevel(const std::string& pattern, int level) {
    try {
        return fmt::format(fmt::runtime(pattern), level);
    } catch (const fmt::format_error&) {
        return pattern;
    }
}
}  // namespace

void WordSearchGameViewModel::Awake() {
    Node& n = GetNode();
    _board = ComponentUnder<BoardViewModel>(n, "Board");
    _words = ComponentUnder<MainWordsViewModel>(n, "Words");
    _connectingWord = ComponentUnder<ConnectingWordViewModel>(n, "ConnectingWord");
    if (!_board || !_words || !_connectingWord)
        Log::Error("WordSearchGamePrefab lacks its Board, Words or ConnectingWord");
    if (_board)
        _board->manualUpdate = true;  // this view drives it, and stops it while a popup is open
    _boostPanel = ComponentUnder<BoostPanelViewModel>(n, "BoostPanel");
    if (!_boostPanel)
        Log::Error("WordSearchGamePrefab lacks its BoostPanel");
    if (_board) {
        _boardPos = _board->GetNode().rect.anchoredPosition;
        _boardScale = _board->GetNode().rect.scale.x;
    }
    if (_words)
        _wordsPos = _words->GetNode().rect.anchoredPosition;
    if (_connectingWord)
        _connectingPos = _connectingWord->GetNode().rect.anchoredPosition;
    FitToHeight();
}

void WordSearchGameViewModel::FitToHeight() {
    const Vec2 size = GetNode().RectSize();
    _fittedLayout = Scene::Get().LayoutVersion();
    _fittedSize = size;
    const TallScreenFit fit = TallScreenFit::For(size.y, size.x, _boardScale);
    // The prefab counts y down from the top.
    if (_board) {
        _board->GetNode().rect.anchoredPosition = {_boardPos.x, _boardPos.y + fit.boardShift};
        _board->GetNode().rect.scale = {fit.boardScale, fit.boardScale};
    }
    if (_connectingWord)
        _connectingWord->GetNode().rect.anchoredPosition = {_connectingPos.x,
                                                            _connectingPos.y + fit.boardShift};
    if (_words)
        _words->GetNode().rect.anchoredPosition = {_wordsPos.x, _wordsPos.y + fit.wordsShift};
}

// Paired with OnDisable, so a disabled view does not react to the panel's entrance.
void WordSearchGameViewModel::OnEnable() {
    if (_boostPanel)
        _boostPanelIn = _boostPanel->OnBoostViewTransitionInComplete.Subscribe(
            [this] { OnBoostViewTransitionInComplete(); });
}

void WordSearchGameViewModel::OnDisable() {
    _boostPanelIn.Reset();
}

void WordSearchGameViewModel::Start() {
    _appPause =
        Engine::Get().OnApplicationPause.Subscribe([this](bool paused) { OnApplicationPause(paused); });
}

WordSearchGameViewModel::~WordSearchGameViewModel() {
    // Both subscriptions call into this object, so they end before its members are destroyed.
    _statusChanged.Reset();
    _appPause.Reset();
}

int WordSearchGameViewModel::PlayerLevel() const {
    return AccountManager::Get().Level();
}

// ---------------------------------------------------------------- the level

std::unique_ptr<BaseGamePlayModel> WordSearchGameViewModel::RestoreSavedLevel(const std::string& oldData,
                                                                              int level, std::string& why) {
    JsonRead::Problems problems;
    auto model = GamePlayLoader::Restore(oldData, &why, &problems);
    if (!model)
        return nullptr;  // logged by the loader
    if (!problems.Empty())
        StoredRecord::KeepPartlyReadRecord(Services::Get().Store(), KeyConstants::NORMAL_GAME_PLAY, oldData,
                                           problems);
    if (model->GetUnsolvedWordCount() == 0) {
        why = "every word is found already and the level could never end";
        Log::Error("Saved level has every word found already and could never end");
        return nullptr;
    }
    // The account's level decides what is played: a save of another level's mode or a smaller board than
    // the level's (boards only grow when words do not fit) is not this level. Without a level table there
    // is nothing to compare with, and the save is kept.
    PuzzleGeneratorManager* generator = PuzzleGeneratorManager::Instance;
    if (generator && (generator->LevelData() || generator->LoadLevelData())) {
        const LevelDataModel row = generator->LevelParameters(level);
        const GameMode mode = PuzzleGeneratorManager::ParseLevelMode(row.GameMode);
        if (model->gameMode() != mode || model->boardSize().width < row.BoardSize) {
            why = fmt::format("{} on {} x {} does not belong to level {} ({} on {} x {})",
                              EnumName(model->gameMode()), model->boardSize().width, model->boardSize().width,
                              level, EnumName(mode), row.BoardSize, row.BoardSize);
            Log::Error("Saved level (" + why + ")");
            return nullptr;
        }
    }
    return model;
}

std::unique_ptr<BaseGamePlayModel> WordSearchGameViewModel::ChooseModel(const std::string& oldData,
                                                                        GameMode forceGameMode,
                                                                        bool& isNewLevel) {
    const int level = PlayerLevel();
    isNewLevel = true;
    if (forceGameMode == GameMode::TOTAL && !oldData.empty()) {
        std::string why;
        if (auto restored = RestoreSavedLevel(oldData, level, why)) {
            isNewLevel = false;
            return restored;
        }
        // The level in progress was paid for when it started: the one that replaces it is not charged again.
        // Its text stays aside like every record that cannot be used.
        StoredRecord::KeepBadRecord(Services::Get().Store(), KeyConstants::NORMAL_GAME_PLAY, oldData, why);
        Services::Get().Store().DeleteKey(KeyConstants::NORMAL_GAME_PLAY);
        Log::Error("Saved level dropped; a new level starts");
        isNewLevel = false;
    }
    if (forceGameMode == GameMode::TIME_CHALLENGE)
        return PuzzleGeneratorManager::GenerateTimeChallengePlayMode(CurrentConfig().TIME_CHALLENGE_CONFIG);
    return PuzzleGeneratorManager::Get().GenerateGamePlayBaseOnLevel(level);
}

void WordSearchGameViewModel::StartLevel(const std::string& oldData, IGameScreenHost& host,
                                         GameMode forceGameMode, GameEndCallback gameEnd,
                                         const IWordValidator*, FoundWordCallback) {
    onGameEnd = std::move(gameEnd);
    Services::Get().Breadcrumbs().Leave("GameScreenViewModel StartGame");
    _host = &host;
    levelEnded = false;
    _pausedByApp = false;
    // An exit still on its way belongs to the last level.
    _exit.Stop();

    _daily = false;
    bool charge = false;
    std::unique_ptr<BaseGamePlayModel> model = ChooseModel(oldData, forceGameMode, charge);
    BeginLevel(std::move(model), host, charge);
}

void WordSearchGameViewModel::StartDailyLevel(std::unique_ptr<BaseGamePlayModel> model, IGameScreenHost& host,
                                              GameEndCallback gameEnd) {
    onGameEnd = std::move(gameEnd);
    Services::Get().Breadcrumbs().Leave("GameScreenViewModel StartDailyLevel");
    _host = &host;
    levelEnded = false;
    _pausedByApp = false;
    _exit.Stop();
    _daily = true;
    BeginLevel(std::move(model), host, false);
}

void WordSearchGameViewModel::BeginLevel(std::unique_ptr<BaseGamePlayModel> model, IGameScreenHost& host,
                                         bool charge) {
    if (!model) {
        const std::string reason = PuzzleGeneratorManager::Get().LevelDataError();
        Log::Errorf("No level can be started: {}", reason.empty() ? "the generator made none" : reason);
        host.OnLevelCannotStart(reason);
        return;
    }
    if (charge)
        InventoryManager::Get().AdjustCommodity(CommodityType::ENERGY, -1, KeyConstants::CONTEXT_PLAY_LEVEL);
    _statusChanged.Reset();
    _model = std::move(model);
    OnLevelBuilt(*_model);

    if (_boostPanel)
        _boostPanel->Init(this, host.GetBoostPanelHost());
    if (_board)
        _board->Init(*_model, this);
    if (_words && _board)
        _words->Init(*_model, *_board);
    if (_connectingWord && _board)
        _connectingWord->Init(*_board);
    _statusChanged =
        _model->OnGameStatusChangeEvent.Subscribe([this](GameStatus s) { OnGameStatusChanged(s); });

    if (_model->IsTimeBased()) {
        if (!_timer) {
            if (auto timer = Prefabs::Instantiate("TimerViewModelPrefab"))
                _timer = GetNode().AddChild(std::move(timer)).GetComponent<TimerViewModel>();
        }
        if (_timer) {
            _timer->Show();
            _timer->Init(*_model, *_board);
        }
    } else if (_timer) {
        _timer->Hide();
    }

    if (_model->IsButterflyGame() && !_model->ButterflyBoxOpened()) {
        if (!_butterflyBar) {
            // Under the live selection's label, which may pass over the bar while a word is dragged.
            const int under = _connectingWord ? _connectingWord->GetNode().SiblingIndex() : -1;
            if (auto bar = Prefabs::Instantiate("ButterflyProgressBarPrefab"))
                _butterflyBar =
                    GetNode().AddChild(std::move(bar), under).GetComponent<ButterflyProgressBarViewModel>();
        }
        if (_butterflyBar) {
            _butterflyBar->Show();
            _butterflyBar->Init(*_model, *this, host);
        }
    } else if (_butterflyBar) {
        _butterflyBar->Hide();
        _butterflyBar = nullptr;
    }

    // Every view is bound to the new level: the ended one can go.
    _endedModel.reset();
    AnalyticManager::Get().TrackLevelStart(PlayerLevel(), LevelInfo(*_model));
}

void WordSearchGameViewModel::Update(float dt) {
    // A resize or new insets between levels lay the screen out again; a level in play keeps its board
    // where its lines and letters were drawn.
    if ((_fittedLayout != Scene::Get().LayoutVersion() || !(GetNode().RectSize() == _fittedSize)) &&
        (!_model || levelEnded || !(_board && _board->Controller() && _board->Controller()->IsSelecting())))
        FitToHeight();
    if (!_model || levelEnded)
        return;
    // Clocks stop and touches wait while a popup is open.
    if (_host && _host->IsPopupOpen())
        return;
    _model->DoUpdate(dt);
    // Touches count once the level is in play: a press during the entrance starts nothing, while a
    // selection already under the finger goes on to its release.
    if (_model && !levelEnded && _board &&
        (_model->Status() == GameStatus::PLAYING ||
         (_board->Controller() && _board->Controller()->IsSelecting())))
        _board->DoUpdate();
}

void WordSearchGameViewModel::OnGameStatusChanged(GameStatus gameStatus) {
    if (gameStatus != GameStatus::WIN && gameStatus != GameStatus::LOSE)
        return;
    if (levelEnded || !_model)
        return;
    levelEnded = true;
    if (gameStatus == GameStatus::LOSE)
        AnalyticManager::Get().TrackLevelFail(PlayerLevel(), LevelInfo(*_model));
    else
        AnalyticManager::Get().TrackLevelComplete(PlayerLevel(), LevelInfo(*_model));
    Log::Info("GameStatus=== " + std::string(EnumName(gameStatus)));
    // The saved level goes before the host advances the progress, so the host's save commits both together:
    // a run stopped right after never finds the finished level to resume.
    if (!_daily)
        Services::Get().Store().DeleteKey(KeyConstants::NORMAL_GAME_PLAY);
    BaseGamePlayModel& ended = *_model;
    if (onGameEnd)
        onGameEnd(gameStatus, &ended);
    if (_board)
        _board->OnGameEnd();
    // Dropped as the running level, kept alive for the views that still show it.
    _endedModel = std::move(_model);
}

void WordSearchGameViewModel::Save() {
    // The daily puzzle is not resumed: "ngp" keeps the account's own level.
    if (_model && !levelEnded && !_daily)
        _model->Save();
}

RoutineHandle WordSearchGameViewModel::TransitionOut() {
    // Asking twice restarts the exit instead of running two side by side; the host should wait on
    // the latest handle.
    _exit.Stop();
    _exit = GetNode().StartRoutine(TransitionOutRoutine());
    return _exit;
}

Routine WordSearchGameViewModel::TransitionOutRoutine() {
    // Touches are blocked before the first delay, so nothing can be tapped while the views leave.
    // This routine does not lift the block.
    if (_host)
        _host->ToggleBlockInput(true);
    co_await Seconds{EXIT_START_DELAY};
    if (_words)
        _words->TransitionOut();
    if (_board)
        _board->TransitionOut();
    // A timer kept from an earlier timed level is inactive during an untimed one and has nothing
    // to fade.
    if (_timer && _timer->GetNode().ActiveSelf())
        _timer->TransitionOut();
    if (_butterflyBar)
        _butterflyBar->TransitionOut();
    // Each view plays its exit on its own, so this wait keeps the handle running, and with it the
    // host waiting, while they do.
    co_await Seconds{EXIT_END_DELAY};
}

void WordSearchGameViewModel::OnApplicationPause(bool paused) {
    // A timed level does not run on while the player is away.
    if (!_model || levelEnded)
        return;
    // Only a level in play is paused and flagged. One already paused, by its entrance or a
    // tutorial for instance, keeps the flag clear and so is not resumed when the player returns.
    if (paused && _model->Status() == GameStatus::PLAYING) {
        _model->PauseGame();
        _pausedByApp = true;
    } else if (!paused && _pausedByApp) {
        _pausedByApp = false;
        // The status is checked again because it may have changed since the pause.
        if (_model->Status() == GameStatus::PAUSE)
            _model->ResumeGame();
    }
}

void WordSearchGameViewModel::Hide() {
    // The node is destroyed, not just switched off, so the view cannot be shown again.
    GetNode().Destroy();
}

// ---------------------------------------------------------------- the board's host

void WordSearchGameViewModel::OnBoardTransitionInComplete() {
    // The boost panel comes in under the board; its entrance ends the game's.
    if (_boostPanel && _board)
        _boostPanel->TransitionIn(&_board->GetNode());
    else
        OnBoostViewTransitionInComplete();
}

void WordSearchGameViewModel::OnBoostViewTransitionInComplete() {
    if (!_model || levelEnded)
        return;
    // The level stays paused while the board and then the boost panel come in; play and the clock
    // begin here. If the level has ended in the meantime, the host is not told that the entrance
    // is complete.
    if (_model->Status() == GameStatus::PAUSE)
        _model->ResumeGame();
    if (_host)
        _host->OnGameTransitionInComplete();
}

void WordSearchGameViewModel::OnBoardTransitionOutBackground() {
    if (_boostPanel)
        _boostPanel->TransitionOut();
}

// Finds where a flying reward should land: the top bar's counter for coins and energy, the panel's
// button for a boost. Null means there is no such target at present.
Node* WordSearchGameViewModel::GetBoostButtonViewModel(CommodityType type) {
    switch (type) {
        case CommodityType::COIN:
        case CommodityType::ENERGY:
            return _host ? _host->GetTopBarAnchor(type) : nullptr;
        default: {
            BoostItemViewModel* button = _boostPanel ? _boostPanel->GetBoostViewMode(type) : nullptr;
            return button ? &button->GetNode() : nullptr;
        }
    }
}

std::optional<Vec2> WordSearchGameViewModel::GetBoostButtonPosition(CommodityType type) {
    // The centre is read at the time of the call, so a caller that keeps it will not follow a
    // button that moves.
    if (Node* anchor = GetBoostButtonViewModel(type))
        return anchor->WorldCenter();
    return std::nullopt;
}

float WordSearchGameViewModel::GetButterflyProgressToNextChest() const {
    return _model ? _model->GetButterflyProgressToNextChest() : 0.f;
}

// ---------------------------------------------------------------- the game-view contract

std::string WordSearchGameViewModel::GetGameTitle() {
    if (!_host)
        return {};
    // After the end the set-aside model still answers, so the title keeps its kind while the
    // result is shown.
    const BaseGamePlayModel* model = _model ? _model.get() : _endedModel.get();
    if (model && model->gameMode() == GameMode::TIME_CHALLENGE)
        return _host->GetLocalizedValue("Title_Challenge");
    return FormatLevel(_host->GetLocalizedValue("Title_Level"), PlayerLevel());
}

std::string WordSearchGameViewModel::GetGameSubtitle() {
    const BaseGamePlayModel* model = _model ? _model.get() : _endedModel.get();
    return model ? model->Theme() : std::string();
}

UseBoostErrorCode WordSearchGameViewModel::UseHintBoost() {
    // Between levels (the end's banner, the exit) a boost does nothing and costs nothing.
    if (!_model || levelEnded)
        return UseBoostErrorCode::NOT_ENOUGH;
    return _model->UseHintBoost();
}

UseBoostErrorCode WordSearchGameViewModel::UseClearBoost() {
    // The same rule as for the hint: no boost is used once the level has ended.
    if (!_model || levelEnded)
        return UseBoostErrorCode::NOT_ENOUGH;
    return _model->UseClearBoost();
}

UseBoostErrorCode WordSearchGameViewModel::UseShuffleBoost() {
    return UseBoostErrorCode::LOCKED;  // the word search has no shuffle
}

Text* WordSearchGameViewModel::GetConnectWordTextUI() {
    return _connectingWord ? _connectingWord->WordText() : nullptr;
}

std::optional<std::vector<std::string>> WordSearchGameViewModel::GetBonusWordList() {
    return std::nullopt;
}

GameMode WordSearchGameViewModel::GetGameMode() {
    // Falls back to the ended level and then, before the first level, to NORMAL.
    if (_model)
        return _model->gameMode();
    return _endedModel ? _endedModel->gameMode() : GameMode::NORMAL;
}

void WordSearchGameViewModel::CheatSolveOneWord() {
    if (!_model || levelEnded || !_board || !_board->Controller())
        return;
    // The word is played through the board's controller along its path, as a player's selection
    // would be, so it passes through the normal handling of a find. With no unsolved word left
    // nothing happens.
    if (WordModel* word = _model->GetRandomUnsolvedWord())
        WordSearchBot::Play(*_board->Controller(), WordSearchBot::PathForWord(*word, *_board));
}

void WordSearchGameViewModel::CheatWinLevel() {
    // The count is taken before the loop because it shrinks as words are solved: with 4 words,
    // comparing against the live count would stop after 2. Once the level ends, further calls do
    // nothing.
    const int unsolved = _model ? _model->GetUnsolvedWordCount() : 0;
    for (int i = 0; i < unsolved; ++i)
        CheatSolveOneWord();
}

void WordSearchGameViewModel::CheatLooseLevel() {
    if (_model && !levelEnded)
        _model->OnCheatLoseLevel();
}

// ---------------------------------------------------------------- tutorial hooks

void WordSearchGameViewModel::OnFirstTutorialStep2Start() {
    if (_board)
        _board->PlayWordHintForTutorial();
}

void WordSearchGameViewModel::OnFirstTutorialStep2Complete() {
    if (_board)
        _board->StopWordHintForTutorial();
}

void WordSearchGameViewModel::OnTutorialGameModeHiddenStart() {
    if (_board)
        _board->TutorialGameModeHiddenStart();
}

void WordSearchGameViewModel::OnTutorialGameModeHiddenComplete() {
    if (_board)
        _board->PlayTutorialGameModeHiddenComplete();
}

void WordSearchGameViewModel::OnTutorialGameModeTimeLevelStart() {
    if (_timer)
        _timer->StartTutorial();
    // Pausing stops the countdown while the tutorial explains it, and new touches on the board
    // wait as well, since Update passes them on only while the level is playing.
    if (_model)
        _model->PauseGame();
}

void WordSearchGameViewModel::OnTutorialGameModeTimeLevelComplete() {
    if (_timer)
        _timer->StopTutorial();
    // A level that ended during the tutorial must not be set running again.
    if (_model && !levelEnded)
        _model->ResumeGame();
}

Node* WordSearchGameViewModel::OnTutorialGameModeButterflyStart() {
    return _words ? _words->TutorialGameModeButterflyStart() : nullptr;
}
