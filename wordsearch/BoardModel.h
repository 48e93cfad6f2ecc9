// The square grid of a word-search board, indexed [x, y]; owns its tiles. A cell may be empty while a board
// is being put together tile by tile.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "wordsearch/BoardTileModel.h"

class BoardModel final {
public:
    // One cell of a board built in one piece.
    struct Cell {
        char letter;  // lower-case a to z
        bool isFakeTile;
    };

    BoardModel() = default;
    // A board of empty cells, filled with Set.
    BoardModel(int width, int height);
    // Every tile at once, column by column (x outer, y inner, the order `cellAt` is called in), all NORMAL;
    // the tiles share one allocation, which keeps generating boards cheap.
    template <class CellAt>
    static BoardModel Build(int width, int height, CellAt&& cellAt);

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < _width && y < _height; }

    // The tile at (x, y), or null for an empty cell or a position off the board.
    BoardTileModel* At(int x, int y) const;
    BoardTileModel* At(const BoardPositionModel& p) const { return At(p.x, p.y); }
    void Set(int x, int y, std::unique_ptr<BoardTileModel> tile);
    void Clear(int x, int y);

private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(x) * static_cast<std::size_t>(_height) + static_cast<std::size_t>(y);
    }
    std::size_t CellCount() const {
        return static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height);
    }

    int _width = 0;
    int _height = 0;
    // Tiles made by Build, column by column (none when the board was built tile by tile).
    std::unique_ptr<std::optional<BoardTileModel>[]> _built;
    // Tiles handed over by Set, column by column (empty until the first Set on a built board).
    std::vector<std::unique_ptr<BoardTileModel>> _set;
};

template <class CellAt>
BoardModel BoardModel::Build(int width, int height, CellAt&& cellAt) {
    BoardModel board;
    board._width = width < 0 ? 0 : width;
    board._height = height < 0 ? 0 : height;
    board._built = std::make_unique_for_overwrite<std::optional<BoardTileModel>[]>(board.CellCount());
    for (int x = 0; x < board._width; ++x)
        for (int y = 0; y < board._height; ++y) {
            const Cell cell = cellAt(x, y);
            board._built[board.Index(x, y)].emplace(
                CharacterModel{static_cast<char16_t>(static_cast<unsigned char>(cell.letter))},
                BoardPositionModel{x, y}, cell.isFakeTile, TileDisplayType::NORMAL);
        }
    return board;
}
