// The square grid of a word-search board.
#include "wordsearch/BoardModel.h"

BoardModel::BoardModel(int width, int height)
    : _width(width < 0 ? 0 : width),
      _height(height < 0 ? 0 : height),
      _tiles(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height)) {}

BoardTileModel* BoardModel::At(int x, int y) const {
    if (!Contains(x, y))
        return nullptr;
    return _tiles[static_cast<std::size_t>(x) * _height + y].get();
}

void BoardModel::Set(int x, int y, std::unique_ptr<BoardTileModel> tile) {
    if (Contains(x, y))
        _tiles[static_cast<std::size_t>(x) * _height + y] = std::move(tile);
}

void BoardModel::Clear(int x, int y) {
    Set(x, y, nullptr);
}
