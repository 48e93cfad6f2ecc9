// Hidden-letter mode.
#include "wordsearch/HiddenLetterGamePlayModel.h"

#include <numeric>

#include "platform/RandomAndTime.h"

// Picks a random half of the words, retypes them and hides their start tiles. The base Init must
// run first, since it takes over the lists that the rest reads.
void HiddenLetterGamePlayModel::Init(GameMode gameMode, BoardSize boardSize, WordList puzzleWords,
                                     BoardModel boardTileModels, std::int32_t butterflyFoundCount,
                                     bool butterflyBoxOpened_, bool isOldLevel) {
    BaseGamePlayModel::Init(gameMode, boardSize, std::move(puzzleWords), std::move(boardTileModels),
                            butterflyFoundCount, butterflyBoxOpened_, isOldLevel);
    if (isOldLevel)
        return;  // types and tile states come back from the record
    std::vector<int> indices(_puzzleWords.size());
    std::iota(indices.begin(), indices.end(), 0);
    WordSearch::Utils::Shuffle(indices);
    // Integer division rounds down: 7 words give 3 hidden ones, and a single word gives none.
    for (std::size_t i = 0; i < indices.size() / 2; ++i) {
        WordModel& word = *_puzzleWords[static_cast<std::size_t>(indices[i])];
        word.ChangeWordType(WordType::HIDDEN_FIRST_LETTER);
        // Without a tile at startPos the word still keeps its new type.
        if (BoardTileModel* start = _boardTileModels.At(word.startPos))
            start->OnHidden();
    }
}
