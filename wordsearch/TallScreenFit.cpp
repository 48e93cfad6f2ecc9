// The word-search screen's use of a tall screen's extra height.
#include "wordsearch/TallScreenFit.h"

#include <algorithm>

// Spends the height beyond the design in order: the board's shift, its growth, then half of what
// remains as a gap above the word list.
TallScreenFit TallScreenFit::For(float height, float width, float designScale) {
    TallScreenFit fit;
    fit.boardScale = designScale;
    const float extra = height - DESIGN_HEIGHT;
    if (extra <= 0)
        return fit;
    fit.boardShift = std::min(extra * TOP_SHARE, TOP_MOST);
    // The max keeps a narrow screen from shrinking the board below its design scale.
    const float widest = std::max(designScale, (width - 2 * SIDE_ROOM) / BOARD_WIDTH);
    fit.boardScale = std::min(widest, designScale + extra * GROW_SHARE / BOARD_WIDTH);
    const float grown = (fit.boardScale - designScale) * BOARD_WIDTH;
    const float left = extra - fit.boardShift - grown;
    fit.wordsShift = fit.boardShift + grown + left / 2;
    return fit;
}
