// Fuzz target: the word-stack level sheet (tab-separated) as the chapter tool reads it, the authoring checks
// of every row, and the board built for the first rows.
#include "platform/FakePlatform.h"
#include "platform/Log.h"
#include "tests/fuzz/FuzzSupport.h"
#include "wordstack/IWSRemainingWords.h"
#include "wordstack/WSContentCheck.h"
#include "wordstack/WSLetterBoardManager.h"
#include "wordstack/WSLevelSheet.h"

namespace {
struct AllWordsRemain final : IWSRemainingWords {
    explicit AllWordsRemain(std::vector<std::string> words) : _words(std::move(words)) {}
    std::vector<std::string> GetRemainWords() const override { return _words; }
    std::vector<std::string> _words;
};
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetSilent(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FakePlatform platform;
    std::vector<WSLevelSheet::Problem> problems;
    const auto rows = WSLevelSheet::Read(FuzzText(data, size), &problems);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const WSLevelModel& level = rows[i].level;
        WSContentCheck::CheckLevel(level, rows[i].line);
        if (i >= 2 || WSLetterBoardManager::CheckLevel(level))
            continue;
        const AllWordsRemain remaining(level.WordList);
        WSLetterBoardManager board(
            level, remaining, [](std::vector<WSPuzzleActionModel>) {}, nullptr);
        board.Shuffle(level.WordList);
        board.SaveLayout();
    }
    return 0;
}
