// The level the board benchmarks play: the first of the table (or its extrapolation) with a full-size board
// in the normal mode.
#pragma once

#include "foundation/GameConstants.h"
#include "wordsearch/PuzzleGeneratorManager.h"

inline int FirstFullSizeLevel() {
    PuzzleGeneratorManager* generator = PuzzleGeneratorManager::Instance;
    if (!generator || (!generator->LevelData() && !generator->LoadLevelData()))
        return 1;
    for (int level = 1; level < 5000; ++level) {
        const LevelDataModel row = generator->LevelParameters(level);
        if (row.BoardSize >= GameConstants::MAX_BOARD_SIZE &&
            PuzzleGeneratorManager::ParseLevelMode(row.GameMode) == GameMode::NORMAL)
            return level;
    }
    return 1;
}
