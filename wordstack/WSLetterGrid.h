// The grid of board tiles indexed by cell; an empty cell holds nothing. Cells outside read as empty.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "wordstack/WSLetterModel.h"

class WSLetterGrid final {
public:
    WSLetterGrid() = default;
    WSLetterGrid(int width, int height)
        : _width(width < 0 ? 0 : width),
          _height(height < 0 ? 0 : height),
          _cells(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height)) {}

    int GridWidth() const { return _width; }
    int GridHeight() const { return _height; }
    bool Contains(WSCell c) const { return c.x >= 0 && c.y >= 0 && c.x < _width && c.y < _height; }
    bool Has(WSCell c) const { return At(c) != nullptr; }

    const WSLetterModel* At(WSCell c) const {
        if (!Contains(c))
            return nullptr;
        const auto& cell = _cells[Index(c)];
        return cell ? &*cell : nullptr;
    }
    WSLetterModel* At(WSCell c) { return const_cast<WSLetterModel*>(std::as_const(*this).At(c)); }

    // Puts the tile into the cell it names; false (nothing stored) when that cell is not on the grid.
    bool Put(WSLetterModel tile) {
        if (!Contains(tile.Pos()))
            return false;
        _cells[Index(tile.Pos())] = tile;
        return true;
    }
    std::optional<WSLetterModel> Take(WSCell c) {
        if (!Contains(c))
            return std::nullopt;
        return std::exchange(_cells[Index(c)], std::nullopt);
    }
    // Exchanges two cells; each moved tile takes its new cell. False when a cell lies outside the grid.
    bool Swap(WSCell a, WSCell b) {
        if (!Contains(a) || !Contains(b))
            return false;
        std::swap(_cells[Index(a)], _cells[Index(b)]);
        if (auto& t = _cells[Index(a)])
            t->UpdatePos(a.x, a.y);
        if (auto& t = _cells[Index(b)])
            t->UpdatePos(b.x, b.y);
        return true;
    }
    int TileCount() const {
        int n = 0;
        for (const auto& c : _cells)
            n += c ? 1 : 0;
        return n;
    }

private:
    std::size_t Index(WSCell c) const {
        return static_cast<std::size_t>(c.x) * static_cast<std::size_t>(_height) +
               static_cast<std::size_t>(c.y);
    }

    int _width = 0;
    int _height = 0;
    std::vector<std::optional<WSLetterModel>> _cells;  // column by column
};
