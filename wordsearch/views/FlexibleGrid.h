// A row-packing layout: its children (flexible-grid items) go into rows that wrap at a maximum width, each
// row aligned by an anchor, the whole optionally scaled to fill the width within a maximum height. The word
// list and the bonus-word popup use it.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "foundation/Enums.h"
#include "foundation/Json.h"

class Node;

// A child of a flexible grid; its size decides its place.
class FlexibleGridItem : public Component {
public:
    virtual Vec2 GetSize() const = 0;
};

class FlexibleGrid final : public Component {
public:
    struct GridRowData {
        int index = 0;
        Vec2 size;
        std::vector<FlexibleGridItem*> items;  // non-owning: children of the grid
        std::vector<int> itemsIndex;           // each item's position among the grid's children

        void AddItem(FlexibleGridItem& item, int itemIndex) {
            items.push_back(&item);
            itemsIndex.push_back(itemIndex);
        }
        void UpdateSize(Vec2 v) { size = v; }
    };

    float maxWidth = 900;
    float maxHeight = 400;
    Vec2 spacing{20, 20};
    GridAnchor anchor = GridAnchor::CENTER;
    bool scaleToFit = false;

    // Reads maxWidth, maxHeight, spacing [x, y], anchor (a GridAnchor name) and scaleToFit.
    void Configure(const Json& data);

    // Lays out the items among the children.
    void Init();
    float GetTotalHeight() const;
    const std::vector<GridRowData>& Rows() const { return rowsData; }

private:
    std::vector<GridRowData> rowsData;
    float _totalHeight = 0;
};

// Reads the grid settings shared by both flexible grids from a prefab.
void ReadGridSettings(const Json& data, float& maxWidth, float& maxHeight, Vec2& spacing, GridAnchor& anchor,
                      bool& scaleToFit);
// Places the child at `position` (y-up, around the grid's pivot) with its anchors on that pivot.
void PlaceGridChild(Node& grid, Node& child, Vec2 position);
