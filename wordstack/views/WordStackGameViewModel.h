// The game view of the word-stack game: picks the player's word-stack level, restores the level in progress
// when the saved record belongs to it, builds the rule keeper, the word panel and the board view, forwards
// the board's actions, pays for boosts through the host, stores the level in progress and reports the win.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "foundation/Event.h"
#include "shell/boosts/BoostPanelHost.h"
#include "wordsearch/views/IGameViewModel.h"
#include "wordstack/WSLevelModel.h"
#include "wordstack/WSLevelProgressDataModel.h"
#include "wordstack/WordStackGameManager.h"

class BoostPanelViewModel;
class Node;
class WSConnectingWordViewModel;
class WSLetterBoardViewModel;
class WSMainWordPanelViewModel;

class WordStackGameViewModel final : public Component, public IGameViewModel, public IBoostGameView {
public:
    static constexpr float TRANSITION_OUT_SECONDS = 1;
    static constexpr float PARTS_FADE_SECONDS = 0.3f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    ~WordStackGameViewModel() override;

    // ---- IGameViewModel
    void StartLevel(const std::string& oldData, IGameScreenHost& host, GameMode forceGameMode,
                    GameEndCallback onGameEnd, const IWordValidator* wordValidator,
                    FoundWordCallback onFoundWord) override;
    RoutineHandle TransitionOut() override;
    void Save() override;
    void CheatSolveOneWord() override;
    void CheatWinLevel() override;
    void CheatLooseLevel() override;
    std::string GetGameTitle() override;
    UseBoostErrorCode UseHintBoost() override;
    UseBoostErrorCode UseClearBoost() override;
    UseBoostErrorCode UseShuffleBoost() override;
    Text* GetConnectWordTextUI() override;
    std::optional<std::vector<std::string>> GetBonusWordList() override;
    GameMode GetGameMode() override { return GameMode::TOTAL; }

    // The second step of starting: `oldProgress` may be null; `wordValidator` is not owned.
    void StartLevel(const WSLevelModel& levelModel, const WSLevelProgressDataModel* oldProgress,
                    const IWordValidator* wordValidator);
    void OnLetterBoardChange(std::vector<WSPuzzleActionModel> actions);
    void OnLetterBoardTransitionInComplete();
    void OnBoostViewTransitionInComplete();
    void OnLevelWin();
    void OnUpdateSelectedLetters(const std::string& letters, ConnectActionStatus status,
                                 const std::string& word);
    WSLayoutDataModel SaveCurrentLayout() const;
    // Marks a word the board can spell for the first tutorial; that word, or empty when there is none.
    std::string OnFirstTutorialStep1Start();
    void OnFirstTutorialStep1Complete() {}

    // Where a boost button of the panel sits (canvas units), the start of hint and clear flights.
    std::optional<Vec2> GetBoostButtonPosition(CommodityType type) const;
    // A popup is open over the game: the board ignores touches.
    bool IsInputBlocked() const;

    WSConnectingWordViewModel* ConnectingWordViewModel() const { return _connectingWordViewModel; }
    WSLetterBoardViewModel* LetterBoard() const { return _letterBoardViewModel; }
    WSMainWordPanelViewModel* WordPanel() const { return _mainWordPanelViewModel; }
    WordStackGameManager* GameManager() const { return _wordStackGameManager.get(); }
    const std::optional<WSLevelModel>& Level() const { return _levelModel; }
    BoostPanelViewModel* BoostPanel() const { return _boostViewModel; }

private:
    Routine TransitionOutRoutine();
    void ShowComingSoon();

    WSLetterBoardViewModel* _letterBoardViewModel = nullptr;  // children of the view's node
    WSMainWordPanelViewModel* _mainWordPanelViewModel = nullptr;
    WSConnectingWordViewModel* _connectingWordViewModel = nullptr;
    BoostPanelViewModel* _boostViewModel = nullptr;
    Text* _title = nullptr;
    std::unique_ptr<WordStackGameManager> _wordStackGameManager;
    std::optional<WSLevelModel> _levelModel;
    GameEndCallback onGameEnd;
    FoundWordCallback onFoundWord;
    IGameScreenHost* gameScreenViewModel = nullptr;  // non-owning: the host outlives the view
    const IWordValidator* _wordValidator = nullptr;
    Subscription _selection;
    Subscription _boostEntrance;
    // The boost panel's shell side when the hosting screen does not serve it itself.
    std::unique_ptr<IBoostPanelHost> _boostPanelHost;
};
