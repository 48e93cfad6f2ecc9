// The word-search game view: builds or restores a level, wires the board, the word list, the live-selection
// label, the timer, the butterfly bar and the boost panel to its model, drives the model every frame, and
// reports the level's end to the game screen.
//
// Sections: the game-view contract; the board's host; the level; tutorial hooks.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Scheduler.h"
#include "foundation/Event.h"
#include "shell/boosts/BoostPanelHost.h"
#include "wordsearch/views/BoardViewModel.h"
#include "wordsearch/views/IGameViewModel.h"

class BaseGamePlayModel;
class BoostPanelViewModel;
class ButterflyProgressBarViewModel;
class ConnectingWordViewModel;
class MainWordsViewModel;
class Node;
class TimerViewModel;

class WordSearchGameViewModel final : public Component,
                                      public IGameViewModel,
                                      public IBoostGameView,
                                      public IBoardHost {
public:
    static constexpr float EXIT_START_DELAY = 1.5f;
    static constexpr float EXIT_END_DELAY = 1.f;
    static constexpr float INDICATOR_FADE_DURATION = 0.5f;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update(float dt) override;
    ~WordSearchGameViewModel() override;

    // ---- the game-view contract
    void StartLevel(const std::string& oldData, IGameScreenHost& host, GameMode forceGameMode,
                    GameEndCallback onGameEnd, const IWordValidator* wordValidator,
                    FoundWordCallback onFoundWord) override;
    RoutineHandle TransitionOut() override;
    // Plays `model` (the daily puzzle) in place of the account's level: no energy, never saved or resumed,
    // and the saved level of the account is left alone.
    void StartDailyLevel(std::unique_ptr<BaseGamePlayModel> model, IGameScreenHost& host,
                         GameEndCallback gameEnd);
    bool IsDailyLevel() const { return _daily; }
    void Save() override;
    void CheatSolveOneWord() override;
    void CheatWinLevel() override;
    void CheatLooseLevel() override;
    std::string GetGameTitle() override;
    std::string GetGameSubtitle() override;
    UseBoostErrorCode UseHintBoost() override;
    UseBoostErrorCode UseClearBoost() override;
    UseBoostErrorCode UseShuffleBoost() override;
    Text* GetConnectWordTextUI() override;
    std::optional<std::vector<std::string>> GetBonusWordList() override;
    GameMode GetGameMode() override;

    // ---- the board's host
    void OnBoardTransitionInComplete() override;
    void OnBoardTransitionOutBackground() override;
    std::optional<Vec2> GetBoostButtonPosition(CommodityType type) override;

    // The screen anchor of a boost button, or of the top bar's counter for COIN and ENERGY; null when absent.
    Node* GetBoostButtonViewModel(CommodityType type);
    float GetButterflyProgressToNextChest() const;
    // Destroys the view.
    void Hide();

    // ---- the level
    BoardViewModel* Board() const { return _board; }
    MainWordsViewModel* Words() const { return _words; }
    ConnectingWordViewModel* ConnectingWord() const { return _connectingWord; }
    BoostPanelViewModel* BoostPanel() const { return _boostPanel; }
    TimerViewModel* Timer() const { return _timer; }
    ButterflyProgressBarViewModel* ButterflyBar() const { return _butterflyBar; }
    // The running level; null between the end of a level and the start of the next.
    BaseGamePlayModel* Model() const { return _model.get(); }
    bool IsLevelEnded() const { return levelEnded; }
    // Raised when the model is built, before the views are bound (tests and tools look at the new level).
    Event<BaseGamePlayModel&> OnLevelBuilt;

    // ---- tutorial hooks
    void OnFirstTutorialStep2Start();
    void OnFirstTutorialStep2Complete();
    void OnTutorialGameModeHiddenStart();
    void OnTutorialGameModeHiddenComplete();
    void OnTutorialGameModeTimeLevelStart();
    void OnTutorialGameModeTimeLevelComplete();
    Node* OnTutorialGameModeButterflyStart();
    void OnTutorialGameModeButterflyComplete() {}

private:
    void BeginLevel(std::unique_ptr<BaseGamePlayModel> model, IGameScreenHost& host, bool charge);
    // The model of the level to play and whether it costs energy; null when none can be made.
    std::unique_ptr<BaseGamePlayModel> ChooseModel(const std::string& oldData, GameMode forceGameMode,
                                                   bool& isNewLevel);
    // The saved level if it can be played at the player's level; null (logged) otherwise.
    // The saved level, or null with the reason in `why` (logged) when it cannot be this level.
    std::unique_ptr<BaseGamePlayModel> RestoreSavedLevel(const std::string& oldData, int level,
                                                         std::string& why);
    void OnGameStatusChanged(GameStatus gameStatus);
    void OnBoostViewTransitionInComplete();
    void OnApplicationPause(bool paused);
    Routine TransitionOutRoutine();
    int PlayerLevel() const;
    // On a screen taller than the design the board and the word list move into the extra height.
    void FitToHeight();

    BoardViewModel* _board = nullptr;
    MainWordsViewModel* _words = nullptr;
    ConnectingWordViewModel* _connectingWord = nullptr;
    BoostPanelViewModel* _boostPanel = nullptr;
    TimerViewModel* _timer = nullptr;                        // made on the first timed level, kept
    ButterflyProgressBarViewModel* _butterflyBar = nullptr;  // made on a butterfly level; Hide destroys it
    IGameScreenHost* _host = nullptr;                        // non-owning: the game screen owns this view
    GameEndCallback onGameEnd;
    std::unique_ptr<BaseGamePlayModel> _model;
    // The level that just ended: its tiles and labels stay bound to it through the exit, until the next
    // level.
    std::unique_ptr<BaseGamePlayModel> _endedModel;
    bool levelEnded = false;
    bool _daily = false;
    bool _pausedByApp = false;
    RoutineHandle _exit;
    Subscription _statusChanged;
    Subscription _appPause;
    Subscription _boostPanelIn;
    // The prefab's places of what FitToHeight moves, and the layout it fitted.
    Vec2 _boardPos{}, _wordsPos{}, _connectingPos{};
    float _boardScale = 1;
    std::uint64_t _fittedLayout = ~0ull;
    Vec2 _fittedSize{};
};
