// The word-stack board on screen: draws the tiles at the board's size, turns touches into selections, and
// plays every batch of board actions one after another as animations, queueing what arrives meanwhile. It is
// also the board geometry of the selection model (world units: canvas units with y pointing up).
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Scheduler.h"
#include "foundation/Enums.h"
#include "foundation/Event.h"
#include "foundation/Json.h"
#include "wordstack/IWSBoardGeometry.h"
#include "wordstack/WSCurrentSelectingWordModel.h"
#include "wordstack/WSPuzzleActionModel.h"
#include "wordstack/WSSearchWordInfoModel.h"

class CanvasGroup;
class Node;
class WordStackGameManager;
class WordStackGameViewModel;
class WSLetterTileViewModel;
class WSMainWordPanelViewModel;

class WSLetterBoardViewModel final : public Component, public IWSBoardGeometry {
public:
    using PuzzleBoardState = ::WSPuzzleBoardState;

    static constexpr float TILE_WIDTH = 100;
    static constexpr float TILE_HEIGHT = 100;
    static constexpr int MAX_DRAWN_ROWS = 13;
    // The board's frame reaches this far past its outer tiles.
    static constexpr float GRID_PADDING = 10;
    static constexpr float ENTRANCE_DELAY = 1.0f;
    static constexpr float DESTROY_WAIT = 0.5f;
    static constexpr float TRANSITION_IN_DURATION = 0.2f;
    static constexpr float TRANSITION_OUT_DURATION = 0.5f;
    // Height above the board's bottom from which the entrance drops the tiles.
    static constexpr float ENTRANCE_DROP_HEIGHT = 1218;

    // (letters being selected, outcome, word): on every change of the selection and on release.
    Event<const std::string&, ConnectActionStatus, const std::string&> OnUpdateSelectedLetters;

    // "gridMaxHeight": the height the screen leaves for the board.
    void Configure(const Json& data);
    void Awake() override;
    void Update(float dt) override;
    ~WSLetterBoardViewModel() override;

    // Sets the board up and starts the entrance. `gameViewModel` and `panel` may be null (tests); none of the
    // arguments is owned and each must outlive the level.
    void Init(WordStackGameViewModel* gameViewModel, WordStackGameManager& gameManager,
              WSMainWordPanelViewModel* panel, std::function<void()> onLevelWin,
              std::function<void()> onEntranceComplete, bool isFromOldProgress);
    void OnLetterBoardChange(std::vector<WSPuzzleActionModel> actions);
    void ProcessPuzzleActions();
    WSLetterTileViewModel* GetWSLetterTileViewModelByPos(int x, int y) const;
    Vec2 GetTileLocalPosition(int x, int y) const { return CellLocalPosition(x, y); }
    bool IsConnectingWord() const {
        return currentSelectingWordModel && currentSelectingWordModel->IsConnectingWord();
    }
    void TransitionIn();
    void TransitionOut();
    void HighlightTutorialWord(const WSSearchWordInfoModel& info);
    void CleanUpBoard();

    // Local position (in the board grid) of the centre of a cell.
    Vec2 CellLocalPosition(int x, int y) const;
    // Puts a tile among its siblings so that higher rows draw over lower ones.
    void SortTile(WSLetterTileViewModel& tile);
    // Where hint tokens fly (above the tiles).
    Node* TokenLayer() const;

    PuzzleBoardState State() const { return state; }
    std::size_t QueuedActionCount() const { return puzzleActionModels.size(); }
    int BoardWidth() const { return _boardWidth; }
    int BoardHeight() const { return _boardHeight; }
    int DrawShift() const { return _shift; }
    float BoardScale() const;
    // The drawn board as text, top row first, '.' for a cell without a drawn tile (tests compare it with the
    // model's board).
    std::vector<std::string> DrawnPicture() const;
    WSCurrentSelectingWordModel* Selection() const { return currentSelectingWordModel.get(); }
    // The canvas position of a drawn tile's centre.
    std::optional<Vec2> TileCanvasCenter(int x, int y) const;

    // ---- IWSBoardGeometry
    std::optional<char> TileLetter(WSCell cell) const override;
    WSRect TileWorldRect(WSCell cell) const override;
    WSVec2 TileWorldPosition(WSCell cell) const override;

    // Space available to the board, in canvas units.
    int GRID_MAX_WIDTH = 820;
    int GRID_MAX_HEIGHT = 1090;

private:
    using TileGrid = std::vector<std::vector<WSLetterTileViewModel*>>;  // [x][y], tiles owned by their nodes

    void CreateBoard();
    void UpdateBoardScale();
    int GetBoardPaddingShift(const TileGrid& grid) const;
    Routine DropDownGemsOnStart(bool isFromOldProgress, std::uint64_t generation);
    void DropDownGemsOnStartFinished();
    void OnFingerReleased();
    void DoDestroyGemAnimation(const WSPuzzleActionModel& action);
    void DoGemDropDownAnimation(const std::vector<WSPuzzleActionModel::Move>& moves);
    void DoGemShuffleAnimation(const WSPuzzleActionModel& action);
    void ShowHintAction(WSCell cell);
    void OnActionFinished();
    // A counter of tile animations for the action being played; its last one finishes the action.
    std::function<void()> AnimationDone();
    WSLetterTileViewModel* MakeTile(const WSLetterModel& letter);
    WSLetterTileViewModel* At(const TileGrid& grid, int x, int y) const;
    std::optional<Vec2> BoostButtonPosition(CommodityType type) const;
    void SubscribeSelection();

    int _gridMaxHeight = 1090;  // before the safe area takes its part
    Node* _boardGrid = nullptr;
    Node* _tileTemplate = nullptr;
    Node* _tokens = nullptr;
    CanvasGroup* _canvasGroup = nullptr;
    int _boardWidth = 0;
    int _boardHeight = 0;
    int _shift = 0;
    TileGrid _letterViewModelList;
    std::deque<WSPuzzleActionModel> puzzleActionModels;
    PuzzleBoardState state = PuzzleBoardState::NONE;
    std::unique_ptr<WSCurrentSelectingWordModel> currentSelectingWordModel;
    WSVec2 _pressWorld;  // where the finger of the running selection went down
    SubscriptionBag _selectionSubs;
    WordStackGameManager* _wordStackGameManager = nullptr;        // non-owning: the game view owns it
    WordStackGameViewModel* _wordStackGameViewModel = nullptr;    // non-owning
    WSMainWordPanelViewModel* _mainWordPanelViewModel = nullptr;  // non-owning
    std::function<void()> _onDropGemAtStartFinishedCallback;
    std::function<void()> _onLevelWinEvent;
    int _runningAnimations = 0;
    int gemSpawnAnimationWaitCount = 0;
    // Bumped by every new board: callbacks of the previous one are ignored.
    std::uint64_t _generation = 0;
};
