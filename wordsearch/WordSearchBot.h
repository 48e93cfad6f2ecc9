// Plays a word-search level through the pointer, as a player would: for each word, a press on its first tile,
// a drag to its last, a release. Used by the tests and by the headless driver.
#pragma once

#include <optional>
#include <vector>

#include "wordsearch/BaseGamePlayModel.h"
#include "wordsearch/BoardSelectionController.h"
#include "wordsearch/IBoardGeometry.h"

struct PointerStep {
    enum class Kind { DOWN, MOVE, UP };
    Kind kind = Kind::DOWN;
    WorldPoint point;
};

using PointerPath = std::vector<PointerStep>;

class WordSearchBot final {
public:
    WordSearchBot() = delete;

    // The path that finds `word` where it was placed, with `dragSteps` moves from its first tile to its last.
    static PointerPath PathForWord(const WordModel& word, const IBoardGeometry& geometry, int dragSteps = 4);
    // One path per word not found yet, in word-list order.
    static std::vector<PointerPath> PathsForUnfoundWords(const BaseGamePlayModel& model,
                                                         const IBoardGeometry& geometry, int dragSteps = 4);
    // Feeds a path to the board; the result of its release, if it had one.
    static std::optional<ConnectActionStatus> Play(BoardSelectionController& controller,
                                                   const PointerPath& path);
};
