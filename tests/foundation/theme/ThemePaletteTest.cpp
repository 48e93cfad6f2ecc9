// The dark table: look-ups by sprite before the any-sprite entries, texts by colour, nothing while the light
// theme is in force, and a bad table refused whole with the entry named.
#include <gtest/gtest.h>

#include "foundation/theme/ThemePalette.h"

namespace {
// White stands in both image entries, so the dark colour returned shows which entry answered:
// #23263A for the card, #101010 (16, 16, 16) for any sprite.
const Json TABLE = Json::parse(R"({
  "images": [{"sprite": "card", "color": "#FFFFFF", "dark": "#23263A"},
             {"color": "#FFFFFF", "dark": "#101010"}],
  "texts": [{"color": "#2E2B4F", "dark": "#ECEAF8"}]})");
constexpr Rgb8 WHITE{255, 255, 255};
}  // namespace

TEST(ThemePalette, LooksUpBySpriteThenAnySpriteAndOnlyWhileDark) {
    ThemePalette theme;
    std::string error;
    ASSERT_TRUE(theme.LoadDark(TABLE, error)) << error;
    EXPECT_FALSE(theme.ImageColor("card", WHITE));  // light theme: as authored
    theme.SetDark(true);
    struct Case {
        const char* sprite;
        Rgb8 color;
        std::optional<Rgb8> shown;
    };
    // "chest" has no entry of its own and takes the any-sprite one. Red 254 instead of 255 already
    // finds nothing, since colours must match exactly.
    for (const Case& c : {Case{"card", WHITE, Rgb8{0x23, 0x26, 0x3A}}, Case{"chest", WHITE, Rgb8{16, 16, 16}},
                          Case{"", WHITE, Rgb8{16, 16, 16}}, Case{"card", {254, 255, 255}, std::nullopt}})
        EXPECT_EQ(theme.ImageColor(c.sprite, c.color), c.shown) << c.sprite;
    EXPECT_EQ(theme.TextColor({0x2E, 0x2B, 0x4F}), (Rgb8{0xEC, 0xEA, 0xF8}));
    // White is listed for images only, and texts don't borrow from that list.
    EXPECT_FALSE(theme.TextColor(WHITE));
}

TEST(ThemePalette, ABadTableIsRefusedWholeAndNamesItsEntry) {
    ThemePalette theme;
    std::string error;
    // A good table in force, and dark switched on, let the loop see whether a refused load
    // disturbs it.
    ASSERT_TRUE(theme.LoadDark(TABLE, error));
    theme.SetDark(true);
    struct Case {
        const char* json;
        const char* named;
    };
    // Entries count from 0: in the second case the first text is sound and the next lacks its
    // "color", hence entry 1.
    for (const Case& c : {Case{R"({"images": [{"color": "#FFFFFF", "dark": "#12345"}]})", "images entry 0"},
                          Case{R"({"texts": [{"color": "#000000", "dark": "#111111"}, {"dark": "#111111"}]})",
                               "texts entry 1"},
                          Case{R"({"images": 3})", "lists"}, Case{R"([1, 2])", "lists"}}) {
        // Otherwise a message left by the case before could satisfy the search below, as two cases
        // look for "lists".
        error.clear();
        EXPECT_FALSE(theme.LoadDark(Json::parse(c.json), error)) << c.json;
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        // The table in force before stays.
        EXPECT_EQ(theme.ImageColor("card", WHITE), (Rgb8{0x23, 0x26, 0x3A})) << c.json;
    }
    // Hex digits are read in either letter case.
    EXPECT_EQ(ThemePalette::ParseHex("#0a0B0c"), (Rgb8{10, 11, 12}));
    for (const char* bad : {"0A0B0C", "#0A0B0", "#0A0B0C0", "#GG0000", ""})
        EXPECT_FALSE(ThemePalette::ParseHex(bad)) << bad;
}
