// Turns a drag on the word-stack board into a straight run of tiles from the touched tile (up, right, down or
// left); the drawn tiles learn of each change through the events.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/Enums.h"
#include "foundation/Event.h"
#include "wordstack/IWSBoardGeometry.h"

class WSCurrentSelectingWordModel final {
public:
    using WordDirection = ::WSSelectionDirection;

    struct Tile {
        WSCell cell;
        char letter = 0;
        friend bool operator==(const Tile& a, const Tile& b) { return a.cell == b.cell; }
    };

    // `board` is not owned and must outlive the model.
    explicit WSCurrentSelectingWordModel(const IWSBoardGeometry& board) : _board(board) {}

    void StartConnectTile(WSCell cell);
    void DoUpdate(WSVec2 fingerWorld);
    // Adjusts the selection; the last tile of the run in `direction`.
    std::optional<Tile> OnConnectingTiles(WordDirection direction, float distance, const Tile& start);
    // The run from `start` in `direction`, at most `length` tiles (-1: no limit), the start tile first.
    void GetTilesByDirection(const Tile& start, WordDirection direction, int length,
                             std::vector<Tile>& list) const;
    bool IsTileInDragRange(const Tile& tile, WSVec2 start, float distance) const;
    // Clockwise from straight up, in [0, 360): up 0, right 90, down 180, left 270.
    float GetAngelBetweenRootTile(WSVec2 fingerWorld) const;
    static WordDirection GetDirectionByAngle(float angle);
    void OnFingerReleased(ConnectActionStatus status, WordDirection wordDirection);
    // Half the smallest comfortable touch target of a phone (about 48 dp), in world units.
    static constexpr float TOUCH_RADIUS = 65.0f;
    // Tiles of the widest boards are smaller than a fingertip: when the selection is none of `wanted`, it
    // becomes the wanted word run the same way whose first and last tiles lie within `radius` of where the
    // finger went down and lifted (the nearest such run). True when the selection moved onto one.
    bool AimAtNearbyWord(const std::vector<std::string>& wanted, WSVec2 press, WSVec2 release,
                         float radius = TOUCH_RADIUS);

    std::string CurrentWord() const;
    std::vector<WSCell> GetCurrentSelectedTilesPos() const;
    bool IsConnectingWord() const { return !currentSelectedTiles.empty(); }
    WordDirection Direction() const { return direction; }
    const std::optional<Tile>& RootTile() const { return rootTile; }
    std::optional<Tile> GetLastTile() const {
        return currentSelectedTiles.empty() ? std::nullopt : std::optional<Tile>(currentSelectedTiles.back());
    }
    const std::vector<Tile>& SelectedTiles() const { return currentSelectedTiles; }

    // (cell, index in the selection, the direction changed in this update): a tile joined the selection.
    Event<WSCell, int, bool> OnTileSelected;
    // (cell, status, index): a tile left the selection during the drag.
    Event<WSCell, ConnectActionStatus, int> OnTileDeselectedWithSound;
    // (cell, status, direction): the selection ended with this outcome.
    Event<WSCell, ConnectActionStatus, WordDirection> OnTileDeselected;

private:
    static WSCell Step(WordDirection d);
    bool IsSelected(const Tile& tile) const;

    std::vector<Tile> currentSelectedTiles;
    WordDirection direction = WordDirection::TOP;
    std::optional<Tile> rootTile;
    std::vector<Tile> allPossibleTileFromDirection;
    const IWSBoardGeometry& _board;
};
