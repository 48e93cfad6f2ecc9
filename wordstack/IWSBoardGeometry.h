// What the word-stack selection needs from the drawn board: the tiles by cell and their places in world
// space.
//
// World space has x to the right and y upward (the board's row 0 is at the bottom); a view drawing with y
// downward hands in (x, -y) and returns its rectangles the same way.
#pragma once

#include <optional>

#include "wordstack/WSCell.h"

struct WSVec2 {
    float x = 0;
    float y = 0;
};

struct WSRect {
    float x = 0;  // left
    float y = 0;  // bottom
    float width = 0;
    float height = 0;

    WSVec2 Center() const { return {x + width / 2, y + height / 2}; }
};

class IWSBoardGeometry {
public:
    virtual ~IWSBoardGeometry() = default;
    // The letter of the drawn tile at the cell; nothing outside the board or for an empty cell.
    virtual std::optional<char> TileLetter(WSCell cell) const = 0;
    // The tile's rectangle in world space.
    virtual WSRect TileWorldRect(WSCell cell) const = 0;
    // The tile's position in world space (its pivot), from which the finger's angle and distance are
    // measured.
    virtual WSVec2 TileWorldPosition(WSCell cell) const { return TileWorldRect(cell).Center(); }
};
