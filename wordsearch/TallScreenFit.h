// Where the word-search screen's board and word list go on a screen taller than the 1080 x 1920 design.
#pragma once

// The screen is laid out for 1920 units of height; a 20:9 phone gives more below. The board moves down
// clear of the title, grows to the width it may take, and the word list keeps to the middle of what is
// left, so the height is used rather than left empty at the bottom.
struct TallScreenFit final {
    static constexpr float DESIGN_HEIGHT = 1920;
    static constexpr float BOARD_WIDTH = 980;
    // Side room the board keeps at each edge of the screen, in the screen's units.
    static constexpr float SIDE_ROOM = 50;
    // Share of the extra height spent on room above the board, and the most it spends.
    static constexpr float TOP_SHARE = 0.2f;
    static constexpr float TOP_MOST = 90;
    // Share of the extra height the board may grow by.
    static constexpr float GROW_SHARE = 0.6f;

    float boardShift = 0;  // down, in the screen's units
    float boardScale = 0;
    float wordsShift = 0;  // the word list (and what sits under the board) down

    // `height` and `width` are the screen's in its own units; `designScale` the board's scale in the
    // design.
    static TallScreenFit For(float height, float width, float designScale);
};
