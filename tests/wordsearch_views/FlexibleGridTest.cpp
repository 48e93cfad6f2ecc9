// The two row-packing grids: wrapping at the maximum width (a row exactly as wide does not fit), anchoring,
// the fit to the box, and the word-stack grid's shrinking retries.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Node.h"
#include "wordsearch/views/FlexibleGrid.h"
#include "wordsearch/views/GridRowPacking.h"
#include "wordsearch/views/WordStackFlexibleGrid.h"

namespace {
struct Item final : FlexibleGridItem {
    Vec2 size;
    Vec2 GetSize() const override { return size; }
};
struct StackItem final : WordStackFlexibleGridItem {
    Vec2 size;
    Vec2 GetSize() const override { return size; }
};

template <class Grid, class It>
Grid& MakeGrid(Node& root, const std::vector<Vec2>& sizes) {
    auto& grid = root.AddComponent<Grid>();
    for (Vec2 s : sizes)
        root.CreateChild("Item").AddComponent<It>().size = s;
    return grid;
}

// Centre of child i in y-up grid space, as the packing computed it.
Vec2 Centre(Node& root, std::size_t i) {
    const Vec2 p = root.Children()[i]->rect.anchoredPosition;
    return {p.x, -p.y};
}
}  // namespace

TEST(FlexibleGrid, ARowExactlyAsWideAsTheLimitDoesNotFit) {
    struct Case {
        float maxWidth;
        std::size_t rows;
    };
    // Two 240-wide items with 20 between them need 500.
    for (const Case c : {Case{500, 2}, Case{501, 1}}) {
        Node root("Grid");
        auto& grid = MakeGrid<FlexibleGrid, Item>(root, {{240, 60}, {240, 60}});
        grid.maxWidth = c.maxWidth;
        grid.spacing = {20, 10};
        grid.Init();
        EXPECT_EQ(grid.Rows().size(), c.rows) << c.maxWidth;
    }
}

TEST(FlexibleGrid, RowsAreCentredOnTheirOwnAndTheBlockVertically) {
    Node root("Grid");
    auto& grid = MakeGrid<FlexibleGrid, Item>(root, {{200, 50}, {300, 50}, {100, 50}});
    grid.maxWidth = 600;
    grid.spacing = {20, 10};
    grid.anchor = GridAnchor::CENTER;
    grid.Init();
    ASSERT_EQ(grid.Rows().size(), 2u);
    EXPECT_EQ(grid.Rows()[0].itemsIndex, (std::vector<int>{0, 1}));
    EXPECT_FLOAT_EQ(grid.GetTotalHeight(), 110);
    // Row 0 is 520 wide: its items centre around x = 0; row 1 holds the last item alone.
    EXPECT_FLOAT_EQ(Centre(root, 0).x, -160);
    EXPECT_FLOAT_EQ(Centre(root, 1).x, 110);
    EXPECT_FLOAT_EQ(Centre(root, 2).x, 0);
    EXPECT_FLOAT_EQ(Centre(root, 0).y, 30);
    EXPECT_FLOAT_EQ(Centre(root, 2).y, -30);
}

TEST(FlexibleGrid, AnchorOffsets) {
    const Vec2 size{100, 40};
    const std::pair<GridAnchor, Vec2> cases[] = {
        {GridAnchor::CENTER, {-50, 20}},    {GridAnchor::TOP, {-50, 0}},
        {GridAnchor::BOTTOM, {-50, 40}},    {GridAnchor::LEFT, {0, 20}},
        {GridAnchor::RIGHT, {-100, 20}},    {GridAnchor::TOP_RIGHT, {-100, 0}},
        {GridAnchor::BOTTOM_LEFT, {0, 40}}, {GridAnchor::BOTTOM_RIGHT, {-100, 40}},
        {GridAnchor::TOP_LEFT, {0, 0}}};
    for (auto [anchor, offset] : cases)
        EXPECT_EQ(GridPacking::CalculateOffset(anchor, size), offset) << EnumName(anchor);
}

TEST(FlexibleGrid, TotalHeightCountsEveryRowAtTheHeightOfTheFirst) {
    Node root("Grid");
    auto& grid = MakeGrid<FlexibleGrid, Item>(root, {{300, 40}, {300, 90}, {300, 90}});
    grid.maxWidth = 400;
    grid.spacing = {10, 5};
    grid.Init();
    ASSERT_EQ(grid.Rows().size(), 3u);
    EXPECT_FLOAT_EQ(grid.GetTotalHeight(), 40 * 3 + 5 * 2);
}

TEST(FlexibleGrid, ScaleToFitFillsTheWidthUnlessTooTall) {
    struct Case {
        float maxHeight;
        float scale;
    };
    // Content 250 wide and 50 high in a box 500 wide: double, unless the box is lower than 100; a box as
    // high as the content keeps it, and content taller than its box is left at its size.
    for (const Case c : {Case{400, 2}, Case{100, 2}, Case{75, 1.5f}, Case{50, 1}, Case{40, 1}}) {
        Node root("Grid");
        auto& grid = MakeGrid<FlexibleGrid, Item>(root, {{250, 50}});
        grid.maxWidth = 500;
        grid.maxHeight = c.maxHeight;
        grid.scaleToFit = true;
        grid.Init();
        EXPECT_FLOAT_EQ(root.rect.scale.x, c.scale) << c.maxHeight;
    }
}

TEST(WordStackFlexibleGrid, WordsThatFitOnlyAtEightyPercentShowEverySlotAtThatScale) {
    Node root("Grid");
    // Five 100-high rows need 500 + 4 x 10; at 80 % they need 400 + 40 = 440.
    auto& grid = MakeGrid<WordStackFlexibleGrid, StackItem>(root, std::vector<Vec2>(5, Vec2{300, 100}));
    grid.maxWidth = 350;
    grid.maxHeight = 440;
    grid.spacing = {10, 10};
    grid.Init();
    EXPECT_FLOAT_EQ(grid.AppliedScale(), 0.8f);
    for (const auto& child : root.Children())
        EXPECT_FLOAT_EQ(child->rect.scale.x, 0.8f);
    EXPECT_FLOAT_EQ(root.rect.scale.x, 1);

    // A box nothing fits in keeps the last try's positions and leaves the scales alone.
    Node none("Grid");
    auto& tight = MakeGrid<WordStackFlexibleGrid, StackItem>(none, {{300, 100}});
    tight.maxWidth = 350;
    tight.maxHeight = -1;
    tight.Init();
    EXPECT_FLOAT_EQ(none.Children()[0]->rect.scale.x, 1);
}
