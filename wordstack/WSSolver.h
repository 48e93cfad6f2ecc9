// Plays a word-stack level to its win the way a player can: it spells the first word the board scan finds
// (CanMakeThisWord) and relies on the automatic reshuffles; no boosts.
#pragma once

#include <string>
#include <vector>

#include "foundation/IWordValidator.h"
#include "wordstack/WSLevelModel.h"

struct WSSolveResult {
    bool won = false;
    int wordsFound = 0;
    int automaticShuffles = 0;
    int boardWidth = 0;  // of the board as built
    int boardHeight = 0;
    std::vector<std::string> order;  // words in the order they were spelled
    std::string failure;             // why the level could not be finished
};

class WSSolver final {
public:
    // Needs the platform services (randomness) to be installed.
    static WSSolveResult Solve(const WSLevelModel& level, const IWordValidator* validator = nullptr);
};
