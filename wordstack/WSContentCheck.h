// Checks of shipped word-stack levels: the authoring rules of the level sheet and a fixed layout that is a
// real stack holding the letters of the level's words.
#pragma once

#include <string>
#include <vector>

#include "wordstack/WSLevelModel.h"

namespace WSContentCheck {
constexpr int MIN_WORDS = 3;
constexpr int MAX_WORDS = 8;
constexpr int MIN_WORD_LENGTH = 3;
constexpr int MAX_WORD_LENGTH = 10;

// Every problem of the level read from sheet line `level`; empty when it may ship.
std::vector<std::string> CheckLevel(const WSLevelModel& model, int level);
}  // namespace WSContentCheck
