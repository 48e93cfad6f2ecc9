// Row packing of the flexible grid, with the optional fit to its box.
#include "wordsearch/views/FlexibleGrid.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "engine/Node.h"
#include "engine/Prefab.h"
#include "wordsearch/views/GridRowPacking.h"

namespace {
// A GridAnchor by its name ("CENTER", "TOP_LEFT"...); none for another name.
std::optional<GridAnchor> AnchorNamed(std::string_view name) {
    // Walks the enum by value, so the anchors must stay contiguous from CENTER to BOTTOM_RIGHT.
    for (int i = ToInt(GridAnchor::CENTER); i <= ToInt(GridAnchor::BOTTOM_RIGHT); ++i)
        if (EnumName(static_cast<GridAnchor>(i)) == name)
            return static_cast<GridAnchor>(i);
    return std::nullopt;
}
}  // namespace

void ReadGridSettings(const Json& data, float& maxWidth, float& maxHeight, Vec2& spacing, GridAnchor& anchor,
                      bool& scaleToFit) {
    // The current value serves as the fallback, so a missing key leaves the setting unchanged.
    maxWidth = PrefabRead::Float(data, "maxWidth", maxWidth);
    maxHeight = PrefabRead::Float(data, "maxHeight", maxHeight);
    spacing = PrefabRead::ReadVec2(data.value("spacing", Json()), spacing);
    if (auto name = PrefabRead::String(data, "anchor"); !name.empty()) {
        // An unknown name keeps the anchor already set.
        if (auto parsed = AnchorNamed(name))
            anchor = *parsed;
    }
    scaleToFit = PrefabRead::Bool(data, "scaleToFit", scaleToFit);
}

void PlaceGridChild(Node& grid, Node& child, Vec2 position) {
    child.rect.anchorMin = child.rect.anchorMax = grid.rect.pivot;
    child.rect.pivot = {0.5f, 0.5f};
    // Positions come in y-up while rects count y downwards, hence the sign change: (30, 50) is
    // stored as (30, -50).
    child.rect.anchoredPosition = {position.x, -position.y};
}

void FlexibleGrid::Configure(const Json& data) {
    ReadGridSettings(data, maxWidth, maxHeight, spacing, anchor, scaleToFit);
}

void FlexibleGrid::Init() {
    Node& grid = GetNode();
    // Drops the scale of an earlier layout, as the early returns below rely on it being 1.
    grid.rect.scale = {1, 1};
    std::vector<FlexibleGridItem*> items;
    std::vector<int> childIndex;
    std::vector<Vec2> sizes;
    const auto& children = grid.Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        Node& child = *children[i];
        auto* item = child.GetComponent<FlexibleGridItem>();
        // Skipped children take no room, but they still count in the child index: an item, a plain
        // node and another item give indices 0 and 2.
        if (!item || !child.ActiveSelf() || child.IsDestroyed())
            continue;
        items.push_back(item);
        childIndex.push_back(static_cast<int>(i));
        sizes.push_back(item->GetSize());
    }
    // The packing refers to items by their position in sizes, so items, childIndex and sizes must
    // be filled in step.
    const GridPacking packing = GridPacking::Pack(sizes, 1, maxWidth, spacing, anchor);
    rowsData.clear();
    for (std::size_t r = 0; r < packing.rows.size(); ++r) {
        GridRowData row;
        row.index = static_cast<int>(r);
        for (std::size_t i : packing.rows[r].items)
            row.AddItem(*items[i], childIndex[i]);
        row.UpdateSize(packing.rows[r].size);
        rowsData.push_back(std::move(row));
    }
    for (std::size_t i = 0; i < items.size(); ++i)
        PlaceGridChild(grid, items[i]->GetNode(), packing.positions[i]);
    // This height is taken before scaling, so a fitted grid appears taller than the value
    // reported.
    _totalHeight = packing.totalHeight;

    if (!scaleToFit)
        return;
    // Grow to fill the width, but never past the box's height; a block already taller than its box (or
    // wider) stays at its own size rather than growing further out of it.
    const float widest = packing.widestRow;
    const float h = packing.totalHeight;
    if (widest <= 0 || widest >= maxWidth || h > maxHeight)
        return;
    // The smaller ratio wins. With a 900 by 400 box and a block 600 wide and 320 high, width
    // allows 1.5 but height only 1.25, so both axes use 1.25.
    float scale = maxWidth / widest;
    if (h > 0)
        scale = std::min(scale, maxHeight / h);
    grid.rect.scale = {scale, scale};
}

float FlexibleGrid::GetTotalHeight() const {
    return _totalHeight;
}
