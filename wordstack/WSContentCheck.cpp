// Authoring rules of shipped word-stack levels.
#include "wordstack/WSContentCheck.h"

#include <fmt/format.h>
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <iterator>
#include <map>

#include "wordstack/WSLetterBoardManager.h"
#include "wordstack/WSLetterModel.h"

namespace WSContentCheck {

namespace {
// Goes through the stack from the bottom row up and adds to `problems` instead of stopping, so one
// bad cell does not hide the next. The letters must match those of `words` in number as well as
// kind: neither a spare nor a missing one passes.
void CheckLayout(const WSLayoutDataModel& layout, const std::vector<std::string>& words,
                 std::vector<std::string>& problems) {
    const int width = layout.Width();
    const int height = layout.Height();
    if (width < 1 || width > WSLetterBoardManager::MAX_BOARD_WIDTH ||
        height > WSLetterBoardManager::MAX_BOARD_HEIGHT)
        problems.push_back(fmt::format("layout of {} x {} does not fit the board", width, height));
    std::array<int, 26> have{};
    // Per column, the row on which the next tile would rest. With tiles in rows 0 and 2, row 0
    // sets it to 1, so the tile in row 2 is reported; it then becomes 3 and a tile in row 3
    // passes, so a gap is reported once.
    std::vector<int> columnTop(static_cast<std::size_t>(std::max(0, width)), 0);
    for (int y = 0; y < height; ++y) {
        const auto& letters = layout.Rows[static_cast<std::size_t>(y)].Letters;
        if (static_cast<int>(letters.size()) != width) {
            problems.push_back(
                fmt::format("layout row {} has {} cells, row 0 has {}", y, letters.size(), width));
            // The loop below indexes up to the common width, which a shorter row would not have.
            // The skipped row leaves the column tops alone, so tiles in the row above are reported
            // as floating as well.
            continue;
        }
        for (int x = 0; x < width; ++x) {
            const std::string& cell = letters[static_cast<std::size_t>(x)];
            if (cell.empty())
                continue;
            const char c = cell[0];
            // A blank tile holds up what lies on it but is no letter of a word, so it stays out of
            // the count.
            if (cell.size() != 1 || !((c >= 'a' && c <= 'z') || c == WSLetterModel::BLANK_LETTER))
                problems.push_back(fmt::format("layout cell ({}, {}) holds \"{}\"", x, y, cell));
            else if (c != WSLetterModel::BLANK_LETTER)
                ++have[static_cast<std::size_t>(c - 'a')];
            if (columnTop[static_cast<std::size_t>(x)] != y)
                problems.push_back(fmt::format("layout cell ({}, {}) floats above an empty cell", x, y));
            columnTop[static_cast<std::size_t>(x)] = y + 1;
        }
    }
    std::array<int, 26> need{};
    // Other characters have no slot in the 26 counts; CheckLevel reports them with the word.
    for (const auto& word : words)
        for (const char c : word)
            if (c >= 'a' && c <= 'z')
                ++need[static_cast<std::size_t>(c - 'a')];
    if (have != need)
        problems.push_back("layout letters are not exactly the letters of the words");
}
// Splits a theme into lower-case words at each character that is not a letter: "Birds of the Sea"
// gives birds and sea. Short and filler words are left out, as they would clash by chance in the
// containment test of CheckLevel: "and" lies in "sand".
std::vector<std::string> ThemeTokens(const std::string& title) {
    std::vector<std::string> tokens;
    std::string current;
    auto flush = [&] {
        if (current.size() >= 3 && current != "the" && current != "and" && current != "for" &&
            current != "with")
            tokens.push_back(current);
        current.clear();
    };
    for (const char c : title) {
        // isalpha and tolower need a value in the range of unsigned char; a plain char holding a
        // UTF-8 byte may be negative.
        if (std::isalpha(static_cast<unsigned char>(c)))
            current += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        else
            flush();
    }
    flush();
    return tokens;
}

// Matches whole words only, so a plural needs an entry of its own.
template <std::size_t N>
bool Listed(const std::string_view (&list)[N], std::string_view word) {
    return std::find(std::begin(list), std::end(list), word) != std::end(list);
}
}  // namespace

int LetterCount(const WSLevelModel& model) {
    int n = 0;
    for (const auto& word : model.WordList)
        n += static_cast<int>(word.size());
    return n;
}

std::vector<std::string> CheckSheet(const std::vector<WSLevelModel>& levels) {
    std::vector<std::string> problems;
    std::map<std::string, int> firstLevel;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const int level = static_cast<int>(i) + 1;
        for (const auto& word : levels[i].WordList) {
            auto [it, inserted] = firstLevel.emplace(word, level);
            // A repeat within one level is left to CheckLevel. The map keeps the first level, so a
            // word in levels 2, 5 and 9 is reported for 5 and for 9, both against 2.
            if (!inserted && it->second != level && !Listed(COMMON_REPEATS, word))
                problems.push_back(
                    fmt::format("level {}: word \"{}\" is already in level {}", level, word, it->second));
        }
        if (i > 0) {
            const int step = LetterCount(levels[i]) - LetterCount(levels[i - 1]);
            if (std::abs(step) > MAX_LETTER_STEP)
                problems.push_back(fmt::format("level {}: {} letters after {} in level {} (at most {} apart)",
                                               level, LetterCount(levels[i]), LetterCount(levels[i - 1]),
                                               level - 1, MAX_LETTER_STEP));
        }
    }
    // Below what a mean can be, so the first chapter passes. Later ones must exceed the one
    // before: an equal mean is reported.
    double previousMean = -1;
    for (std::size_t start = 0; start < levels.size(); start += LEVELS_PER_CHAPTER) {
        const std::size_t end = std::min(levels.size(), start + LEVELS_PER_CHAPTER);
        double total = 0;
        for (std::size_t i = start; i < end; ++i)
            total += LetterCount(levels[i]);
        const double mean = total / static_cast<double>(end - start);
        const int chapter = static_cast<int>(start / LEVELS_PER_CHAPTER) + 1;
        if (mean <= previousMean)
            problems.push_back(
                fmt::format("chapter {} averages {:.1f} letters, not more than chapter {} ({:.1f})", chapter,
                            mean, chapter - 1, previousMean));
        previousMean = mean;
    }
    return problems;
}

