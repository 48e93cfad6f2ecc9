// A cell of the word-stack board: x the column from the left, y the row from the bottom; (-1, -1) is no cell.
#pragma once

#include <cstdint>

struct WSCell {
    std::int32_t x = 0;
    std::int32_t y = 0;

    friend constexpr bool operator==(const WSCell&, const WSCell&) = default;
    constexpr WSCell operator+(const WSCell& o) const { return {x + o.x, y + o.y}; }
};

inline constexpr WSCell WS_NO_CELL{-1, -1};
