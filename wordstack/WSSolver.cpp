// The word-stack solver used by the content build, the tests and the benchmarks.
#include "wordstack/WSSolver.h"

#include <fmt/format.h>

#include "wordstack/WordStackGameManager.h"

// Plays a level through a real WordStackGameManager to learn whether it can be finished. Each step
// asks the board for a word that can be spelled and submits it with its cells; the first step that
// fails ends the run with a reason, keeping the words found so far.
WSSolveResult WSSolver::Solve(const WSLevelModel& level, const IWordValidator* validator) {
    WSSolveResult result;
    // Solve never asks for a shuffle, so those seen here come from the game itself. The lambda
    // writes to `result`, which must outlive `game`.
    auto onBoardChange = [&](std::vector<WSPuzzleActionModel> batch) {
        for (const auto& action : batch)
            if (action.Type == WSPuzzleActionType::SHUFFLE)
                ++result.automaticShuffles;
    };
    WordStackGameManager game(level, onBoardChange, nullptr, validator);
    result.boardWidth = game.LetterBoardManager().Width();
    result.boardHeight = game.LetterBoardManager().Height();
    // Every step finds a word, so the level ends within its word count.
    const std::size_t maxSteps = level.WordList.size();
    for (std::size_t step = 0; step < maxSteps && game.State() != WordStackGameManager::GameState::WIN;
         ++step) {
        auto found = game.LetterBoardManager().CheatSolveOneWord();
        if (!found) {
            result.failure = fmt::format("no remaining word can be spelled after {} of {} words",
                                         result.wordsFound, level.WordList.size());
            return result;
        }
        const auto status = game.ValidateWord(found->Word, found->Positions);
        if (status != ConnectActionStatus::CORRECT_WORD) {
            result.failure = fmt::format("spelling {} gave {}", found->Word, EnumName(status));
            return result;
        }
        ++result.wordsFound;
        result.order.push_back(found->Word);
    }
    // The loop also ends when its steps run out, so the win is read from the game, not assumed.
    result.won = game.State() == WordStackGameManager::GameState::WIN;
    if (!result.won && result.failure.empty())
        result.failure = "the level did not end with a win";
    return result;
}
