// Seconds a timed level gives for one word, growing with the board's side and the word's length.
#pragma once

#include "profile/ConfigDataModel.h"

// A word on a board of side 7 or less with 5 letters or fewer gets the configured base time; every side
// above 7 adds TIME_SECONDS_PER_BOARD_SIDE (one more row and column to scan) and every letter above 5 adds
// TIME_SECONDS_PER_LETTER (a longer drag, more letters to check).
class WordTimeCurve final {
public:
    static constexpr int REFERENCE_BOARD_SIDE = 7;
    static constexpr int REFERENCE_WORD_LENGTH = 5;

    // The growth above a base time for a word of `wordLength` letters on a board of side `boardSide`.
    static float ExtraSeconds(const ConfigDataModel& config, int boardSide, int wordLength);
    // The time per word of the time-per-level mode.
    static float SecondsPerWord(const ConfigDataModel& config, int boardSide, int wordLength) {
        return static_cast<float>(config.TIME_LEVEL_TIME_EACH_WORD) +
               ExtraSeconds(config, boardSide, wordLength);
    }
};
