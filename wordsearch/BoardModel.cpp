// The square grid of a word-search board.
#include "wordsearch/BoardModel.h"

// Keeps tiles in two stores; At looks at those from Build first, then at those from Set.
BoardModel::BoardModel(int width, int height)
    : _width(width < 0 ? 0 : width), _height(height < 0 ? 0 : height), _set(CellCount()) {}

BoardTileModel* BoardModel::At(int x, int y) const {
    if (!Contains(x, y))
        return nullptr;
    const std::size_t i = Index(x, y);
    if (_built && _built[i])
        return &*_built[i];
    return _set.empty() ? nullptr : _set[i].get();
}

void BoardModel::Set(int x, int y, std::unique_ptr<BoardTileModel> tile) {
    if (!Contains(x, y))
        return;
    const std::size_t i = Index(x, y);
    // At prefers a built tile, so the old one must go or it would hide the new one. Pointers to
    // the replaced tile become invalid.
    if (_built)
        _built[i].reset();
    if (_set.empty())
        _set.resize(CellCount());
    _set[i] = std::move(tile);
}

void BoardModel::Clear(int x, int y) {
    Set(x, y, nullptr);
}
