// Butterfly mode: one word carries a butterfly; catching enough of them opens the butterfly chest.
#pragma once

#include "wordsearch/BaseGamePlayModel.h"

class ButterflyGamePlayModel final : public BaseGamePlayModel {
public:
    void Init(GameMode gameMode, BoardSize boardSize, WordList puzzleWords, BoardModel boardTileModels,
              std::int32_t butterflyFoundCount, bool butterflyBoxOpened, bool isOldLevel) override;
    UseBoostErrorCode UseHintBoost() override;

    // The first word that carries the butterfly, or null.
    WordModel* CurrentButterflyWord() const;

protected:
    void OnFoundAWordCallback(const std::string& word) override;
};
