// Seconds a timed level gives for one word.
#include "wordsearch/WordTimeCurve.h"

#include <algorithm>

// Counts only what exceeds the reference sizes, clamped at zero: side 9 with 4 letters gives 2
// sides and 0 letters, so 4 letters cost nothing.
float WordTimeCurve::ExtraSeconds(const ConfigDataModel& config, int boardSide, int wordLength) {
    const int sides = std::max(0, boardSide - REFERENCE_BOARD_SIDE);
    const int letters = std::max(0, wordLength - REFERENCE_WORD_LENGTH);
    return static_cast<float>(sides * config.TIME_SECONDS_PER_BOARD_SIDE +
                              letters * config.TIME_SECONDS_PER_LETTER);
}
