// The plain word-search board layout, for tests and the headless bot (the board view has its own).
#pragma once

#include "wordsearch/IBoardGeometry.h"

// The board of the game screen: n columns of square cells 980 / n canvas units wide (integer
// division), tile (0, 0) at the top left corner `origin`; `worldPerCanvasUnit` converts to world units.
class BoardLayout final : public IBoardGeometry {
public:
    static constexpr int BOARD_WIDTH = 980;  // 1080 canvas units less 100 of padding

    explicit BoardLayout(int side, WorldPoint origin = {}, float worldPerCanvasUnit = 1.0f);

    static int TileWidthFor(int side) { return side > 0 ? BOARD_WIDTH / side : BOARD_WIDTH; }
    int Side() const { return _side; }
    // Tile width in world units.
    float TileWidth() const { return _tileWidth; }

    WorldPoint TileWorldPosition(int x, int y) const override;
    std::optional<BoardPositionModel> TileAt(WorldPoint point) const override;

private:
    int _side;
    WorldPoint _origin;
    float _tileWidth;
};
