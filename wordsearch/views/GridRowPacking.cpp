// Row packing and anchoring of the flexible grids.
#include "wordsearch/views/GridRowPacking.h"

#include <algorithm>

// Packs items greedily into rows in two passes. The first pass in Pack walks the sizes in order,
// setting each scaled item down from the left edge at x = 0 and stepping downwards for each new
// row, because y grows upwards. The second pass needs the finished row widths and the row count,
// so only then does it shift each row by CalculateOffset for the anchor. Empty input returns an
// empty packing with zero extents.
Vec2 GridPacking::CalculateOffset(GridAnchor anchor, Vec2 size) {
    const float w = size.x, h = size.y;
    switch (anchor) {
        case GridAnchor::CENTER:
            return {-w / 2, h / 2};
        case GridAnchor::TOP:
            return {-w / 2, 0};
        case GridAnchor::BOTTOM:
            return {-w / 2, h};
        case GridAnchor::LEFT:
            return {0, h / 2};
        case GridAnchor::RIGHT:
            return {-w, h / 2};
        case GridAnchor::TOP_RIGHT:
            return {-w, 0};
        case GridAnchor::BOTTOM_LEFT:
            return {0, h};
        case GridAnchor::BOTTOM_RIGHT:
            return {-w, h};
        default:
            return {0, 0};
    }
}

GridPacking GridPacking::Pack(const std::vector<Vec2>& sizes, float k, float maxWidth, Vec2 spacing,
                              GridAnchor anchor) {
    GridPacking out;
    out.positions.resize(sizes.size());
    float rowWidth = 0, rowY = 0;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const Vec2 s = sizes[i] * k;
        // The first item opens row 0 whatever its width, so an item wider than the limit still
        // gets a place.
        if (out.rows.empty()) {
            rowY = -s.y / 2;
            out.positions[i] = {s.x / 2, rowY};
            rowWidth = s.x;
            out.rows.push_back({});
        } else if (rowWidth + spacing.x + s.x < maxWidth) {
            // With widths of 100, a gap of 10 and a limit of 250, the second item is centred at
            // 160 and the row grows to 210; a third would reach 320, so it wraps.
            out.positions[i] = {rowWidth + spacing.x + s.x / 2, rowY};
            rowWidth += spacing.x + s.x;
        } else {
            rowY = rowY - s.y - spacing.y;
            out.positions[i] = {s.x / 2, rowY};
            rowWidth = s.x;
            out.rows.push_back({});
        }
        Row& row = out.rows.back();
        row.items.push_back(i);
        row.size = {rowWidth, s.y};
    }
    if (out.rows.empty())
        return out;
    const float rows = static_cast<float>(out.rows.size());
    out.totalHeight = out.rows.front().size.y * rows + spacing.y * (rows - 1);
    for (const Row& row : out.rows) {
        out.widestRow = std::max(out.widestRow, row.size.x);
        // For two rows 40 high with a gap of 10 the height is 90, so CENTER lifts the row centres
        // from -20 and -70 to 25 and -25.
        const Vec2 offset = CalculateOffset(anchor, {row.size.x, out.totalHeight});
        for (std::size_t i : row.items)
            out.positions[i] = out.positions[i] + offset;
    }
    return out;
}
