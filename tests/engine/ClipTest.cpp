// Cutting drawing to a mask's rectangle: quads keep the matching part of their picture, triangles their
// colours along the cut, and a masked subtree takes no tap outside its mask.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Clip.h"
#include "engine/Image.h"
#include "engine/RectMask.h"
#include "tests/engine/EngineFixture.h"

namespace {
float Area(const std::vector<Vertex>& v, const std::vector<int>& idx) {
    float area = 0;
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        const Vec2 a = v[static_cast<std::size_t>(idx[i])].position;
        const Vec2 b = v[static_cast<std::size_t>(idx[i + 1])].position;
        const Vec2 c = v[static_cast<std::size_t>(idx[i + 2])].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}
}  // namespace

TEST(ClipTest, AQuadKeepsThePartInsideWithTheMatchingPartOfItsPicture) {
    const Rect clip{0, 100, 1000, 200};  // rows 100 to 300
    struct Case {
        const char* name;
        Rect quad;
        bool drawn;
        Rect at, uv;
    };
    const Case cases[] = {
        {"inside", {10, 150, 100, 100}, true, {10, 150, 100, 100}, {0, 0, 1, 1}},
        {"cut at the bottom", {10, 250, 100, 100}, true, {10, 250, 100, 50}, {0, 0, 1, 0.5f}},
        {"cut at the top", {10, 50, 100, 100}, true, {10, 100, 100, 50}, {0, 0.5f, 1, 0.5f}},
        {"its edge on the clip's edge, outside", {10, 300, 100, 100}, false, {}, {}},
        {"wholly above", {10, 0, 100, 99}, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto cut = Clip::Quad(c.quad, {0, 0, 1, 1}, clip);
        ASSERT_EQ(cut.has_value(), c.drawn);
        if (!cut)
            continue;
        EXPECT_FLOAT_EQ(cut->first.y, c.at.y);
        EXPECT_FLOAT_EQ(cut->first.h, c.at.h);
        EXPECT_FLOAT_EQ(cut->second.y, c.uv.y);
        EXPECT_FLOAT_EQ(cut->second.h, c.uv.h);
    }
}

TEST(ClipTest, TrianglesAreCutAtTheEdgeWithTheirColoursInterpolated) {
    // A square 0..100 of two triangles, black at the top and white at the bottom, cut to rows 0..50.
    const std::vector<Vertex> square{{{0, 0}, Colors::BLACK, {0, 0}},
                                     {{100, 0}, Colors::BLACK, {1, 0}},
                                     {{100, 100}, Colors::WHITE, {1, 1}},
                                     {{0, 100}, Colors::WHITE, {0, 1}}};
    const std::vector<int> indices{0, 1, 2, 0, 2, 3};
    std::vector<Vertex> v;
    std::vector<int> idx;
    Clip::Triangles(square, indices, {0, 0, 100, 50}, v, idx);
    EXPECT_NEAR(Area(v, idx), 5000, 0.5f);
    for (const Vertex& p : v) {
        EXPECT_LE(p.position.y, 50.001f);
        if (std::fabs(p.position.y - 50) < 0.001f) {
            EXPECT_NEAR(p.color.r, 0.5f, 0.001f);  // half-way from black to white
            EXPECT_NEAR(p.uv.y, 0.5f, 0.001f);
        }
    }
    v.clear();
    idx.clear();
    Clip::Triangles(square, indices, {200, 0, 100, 100}, v, idx);
    EXPECT_TRUE(idx.empty());
}

class RectMaskTest : public EngineTest {};

TEST_F(RectMaskTest, AMaskedChildTakesNoTapOutsideTheMaskAndItsOwnTapsInside) {
    Node& list = Box("list", {0, 100, 500, 200});
    list.AddComponent<RectMask>();
    Node& row = list.CreateChild("row");
    row.rect.anchorMin = row.rect.anchorMax = {0, 0};
    row.rect.pivot = {0, 0};
    row.rect.anchoredPosition = {0, 150};  // half of it below the list
    row.rect.sizeDelta = {500, 100};
    row.AddComponent<Image>();
    EXPECT_EQ(scene().Raycast({250, 280}), &row);
    EXPECT_EQ(scene().Raycast({250, 320}), nullptr);  // where the row is drawn no more
    list.GetComponent<RectMask>()->enabled = false;
    EXPECT_EQ(scene().Raycast({250, 320}), &row);
}
