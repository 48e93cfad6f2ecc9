// The word-search screen on screens taller than the design: the board and the word list use the extra height.
#include <gtest/gtest.h>

#include <algorithm>

#include "wordsearch/TallScreenFit.h"

TEST(TallScreenFitTest, TheBoardAndWordsMoveIntoTheExtraHeightAndTheBoardGrowsToTheWidth) {
    const struct {
        const char* name;
        float height, width;
        float boardShift, boardScale, wordsShift;
    } cases[] = {
        {"the design", 1920, 1080, 0, 0.85f, 0},
        {"shorter (a tablet)", 1700, 1500, 0, 0.85f, 0},
        // 180 more: the board grows by 108 units (0.6 of it) and what is left is split about the words.
        {"a little taller", 2100, 1080, 36, 0.85f + 108.f / 980, 36 + 108 + 18},
        // 20:9: the board reaches the width less its side room (980 units), the room on top its most.
        {"20:9", 2226, 1080, 61.2f, 1.0f, 61.2f + 147 + (306 - 61.2f - 147) / 2},
        {"very tall", 3000, 1080, 90, 1.0f, 90 + 147 + (1080 - 90 - 147) / 2.0f},
        // A narrow screen never grows the board past its width; a wide one lets it grow with the height.
        {"narrow and tall", 2226, 900, 61.2f, 0.85f, 61.2f + (306 - 61.2f) / 2},
    };
    for (const auto& c : cases) {
        const TallScreenFit fit = TallScreenFit::For(c.height, c.width, 0.85f);
        EXPECT_NEAR(fit.boardShift, c.boardShift, 0.05f) << c.name;
        EXPECT_NEAR(fit.boardScale, c.boardScale, 0.0005f) << c.name;
        EXPECT_NEAR(fit.wordsShift, c.wordsShift, 0.1f) << c.name;
        // Everything moved stays inside the extra height.
        EXPECT_LE(fit.wordsShift, std::max(0.f, c.height - TallScreenFit::DESIGN_HEIGHT) + 0.01f) << c.name;
    }
}
