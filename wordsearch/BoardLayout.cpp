// The plain board layout: square cells 980 / n canvas units wide from the top left corner.
#include "wordsearch/BoardLayout.h"

// Converts both ways between cells and world points: columns run right with world x, rows run down
// against world y, and a tile's position is its centre.
BoardLayout::BoardLayout(int side, WorldPoint origin, float worldPerCanvasUnit)
    : _side(side), _origin(origin), _tileWidth(static_cast<float>(TileWidthFor(side)) * worldPerCanvasUnit) {}

WorldPoint BoardLayout::TileWorldPosition(int x, int y) const {
    // With 10 columns at scale 1 a cell is 98 wide, so tile (2, 0) lies at (245, -49) from the
    // origin.
    return {_origin.x + (static_cast<float>(x) + 0.5f) * _tileWidth,
            _origin.y - (static_cast<float>(y) + 0.5f) * _tileWidth};
}

std::optional<BoardPositionModel> BoardLayout::TileAt(WorldPoint point) const {
    if (_tileWidth <= 0.0f)
        return std::nullopt;
    const float column = (point.x - _origin.x) / _tileWidth;
    const float row = (_origin.y - point.y) / _tileWidth;
    // Checked before the casts, which cut toward zero: a column of -0.5 would otherwise pass as
    // column 0.
    if (column < 0.0f || row < 0.0f)
        return std::nullopt;
    const int x = static_cast<int>(column);
    const int y = static_cast<int>(row);
    if (x >= _side || y >= _side)
        return std::nullopt;
    return BoardPositionModel{x, y};
}
