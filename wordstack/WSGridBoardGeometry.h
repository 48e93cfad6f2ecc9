// A plain board geometry over the board model: square tiles on a regular grid (tools, tests, headless play).
#pragma once

#include "wordstack/IWSBoardGeometry.h"
#include "wordstack/WSLetterBoardManager.h"

class WSGridBoardGeometry final : public IWSBoardGeometry {
public:
    static constexpr float TILE_SIZE = 100;

    // Cell centres as the board view places them: x = centreX - 50 W + 50 + 100 i, y = 50 + 100 j.
    // `board` is not owned and must outlive this.
    explicit WSGridBoardGeometry(const WSLetterBoardManager& board, float centreX = 0)
        : _board(board), _x0(centreX) {}

    std::optional<char> TileLetter(WSCell cell) const override {
        if (cell.x >= _board.Width() || cell.y >= _board.Height())
            return std::nullopt;
        const WSLetterModel* tile = _board.LetterList().At(cell);
        return tile ? std::optional<char>(tile->Letter()) : std::nullopt;
    }
    WSRect TileWorldRect(WSCell cell) const override {
        const WSVec2 c = CellCentre(cell);
        return {c.x - TILE_SIZE / 2, c.y - TILE_SIZE / 2, TILE_SIZE, TILE_SIZE};
    }
    WSVec2 CellCentre(WSCell cell) const {
        const float w = static_cast<float>(_board.Width());
        return {_x0 - TILE_SIZE / 2 * w + TILE_SIZE / 2 + TILE_SIZE * static_cast<float>(cell.x),
                TILE_SIZE / 2 + TILE_SIZE * static_cast<float>(cell.y)};
    }

private:
    const WSLetterBoardManager& _board;
    float _x0;
};
