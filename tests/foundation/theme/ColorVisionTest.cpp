// The meaning colours told apart under simulated colour blindness, and the colour measures they rest on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/theme/ColorVision.h"
#include "foundation/theme/MeaningColors.h"

namespace {
constexpr Rgb8 WHITE{255, 255, 255};
constexpr Rgb8 BLACK{0, 0, 0};
// Clearly different at a glance (2 is about the smallest difference one can see).
constexpr double MIN_DELTA_E = 10;

struct Group {
    std::string name;
    std::vector<Rgb8> colors;  // as they show on the board: every pair must differ
};

// What must differ on screen: the found lines over a white tile and the tile itself, the word-stack tiles
// at rest, selected and hinted, the timer's three states, and a hinted letter against a plain one.
std::vector<Group> GroupsOf(const MeaningColors& m) {
    Group lines{"found lines and the tile", {WHITE}};
    for (Rgb8 c : m.lines)
        lines.colors.push_back(ColorVision::Over(c, MeaningColors::FOUND_LINE_ALPHA, WHITE));
    return {lines,
            {"word-stack tiles", {WHITE, m.stackSelected, m.stackHinted}},
            {"timer", {WHITE, m.timerWarning, m.timerAlert}},
            {"hinted letter", {BLACK, m.hintedLetter}}};
}

// The closest pair of a group as one with that vision sees it.
double SmallestDifference(const Group& g, ColorDeficiency kind, std::string& pair) {
    double smallest = 1e9;
    for (std::size_t i = 0; i < g.colors.size(); ++i)
        for (std::size_t j = i + 1; j < g.colors.size(); ++j) {
            const double d = ColorVision::DeltaE2000(ColorVision::Simulate(g.colors[i], kind),
                                                     ColorVision::Simulate(g.colors[j], kind));
            if (d < smallest) {
                smallest = d;
                pair = std::to_string(i) + " and " + std::to_string(j);
            }
        }
    return smallest;
}

constexpr ColorDeficiency KINDS[] = {ColorDeficiency::NONE, ColorDeficiency::PROTANOPIA,
                                     ColorDeficiency::DEUTERANOPIA, ColorDeficiency::TRITANOPIA};
}  // namespace

TEST(ColorVision, MeasuresMatchTheirPublishedValues) {
    EXPECT_NEAR(ColorVision::ContrastRatio(WHITE, BLACK), 21, 1e-9);
    EXPECT_NEAR(ColorVision::ContrastRatio({118, 118, 118}, WHITE), 4.54, 0.01);  // WCAG's lightest AA grey
    EXPECT_NEAR(ColorVision::DeltaE2000(WHITE, BLACK), 100, 0.01);
    EXPECT_DOUBLE_EQ(ColorVision::DeltaE2000({12, 200, 90}, {12, 200, 90}), 0);
    // Red and green, far apart to most eyes, nearly meet for the red- and green-blind, not the blue-blind.
    const Rgb8 red{213, 94, 0}, green{0, 158, 115};
    EXPECT_GT(ColorVision::DeltaE2000(red, green), 40);
    for (auto kind : {ColorDeficiency::PROTANOPIA, ColorDeficiency::DEUTERANOPIA})
        EXPECT_LT(
            ColorVision::DeltaE2000(ColorVision::Simulate(red, kind), ColorVision::Simulate(green, kind)),
            ColorVision::DeltaE2000(red, green) / 2);
    // Grey stays grey for every kind.
    for (ColorDeficiency kind : KINDS) {
        const Rgb8 g = ColorVision::Simulate({128, 128, 128}, kind);
        EXPECT_LE(ColorVision::DeltaE2000(g, {128, 128, 128}), 1.5);
    }
    EXPECT_EQ(ColorVision::Over({0, 0, 0}, 0.6f, WHITE), (Rgb8{102, 102, 102}));
}

TEST(ColorVision, TheColourBlindSafeSetTellsEveryPairApartUnderEachKindOfColourBlindness) {
    for (const Group& g : GroupsOf(MeaningPalettes::COLOR_BLIND_SAFE))
        for (ColorDeficiency kind : KINDS) {
            std::string pair;
            EXPECT_GE(SmallestDifference(g, kind, pair), MIN_DELTA_E)
                << g.name << ", colours " << pair << ", vision " << static_cast<int>(kind);
        }
}

// The reason for the setting: the standard colours meet under deuteranopia (orange and green lines) and the
// timer's orange and red warnings too.
TEST(ColorVision, TheStandardSetHasPairsThatTheColourBlindCannotTellApart) {
    const auto groups = GroupsOf(MeaningPalettes::STANDARD);
    std::string pair;
    EXPECT_LT(SmallestDifference(groups[0], ColorDeficiency::DEUTERANOPIA, pair), MIN_DELTA_E);
    EXPECT_LT(SmallestDifference(groups[2], ColorDeficiency::DEUTERANOPIA, pair), MIN_DELTA_E);
}
