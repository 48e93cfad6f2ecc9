// The straight run of tiles being selected while a finger drags over the board: it starts at the root tile
// and goes in one of the eight directions as far as the finger has travelled.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/Enums.h"
#include "foundation/Event.h"
#include "wordsearch/BoardModel.h"
#include "wordsearch/IBoardGeometry.h"

class CurrentSelectingWordModel final {
public:
    // `board` and `geometry` are not owned and must outlive the model.
    CurrentSelectingWordModel(const BoardModel& board, const IBoardGeometry& geometry);

    void StartConnectTile(BoardTileModel& startTile);
    // Updates the selection for a finger at `distance` world units from the root in `direction`; returns the
    // last tile from the root to the board edge in that direction, or null.
    BoardTileModel* OnConnectingTiles(WordDirection direction, float distance,
                                      const BoardTileModel& startTile);
    // At release: when the selection is not a wanted word but one more tile along the line makes one and the
    // finger was within RELEASE_REACH of that tile, the tile joins the selection. True when it did.
    bool ReachForWordEnd(const std::function<bool(const std::string&)>& isWanted);
    // Replaces the selection with the first `length` tiles of the line from `start` in `newDirection` (a
    // release aimed at a word beside the one dragged); the tiles change without their step sounds.
    void SelectRun(BoardTileModel& start, WordDirection newDirection, int length);
    // Deselects every tile with `actionStatus` and returns to idle.
    void OnFingerReleased(ConnectActionStatus actionStatus);

    // A tile counts once the finger is inside it: this far (in steps between tiles along the line) short of
    // its centre, its near edge (a corner on a diagonal) plus a little tolerance toward the line's direction.
    static constexpr float ENTER_REACH = 0.55f;
    // A release this far (in steps along the line) short of the next tile's centre still takes a word
    // ending there.
    static constexpr float RELEASE_REACH = 0.85f;

    // The letters as shown ('?' for a hidden tile), and as checked (hidden letters revealed).
    std::string CurrentWord() const;
    std::string CurrentWordRevealHiddenChar() const;
    BoardTileModel* GetLastTile() const;
    const BoardTileModel* RootTile() const { return rootTile; }
    WordDirection Direction() const { return direction; }
    const std::vector<BoardTileModel*>& CurrentSelectedTiles() const { return currentSelectedTiles; }

    // The tiles from `start` (included) stepping in `direction` while on the board, at most `length` unless
    // it is -1.
    static void GetTilesByDirection(const BoardModel& board, const BoardTileModel& start,
                                    WordDirection direction, int length, std::vector<BoardTileModel*>& out);
    // Rotation in degrees of a line drawn in `direction` (TOP 0, TOP_RIGHT -45, ... TOP_LEFT -315); any
    // other value gives the last rotation returned.
    static float GetRotationByDirection(WordDirection direction);
    // Degrees clockwise from straight up, in [0, 360), from the root to the finger.
    static float GetAngleBetween(WorldPoint root, WorldPoint finger);
    // The direction whose 45-degree sector holds `angle`.
    static WordDirection GetDirectionByAngle(float angle);
    // (dx, dy) on the board between consecutive letters; (0, 0) for a value outside the eight directions.
    static std::pair<int, int> GetCharPasFactorBaseOnWordDirection(WordDirection direction);

    // Feedback for the tile views: (tile, index in the selection, direction changed in this step).
    Event<BoardTileModel&, int, bool> OnTileSelected;
    // (tile, status) when a selection ends or restarts.
    Event<BoardTileModel&, ConnectActionStatus> OnTileDeselected;
    // (tile, remaining selection count) when the finger moves back; the view replays the tile's step sound.
    Event<BoardTileModel&, ConnectActionStatus, int> OnTileDeselectedWithSound;

private:
    bool IsSelected(const BoardTileModel* tile) const;
    float DistanceFrom(const BoardTileModel& a, const BoardTileModel& b) const;
    float StepLength() const;

    static inline float tempAngel = 0.0f;

    const BoardModel& _board;
    const IBoardGeometry& _geometry;
    std::vector<BoardTileModel*> currentSelectedTiles;  // non-owning, root first
    WordDirection direction = WordDirection::TOP;
    BoardTileModel* rootTile = nullptr;
    std::vector<BoardTileModel*> allPossibleTileFromDirection;
    float _lastDistance = 0.0f;  // the finger's distance from the root at the last drag step
};
