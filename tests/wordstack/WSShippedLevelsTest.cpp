// The shipped word-stack levels: they follow the authoring rules, the chapter files match the sheet, and the
// solver wins every one of them.
#include <gtest/gtest.h>

#include <iostream>
#include <map>

#include "platform/FakePlatform.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "tests/wordstack/WSTestSupport.h"
#include "wordstack/WSChapterManager.h"
#include "wordstack/WSContentCheck.h"
#include "wordstack/WSLevelSheet.h"
#include "wordstack/WSSolver.h"

namespace {
std::vector<WSLevelSheet::Row> ShippedSheet() {
    const auto text = FileSystem::ReadText(GAME_SOURCE_DIR "/content/WordStacks/Levels.tsv");
    EXPECT_TRUE(text);
    std::vector<WSLevelSheet::Problem> problems;
    auto rows = WSLevelSheet::Read(text.value_or(""), &problems);
    EXPECT_TRUE(problems.empty());
    return rows;
}
}  // namespace

TEST(WSShippedLevels, SheetFollowsTheAuthoringRulesAndMatchesTheChapters) {
    const auto rows = ShippedSheet();
    ASSERT_GE(rows.size(), 100u);
    FakePlatform platform(GAME_SOURCE_DIR "/content");
    WSChapterManager chapters;
    int fixedLayouts = 0;
    for (const auto& row : rows) {
        EXPECT_EQ(WSContentCheck::CheckLevel(row.level, row.line), std::vector<std::string>{})
            << row.level.Id;
        const auto shipped = chapters.GetLevel(row.line);
        ASSERT_TRUE(shipped) << row.line;
        EXPECT_EQ(shipped->ToJson(), row.level.ToJson()) << row.line;
        fixedLayouts += row.level.HasPrefixLayout() ? 1 : 0;
    }
    EXPECT_GE(fixedLayouts, 3);
    EXPECT_FALSE(chapters.GetLevel(static_cast<int>(rows.size()) + 1));
}

TEST(WSShippedLevels, SolverWinsEveryLevel) {
    constexpr int SEEDS = 5;
    int levels = 0;
    int shuffles = 0;
    std::map<std::string, int> shufflesByLevel;
    for (int seed = 1; seed <= SEEDS; ++seed) {
        FakePlatform platform(GAME_SOURCE_DIR "/content", static_cast<std::uint64_t>(seed));
        Log::SetMinimumLevel(LogLevel::WARNING);
        WSChapterManager chapters;
        for (int level = 1;; ++level) {
            const auto model = chapters.GetLevel(level);
            if (!model)
                break;
            const WSSolveResult result = WSSolver::Solve(*model);
            EXPECT_TRUE(result.won) << model->Id << " seed " << seed << ": " << result.failure;
            EXPECT_EQ(result.wordsFound, static_cast<int>(model->WordList.size())) << model->Id;
            ++levels;
            shuffles += result.automaticShuffles;
            if (result.automaticShuffles > 0)
                shufflesByLevel[model->Id] += result.automaticShuffles;
        }
        Log::SetMinimumLevel(LogLevel::INFO);
    }
    EXPECT_GE(levels, 100 * SEEDS);
    std::cout << levels << " level plays won (" << SEEDS
              << " boards per level); automatic shuffles: " << shuffles << "\n";
    for (const auto& [id, count] : shufflesByLevel)
        std::cout << "  " << id << ": " << count << "\n";
    ::testing::Test::RecordProperty("automatic_shuffles", shuffles);
}

TEST(WSContentCheck, FlagsLevelsThatBreakTheRules) {
    struct Case {
        std::string name;
        WSLevelModel level;
        std::string problem;
    };
    auto withLayout = [](std::vector<std::string> words, std::vector<std::string> layout) {
        return wstest::Level(std::move(words), layout);
    };
    const std::vector<Case> cases = {
        {"too few words", wstest::Level({"cat", "dog"}), "2 words"},
        {"capital letters", wstest::Level({"Cat", "dog", "sun"}), "\"Cat\""},
        {"too short", wstest::Level({"at", "dog", "sun"}), "\"at\""},
        {"twice", wstest::Level({"cat", "dog", "cat"}), "twice"},
        {"floating tile", withLayout({"cat", "dog", "sun"}, {"c..", "...", "dog"}), "floats"},
        {"missing letters", withLayout({"cat", "dog", "sun"}, {"cat", "dog"}), "not exactly"},
        {"too wide", withLayout({"cat", "dog", "sun"}, {"catdogsunxyz"}), "does not fit"},
        {"wrong id", wstest::Level({"cat", "dog", "sun"}, {}, 2), "does not match"},
    };
    for (const auto& c : cases) {
        const auto problems = WSContentCheck::CheckLevel(c.level, 1);
        bool found = false;
        for (const auto& p : problems)
            found |= p.find(c.problem) != std::string::npos;
        EXPECT_TRUE(found) << c.name;
    }
    EXPECT_TRUE(
        WSContentCheck::CheckLevel(withLayout({"cat", "dog", "sun"}, {"sun", "cat", "dog"}), 1).empty());
}