std::vector<std::string> CheckLevel(const WSLevelModel& model, int level) {
    std::vector<std::string> problems;
    if (model.Id != WSLevelModel::FormatId(WSLevelModel::WORD_STACK_ID_PREFIX, level))
        problems.push_back(fmt::format("id {} does not match level {}", model.Id, level));
    if (model.Title.empty())
        problems.push_back("no theme");
    const int count = static_cast<int>(model.WordList.size());
    if (count < MIN_WORDS || count > MAX_WORDS)
        problems.push_back(fmt::format("{} words, needs {} to {}", count, MIN_WORDS, MAX_WORDS));
    for (std::size_t i = 0; i < model.WordList.size(); ++i) {
        const std::string& word = model.WordList[i];
        const bool letters =
            std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
        const int n = static_cast<int>(word.size());
        if (!letters || n < MIN_WORD_LENGTH || n > MAX_WORD_LENGTH)
            problems.push_back(fmt::format("word \"{}\" is not {} to {} letters a to z", word,
                                           MIN_WORD_LENGTH, MAX_WORD_LENGTH));
        // Looks only at the words before this one, so the first occurrence passes and each later
        // one is reported.
        if (std::find(model.WordList.begin(), model.WordList.begin() + static_cast<long>(i), word) !=
            model.WordList.begin() + static_cast<long>(i))
            problems.push_back(fmt::format("word \"{}\" is listed twice", word));
    }
    const auto tokens = ThemeTokens(model.Title);
    for (const auto& token : tokens)
        if (Listed(AMERICAN_SPELLINGS, token))
            problems.push_back(fmt::format("theme spells \"{}\" the American way", token));
    for (const auto& word : model.WordList) {
        // An empty word would be found in every token.
        if (word.empty())
            continue;
        // Both directions count: the theme "Sunny Days" contains "sun", and the theme "Sun" is
        // contained in "sunflower".
        for (const auto& token : tokens)
            if (token.find(word) != std::string::npos || word.find(token) != std::string::npos)
                problems.push_back(fmt::format("theme \"{}\" names the word \"{}\"", model.Title, word));
        if (Listed(AMERICAN_SPELLINGS, word))
            problems.push_back(fmt::format("word \"{}\" is an American spelling", word));
        if (Listed(REFUSED_WORDS, word))
            problems.push_back(fmt::format("word \"{}\" is not for a family game", word));
    }
    if (model.HasPrefixLayout())
        CheckLayout(*model.PrefixLayout, model.WordList, problems);
    return problems;
}

}  // namespace WSContentCheck
