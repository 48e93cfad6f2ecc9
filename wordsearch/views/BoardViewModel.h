// The word-search board on screen: builds the tile views, turns touches into selections through the
// selection controller, hands releases to the gameplay model and keeps the lines of found words. Its tiles
// sit where BoardLayout puts them (the layout the headless bot plays on), which makes it the board geometry
// of the selection model (world units: canvas units with y pointing up).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Scheduler.h"
#include "foundation/Enums.h"
#include "foundation/Event.h"
#include "platform/Required.h"
#include "wordsearch/BoardLayout.h"
#include "wordsearch/BoardSelectionController.h"
#include "wordsearch/IBoardGeometry.h"

class BaseGamePlayModel;
class BoardTileModel;
class BoardTileViewModel;
class ConnectLineSpriteViewModel;
class Node;

// What the board needs from the screen around it (the word-search game screen).
class IBoardHost {
public:
    virtual ~IBoardHost() = default;
    // The board has faded in; the screen brings in the boost panel and starts the clock.
    virtual void OnBoardTransitionInComplete() = 0;
    // The board's exit has faded its tiles: the boost panel leaves with the board's background.
    virtual void OnBoardTransitionOutBackground() = 0;
    // Where a boost button (or the coin counter for COIN) sits, in canvas units.
    virtual std::optional<Vec2> GetBoostButtonPosition(CommodityType type) = 0;
};

class BoardViewModel final : public Component, public IBoardGeometry {
public:
    static constexpr int SCREEN_WIDTH = 1080;
    static constexpr int BOARD_PADDING = 100;
    static constexpr int DEFAULT_BOARD_TILE_SIZE = 163;
    static constexpr int DEFAULT_LETTER_SIZE = 100;
    static constexpr int BIG_LETTER_SIZE = 150;
    // The largest letter, as a share of the tile width, that keeps the widest capitals (M, W) inside the
    // tile.
    static constexpr float LARGE_LETTER_FIT = 0.72f;
    static constexpr float TILE_TRANSITION_DELAY = 0.05f;
    static constexpr float backgroundInDuration = 0.2f;

    static BoardViewModel* Instance;

    static BoardViewModel& Get() { return RequireInstance(Instance, "BoardViewModel"); }
    // (checked text, status, the released tiles) after every release.
    Event<const std::string&, ConnectActionStatus, const std::vector<BoardTileModel*>&> OnFingerReleasedEvent;
    // (live selection text, found count) while dragging; (none, 0) after a release.
    Event<const std::optional<std::string>&, int> OnUpdateSelectedLetters;

    BoardViewModel();
    ~BoardViewModel() override;

    void Awake() override;
    void Update(float dt) override;

    // Builds the board for a new or resumed level, with the letters of the player's letter-size setting.
    // `host` may be null; neither is owned, and the model must outlive the tile views bound to it (until the
    // next Init or the board's destruction).
    void Init(BaseGamePlayModel& gamePlayModel, IBoardHost* host);
    // The same with a given letter size (tests and the debug font setting).
    void Init(BaseGamePlayModel& gamePlayModel, IBoardHost* host, LetterSize letterSize);
    // Touch handling, once per frame while no popup is open (Update calls it unless `manualUpdate`).
    void DoUpdate();
    bool manualUpdate = false;

    // One drag step of the line being drawn: reports the live text and forwards to the selection model;
    // the farthest tile on the board in that direction.
    BoardTileModel* OnConnectingTiles(WordDirection direction, float distance,
                                      const BoardTileModel& startTile);
    BoardTileViewModel* GetBoardTileViewModelByPos(int x, int y) const;
    std::vector<BoardTileViewModel*> GetBoardTileViewModelsByDisplayType(TileDisplayType displayType) const;
    // The picture under the tile at (x, y), drawn apart from its letter so the lines pass between them.
    Node* TileArt(int x, int y) const;
    BoardTileViewModel* ViewOf(const BoardTileModel& tile) const;
    void TransitionOut();
    // Releases a selection in progress as if the finger were lifted; the board then takes no touches until
    // the next Init, and keeps its tiles for the exit.
    void OnGameEnd();
    bool IsGameEnded() const { return _ended; }
    void PlayWordHintForTutorial();
    void StopWordHintForTutorial();
    void TutorialGameModeHiddenStart();
    void PlayTutorialGameModeHiddenComplete();

    int GetTileWidth() const;
    float GetTileScaleFactor() const;
    int GetFontSize() const;
    LetterSize GetLetterSize() const { return _letterSize; }
    // Debug menu: every tile's letter at `fontSize` for the rest of the level, the lines refitted to it.
    void ChangeFontSize(int fontSize);

    // The board's layout where it stands now, in world units.
    BoardLayout Layout() const;
    // Canvas position of a tile's centre.
    Vec2 TileCanvasPosition(int x, int y) const;
    static WorldPoint ToWorld(Vec2 canvas) { return {canvas.x, -canvas.y}; }
    static Vec2 ToCanvas(WorldPoint world) { return {world.x, -world.y}; }
    WorldPoint TileWorldPosition(int x, int y) const override;
    std::optional<BoardPositionModel> TileAt(WorldPoint point) const override;

    // Where the hint boost button is (from the host), if there is one.
    std::optional<Vec2> HintButtonPosition() const;
    // A tile view for a letter flight: a spare one, or a new one, under the board's lines.
    BoardTileViewModel* TakeSpareTileView();

    BaseGamePlayModel* Model() const { return _model; }
    BoardSelectionController* Controller() const { return _controller.get(); }
    ConnectLineSpriteViewModel* CurrentLine() const { return _line; }
    const std::vector<ConnectLineSpriteViewModel*>& FoundLines() const { return _foundLines; }
    Node& LinesParent() const { return *_lines; }
    bool IsTransitionInDone() const { return _transitionInDone; }

private:
    Routine TransitionIn();
    Routine TransitionOutRoutine();
    Routine DrawResumedLines();
    // A line from its prefab under the board's lines, or null (logged) when the bundle cannot make one.
    ConnectLineSpriteViewModel* NewLine();
    void OnFingerReleased(const std::string& text, ConnectActionStatus status,
                          const std::vector<BoardTileModel*>& tiles);
    void ClearTiles();
    // Whether a press at this canvas point lands on the board (not on something drawn over it).
    bool IsOverBoard(Vec2 canvas) const;
    void FadeTileArt(int x, int y, float to, float delay);

    BaseGamePlayModel* _model = nullptr;  // non-owning; the game view owns the model for the level
    IBoardHost* _host = nullptr;
    std::unique_ptr<BoardSelectionController> _controller;
    SubscriptionBag _subs;
    std::vector<std::vector<BoardTileViewModel*>> _tiles;  // [x][y], views owned by the grid node
    std::vector<std::vector<Node*>> _tileArt;              // [x][y], owned by the tile-backs node
    std::vector<std::unique_ptr<Node>> _reuse;             // spare tile views, detached
    ConnectLineSpriteViewModel* _line = nullptr;
    ConnectLineSpriteViewModel* _hintLine = nullptr;
    std::vector<ConnectLineSpriteViewModel*> _foundLines;
    Node* _background = nullptr;
    Node* _grid = nullptr;
    Node* _backs = nullptr;
    Node* _lines = nullptr;
    Node* _tileTemplate = nullptr;
    LetterSize _letterSize = LetterSize::SMALL;
    int _side = 0;
    mutable int _tileWidth = -1;
    mutable float _scaleFactor = -1;
    mutable int _fontSize = -1;
    bool _transitionInDone = false;
    bool _ended = false;
};
