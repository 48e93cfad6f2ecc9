// Hidden-letter mode: half of the words have their first letter masked until they are found.
#pragma once

#include "wordsearch/BaseGamePlayModel.h"

class HiddenLetterGamePlayModel final : public BaseGamePlayModel {
public:
    void Init(GameMode gameMode, BoardSize boardSize, WordList puzzleWords, BoardModel boardTileModels,
              std::int32_t butterflyFoundCount, bool butterflyBoxOpened, bool isOldLevel) override;
};
