// Atlas pages: every place inside the page, none overlapping another or its gap, refusals at the exact
// limits, and a reset page taking what a full one refused.
#include <gtest/gtest.h>

#include <vector>

#include "engine/AtlasPacker.h"

namespace {
struct Placed {
    int x, y, w, h;
};

// Two places closer than the gap (or overlapping).
bool TooClose(const Placed& a, const Placed& b, int gap) {
    return a.x < b.x + b.w + gap && b.x < a.x + a.w + gap && a.y < b.y + b.h + gap && b.y < a.y + a.h + gap;
}
}  // namespace

TEST(AtlasPackerTest, SizesAtAndPastThePageLimits) {
    struct Case {
        int w, h;
        bool fits;
    } cases[] = {
        {64, 64, true}, {64, 1, true}, {1, 64, true},  {65, 1, false},
        {1, 65, false}, {0, 5, false}, {5, -1, false},
    };
    for (const Case& c : cases) {
        AtlasPacker page(64);
        const auto place = page.Add(c.w, c.h);
        EXPECT_EQ(place.has_value(), c.fits) << c.w << " x " << c.h;
        if (place) {
            EXPECT_EQ(place->x, 0);
            EXPECT_EQ(place->y, 0);
        }
    }
}

TEST(AtlasPackerTest, PlacesStayInsideAndApartUntilThePageIsFull) {
    constexpr int SIZE = 256, GAP = 2;
    AtlasPacker page(SIZE, GAP);
    std::vector<Placed> placed;
    int refused = 0;
    // Lines of text of a few heights and many widths, as one style's words are.
    for (int i = 0; i < 1000; ++i) {
        const int w = 7 + (i * 37) % 90, h = 20 + (i % 3) * 6;
        const auto at = page.Add(w, h);
        if (!at) {
            ++refused;
            continue;
        }
        const Placed p{at->x, at->y, w, h};
        EXPECT_GE(p.x, 0);
        EXPECT_GE(p.y, 0);
        EXPECT_LE(p.x + w, SIZE) << i;
        EXPECT_LE(p.y + h, SIZE) << i;
        for (const Placed& q : placed)
            ASSERT_FALSE(TooClose(p, q, GAP)) << i << " at " << p.x << "," << p.y;
        placed.push_back(p);
    }
    EXPECT_GT(placed.size(), 40u);  // a page of 256 x 256 holds dozens of 50 x 26 words
    EXPECT_GT(refused, 0) << "the page filled up";
}

TEST(AtlasPackerTest, AShortLineJoinsAShelfInsteadOfStartingOne) {
    AtlasPacker page(100, 0);
    ASSERT_TRUE(page.Add(40, 30));
    const auto shorter = page.Add(40, 20);
    ASSERT_TRUE(shorter);
    EXPECT_EQ(shorter->y, 0);
    EXPECT_EQ(shorter->x, 40);
    // The shelf is full across (80 + 30 > 100): the next goes under it.
    const auto next = page.Add(30, 30);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->y, 30);
}

TEST(AtlasPackerTest, AResetPageTakesWhatTheFullOneRefused) {
    AtlasPacker page(64);
    ASSERT_TRUE(page.Add(64, 64));
    EXPECT_FALSE(page.Add(1, 1));
    page.Reset();
    const auto again = page.Add(64, 64);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->x, 0);
    EXPECT_EQ(again->y, 0);
}
