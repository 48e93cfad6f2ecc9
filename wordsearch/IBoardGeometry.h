// Where the board's tiles are in the world: the board view implements it from its layout, BoardLayout is the
// plain layout for tests and the headless bot. World y grows upwards on screen; board y grows downwards.
#pragma once

#include <cmath>
#include <optional>

#include "wordsearch/BoardPositionModel.h"

struct WorldPoint {
    float x = 0.0f;
    float y = 0.0f;
};

inline float WorldDistance(WorldPoint a, WorldPoint b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

class IBoardGeometry {
public:
    virtual ~IBoardGeometry() = default;
    // Centre of tile (x, y).
    virtual WorldPoint TileWorldPosition(int x, int y) const = 0;
    // The tile under a world point, or none off the board.
    virtual std::optional<BoardPositionModel> TileAt(WorldPoint point) const = 0;
};
