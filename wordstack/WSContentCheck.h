// Checks of shipped word-stack levels: the authoring rules of the level sheet (per level, and across the
// sheet) and a fixed layout that is a real stack holding the letters of the level's words.
//
// Rules a program can check; the rest (every word plainly an example of its theme) is the author's:
// - 3 to 8 words of 3 to 10 letters a to z, none twice in a level, and none in two levels (COMMON_REPEATS
//   may recur);
// - the theme names none of its words (no theme word of 3 letters or more contains a level word or is
//   contained in one);
// - British spelling throughout (AMERICAN_SPELLINGS are refused in words and themes);
// - nothing a parent would object to (REFUSED_WORDS);
// - difficulty, as the level's letter count, rises smoothly: neighbouring levels differ by at most
//   MAX_LETTER_STEP letters, and each chapter of 20 levels has more letters on average than the one before.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "wordstack/WSLevelModel.h"

namespace WSContentCheck {
constexpr int MIN_WORDS = 3;
constexpr int MAX_WORDS = 8;
constexpr int MIN_WORD_LENGTH = 3;
constexpr int MAX_WORD_LENGTH = 10;
constexpr int MAX_LETTER_STEP = 5;
constexpr int LEVELS_PER_CHAPTER = 20;

// Words common enough to appear in more than one level.
inline constexpr std::string_view COMMON_REPEATS[] = {"cat", "dog", "sun"};
inline constexpr std::string_view AMERICAN_SPELLINGS[] = {
    "color", "colors",  "theater",  "center",     "favorite", "gray",   "jewelry", "pajamas",  "mom",
    "donut", "catalog", "neighbor", "honor",      "harbor",   "flavor", "odor",    "vacation", "cookie",
    "candy", "diaper",  "faucet",   "flashlight", "sidewalk", "truck",  "subway",  "eraser",   "aluminum"};
inline constexpr std::string_view REFUSED_WORDS[] = {
    "beer",      "wine",    "champagne", "vodka", "whisky", "whiskey", "cocktail", "gin",   "rum",  "cigar",
    "cigarette", "tobacco", "gun",       "rifle", "pistol", "bomb",    "kill",     "blood", "drug", "drugs",
    "casino",    "gamble",  "poker",     "grave", "coffin", "weapon",  "bullet",   "sexy",  "devil"};

// Every problem of the level read from sheet line `level`; empty when it may ship.
std::vector<std::string> CheckLevel(const WSLevelModel& model, int level);
// The rules across the sheet; `levels` are levels 1, 2, ... in order.
std::vector<std::string> CheckSheet(const std::vector<WSLevelModel>& levels);
// The difficulty measure: the number of letters of the level's words.
int LetterCount(const WSLevelModel& model);
}  // namespace WSContentCheck
