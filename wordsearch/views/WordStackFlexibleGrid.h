// The word-stack word panel's row-packing layout: like the flexible grid, but when the rows do not fit the
// box it shrinks every item step by step (10 % of the size a step by default) until they do.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "foundation/Enums.h"
#include "foundation/Json.h"

class WordStackFlexibleGridItem : public Component {
public:
    virtual Vec2 GetSize() const = 0;
};

class WordStackFlexibleGrid final : public Component {
public:
    static constexpr int MAX_RETRY = 10;

    struct GridRowData {
        int index = 0;
        Vec2 size;
        std::vector<WordStackFlexibleGridItem*> items;  // non-owning: children of the grid
        std::vector<int> itemsIndex;

        void AddItem(WordStackFlexibleGridItem& item, int itemIndex) {
            items.push_back(&item);
            itemsIndex.push_back(itemIndex);
        }
        void UpdateSize(Vec2 v) { size = v; }
    };

    float maxWidth = 900;
    float maxHeight = 400;
    Vec2 spacing{20, 20};
    GridAnchor anchor = GridAnchor::CENTER;
    bool scaleToFit = true;
    float sizeReducePercentage = 0.1f;

    // Reads the grid settings (see FlexibleGrid) and sizeReducePercentage.
    void Configure(const Json& data);

    // Lays out the children, shrinking them until they fit (when scaleToFit).
    void Init();
    // One try at the size factor 1 - sizeReducePercentage x retry; whether it fits.
    bool UpdateChildPositionAndScale(int retry);
    float GetTotalHeight() const;
    const std::vector<GridRowData>& Rows() const { return rowsData; }
    // The size factor of the try that fitted (1 when none did).
    float AppliedScale() const { return _appliedScale; }

private:
    std::vector<GridRowData> rowsData;
    float _totalHeight = 0;
    float _appliedScale = 1;
};
