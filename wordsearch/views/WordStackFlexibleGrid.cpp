// Row packing with shrinking retries for the word-stack word panel.
#include "wordsearch/views/WordStackFlexibleGrid.h"

#include "engine/Node.h"
#include "engine/Prefab.h"
#include "wordsearch/views/FlexibleGrid.h"
#include "wordsearch/views/GridRowPacking.h"

// Packs the grid's active item children into rows and looks for the first size factor at which
// they fit the box. After Configure has set the limits, Init tries growing retry numbers and
// writes the scale to the children only once a try fits. Each try replaces the rows, positions and
// total height, so these describe the last one made.
void WordStackFlexibleGrid::Configure(const Json& data) {
    ReadGridSettings(data, maxWidth, maxHeight, spacing, anchor, scaleToFit);
    sizeReducePercentage = PrefabRead::Float(data, "sizeReducePercentage", sizeReducePercentage);
}

bool WordStackFlexibleGrid::UpdateChildPositionAndScale(int retry) {
    Node& grid = GetNode();
    // With the default 0.1, retry 0 packs at full size and retry 3 at 0.7.
    const float k = 1 - sizeReducePercentage * static_cast<float>(retry);
    std::vector<WordStackFlexibleGridItem*> items;
    std::vector<int> childIndex;
    std::vector<Vec2> sizes;
    const auto& children = grid.Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        Node& child = *children[i];
        auto* item = child.GetComponent<WordStackFlexibleGridItem>();
        if (!item || !child.ActiveSelf() || child.IsDestroyed())
            continue;
        items.push_back(item);
        // The three lists stay parallel, but this index counts skipped children too: if child 0 is
        // inactive, child 1 becomes item 0 with index 1.
        childIndex.push_back(static_cast<int>(i));
        sizes.push_back(item->GetSize());
    }
    const GridPacking packing = GridPacking::Pack(sizes, k, maxWidth, spacing, anchor);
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
    _totalHeight = packing.totalHeight;
    // Without scaleToFit the first try is accepted whatever its size, so Init stops at factor 1.
    return !scaleToFit || (packing.widestRow <= maxWidth && packing.totalHeight <= maxHeight);
}

void WordStackFlexibleGrid::Init() {
    GetNode().rect.scale = {1, 1};
    int fitting = -1;
    for (int retry = 0; retry <= MAX_RETRY; ++retry) {
        if (UpdateChildPositionAndScale(retry)) {
            fitting = retry;
            break;
        }
    }
    if (fitting < 0) {
        _appliedScale = 1;
        return;  // the last try's positions stay; scales are left alone
    }
    _appliedScale = 1 - sizeReducePercentage * static_cast<float>(fitting);
    // Inactive items are scaled as well, although the packing skipped them.
    for (const auto& child : GetNode().Children())
        if (child->GetComponent<WordStackFlexibleGridItem>())
            child->rect.scale = {_appliedScale, _appliedScale};
}

float WordStackFlexibleGrid::GetTotalHeight() const {
    return _totalHeight;
}
