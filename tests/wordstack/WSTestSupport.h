// Helpers of the word-stack tests: boards drawn as pictures, a small dictionary and a batch recorder.
#pragma once

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "foundation/IWordValidator.h"
#include "wordstack/WSLetterBoardManager.h"
#include "wordstack/WSLevelModel.h"
#include "wordstack/WSPuzzleActionModel.h"

namespace wstest {

// Rows top first, '.' for an empty cell: {"g..", "dog"} is "dog" on the bottom row with a g above the d.
inline WSLayoutDataModel Layout(const std::vector<std::string>& topFirst) {
    WSLayoutDataModel layout;
    std::size_t width = 0;
    for (const auto& row : topFirst)
        width = std::max(width, row.size());
    for (auto it = topFirst.rbegin(); it != topFirst.rend(); ++it) {
        WSLayoutRowDataModel row;
        for (std::size_t x = 0; x < width; ++x)
            row.Letters.push_back(x < it->size() && (*it)[x] != '.' ? std::string(1, (*it)[x])
                                                                    : std::string());
        layout.Rows.push_back(row);
    }
    return layout;
}

inline WSLevelModel Level(std::vector<std::string> words, const std::vector<std::string>& topFirst = {},
                          int number = 1) {
    WSLevelModel level(number, "Test", std::move(words), WSLevelModel::WORD_STACK_ID_PREFIX, "");
    if (!topFirst.empty())
        level.PrefixLayout = Layout(topFirst);
    return level;
}

// The board's Width x Height cells, top row first, '.' for an empty cell.
inline std::vector<std::string> Picture(const WSLetterBoardManager& board) {
    std::vector<std::string> rows;
    for (int y = board.Height() - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < board.Width(); ++x) {
            const WSLetterModel* tile = board.LetterList().At({x, y});
            row += tile ? tile->Letter() : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

inline std::vector<WSPuzzleActionType> Types(const std::vector<WSPuzzleActionModel>& batch) {
    std::vector<WSPuzzleActionType> types;
    for (const auto& a : batch)
        types.push_back(a.Type);
    return types;
}

class FakeValidator final : public IWordValidator {
public:
    explicit FakeValidator(std::set<std::string, std::less<>> words) : _words(std::move(words)) {}
    bool IsAWord(std::string_view word) const override { return _words.find(word) != _words.end(); }

private:
    std::set<std::string, std::less<>> _words;
};

struct BatchRecorder {
    std::vector<std::vector<WSPuzzleActionModel>> batches;
    auto Callback() {
        return [this](std::vector<WSPuzzleActionModel> batch) { batches.push_back(std::move(batch)); };
    }
};

}  // namespace wstest
