// The row packing shared by the two flexible grids: items of different sizes placed in rows that wrap at a
// maximum width, each row aligned on its own by an anchor. Positions are item centres in a y-up space around
// the grid's pivot.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/Math.h"
#include "foundation/Enums.h"

struct GridPacking {
    struct Row {
        std::vector<std::size_t> items;  // indices into the sizes handed to Pack
        Vec2 size;                       // (row width, height of the item placed last)
    };
    std::vector<Row> rows;
    std::vector<Vec2> positions;  // per item, anchored
    float totalHeight = 0;        // height of row 0 x rows + spacing y x (rows - 1)
    float widestRow = 0;

    // Packs `sizes` scaled by `k`: an item joins the row while row width + spacing x + its width stays below
    // `maxWidth` (equal does not fit).
    static GridPacking Pack(const std::vector<Vec2>& sizes, float k, float maxWidth, Vec2 spacing,
                            GridAnchor anchor);
    // Offset of a row of width w in a block of height H for the anchor.
    static Vec2 CalculateOffset(GridAnchor anchor, Vec2 size);
};
