// The square grid of a word-search board, indexed [x, y]; owns its tiles. A cell may be empty while the
// generator is still placing words.
#pragma once

#include <memory>
#include <vector>

#include "wordsearch/BoardTileModel.h"

class BoardModel final {
public:
    BoardModel() = default;
    BoardModel(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < _width && y < _height; }

    // The tile at (x, y), or null for an empty cell or a position off the board.
    BoardTileModel* At(int x, int y) const;
    BoardTileModel* At(const BoardPositionModel& p) const { return At(p.x, p.y); }
    void Set(int x, int y, std::unique_ptr<BoardTileModel> tile);
    void Clear(int x, int y);

private:
    int _width = 0;
    int _height = 0;
    std::vector<std::unique_ptr<BoardTileModel>> _tiles;  // column by column
};
