// The shipped word-stack levels: they follow the authoring rules, the chapter files match the sheet, and the
// solver wins every one of them.
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <set>

#include "platform/FakePlatform.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "tests/wordstack/WSTestSupport.h"
#include "wordsearch/DictionaryManager.h"
#include "wordstack/WSChapterManager.h"
#include "wordstack/WSContentCheck.h"
#include "wordstack/WSLevelSheet.h"
#include "wordstack/WSSolver.h"
#include "wordstack/WordStackGameManager.h"

namespace {
// gtest's ASSERT macros return void and so cannot be used in a function with a result. A failed
// read is therefore marked by EXPECT and parsing goes on with empty text, which leaves it to each
// caller to cope with a short or empty list.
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
    // Stops here when the sheet did not load, since the loop below would otherwise check nothing.
    ASSERT_GE(rows.size(), 100u);
    FakePlatform platform(GAME_SOURCE_DIR "/content");
    WSChapterManager chapters;
    int fixedLayouts = 0;
    std::vector<WSLevelModel> levels;
    for (const auto& row : rows) {
        // Comparing with an empty list instead of testing empty() makes a failure print the
        // problems themselves.
        EXPECT_EQ(WSContentCheck::CheckLevel(row.level, row.line), std::vector<std::string>{})
            << row.level.Id;
        levels.push_back(row.level);
        const auto shipped = chapters.GetLevel(row.line);
        // The row's line doubles as the level number in the chapter files. ASSERT is needed
        // because the next check dereferences the result.
        ASSERT_TRUE(shipped) << row.line;
        // The whole serialised level is compared, so an edit made only to the sheet or only to the
        // chapter files fails here.
        EXPECT_EQ(shipped->ToJson(), row.level.ToJson()) << row.line;
        fixedLayouts += row.level.HasPrefixLayout() ? 1 : 0;
    }
    EXPECT_GE(fixedLayouts, 3);
    // These rules span neighbouring levels and chapters, so they need the complete list in sheet
    // order.
    EXPECT_EQ(WSContentCheck::CheckSheet(levels), std::vector<std::string>{});
    // The number just past the last row must be unknown, or the chapters would hold a level that
    // the sheet lacks.
    EXPECT_FALSE(chapters.GetLevel(static_cast<int>(rows.size()) + 1));
}

TEST(WSShippedLevels, SolverWinsEveryLevel) {
    constexpr int SEEDS = 5;
    int levels = 0;
    int shuffles = 0;
    std::map<std::string, int> shufflesByLevel;
    for (int seed = 1; seed <= SEEDS; ++seed) {
        // The seed enters through the platform, which is rebuilt each round before the chapter
        // manager and the solver run.
        FakePlatform platform(GAME_SOURCE_DIR "/content", static_cast<std::uint64_t>(seed));
        Log::SetMinimumLevel(LogLevel::WARNING);
        WSChapterManager chapters;
        // The loop has no upper bound and ends at the first number without a level. A gap in the
        // numbering would cut it short, which the count after the loops catches.
        for (int level = 1;; ++level) {
            const auto model = chapters.GetLevel(level);
            if (!model)
                break;
            const WSSolveResult result = WSSolver::Solve(*model);
            EXPECT_TRUE(result.won) << model->Id << " seed " << seed << ": " << result.failure;
            EXPECT_EQ(result.wordsFound, static_cast<int>(model->WordList.size())) << model->Id;
            ++levels;
            shuffles += result.automaticShuffles;
            // Indexing the map creates an entry, so the test keeps levels without a shuffle out of
            // the printed list.
            if (result.automaticShuffles > 0)
                shufflesByLevel[model->Id] += result.automaticShuffles;
        }
        // The minimum level is set through a static call and would otherwise stay raised for later
        // tests.
        Log::SetMinimumLevel(LogLevel::INFO);
    }
    // With 100 levels and 5 seeds this asks for at least 500 plays; without it, content that
    // failed to load would pass with none.
    EXPECT_GE(levels, 100 * SEEDS);
    // Shuffles are only reported: no expectation limits them, so a rise shows up in the output and
    // not as a failure.
    std::cout << levels << " level plays won (" << SEEDS
              << " boards per level); automatic shuffles: " << shuffles << "\n";
    for (const auto& [id, count] : shufflesByLevel)
        std::cout << "  " << id << ": " << count << "\n";
    ::testing::Test::RecordProperty("automatic_shuffles", shuffles);
}

TEST(WSShippedLevels, BonusWordsAreLookedUpInTheShippedDictionary) {
    FakePlatform platform(GAME_SOURCE_DIR "/content");
    DictionaryManager dictionary;
    WSChapterManager chapters;
    const auto level = chapters.GetLevel(3);
    ASSERT_TRUE(level);
    // The cells used below are fixed coordinates, so they hold only if the level prescribes its
    // layout.
    ASSERT_TRUE(level->HasPrefixLayout());
    // The second argument is the batch callback, left null because only the returned statuses
    // matter here; the fourth is the dictionary.
    WordStackGameManager game(*level, nullptr, nullptr, &dictionary);
    // The bottom row of the third level reads "mupearlp": "pearl" is a dictionary word and no level word.
    const std::vector<WSCell> pearl{{2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}};
    EXPECT_EQ(game.ValidateWord("pearl", pearl), ConnectActionStatus::CORRECT_BONUS_WORD);
    // Depends on the call before it: the first acceptance records the word, and the same word
    // again is then told apart from a new one.
    EXPECT_EQ(game.ValidateWord("pearl", pearl), ConnectActionStatus::ALREADY_FOUND_BONUS_WORD);
    // Columns 3 to 7 of that row do read e, a, r, l, p, so it is the word that is refused and not
    // the cells.
    EXPECT_EQ(game.ValidateWord("earlp", {{3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}}),
              ConnectActionStatus::WRONG_WORD);
    // Had the case been folded, this would have come back as already found.
    EXPECT_EQ(game.ValidateWord("PEARL", pearl), ConnectActionStatus::WRONG_WORD);  // lookups are exact
    // The repeat and the two refused words must leave no trace in the list.
    EXPECT_EQ(game.BonusWords(), std::vector<std::string>{"pearl"});

    // Row 1 of the first level holds "dog"; read backwards it is "god", which the blocklist keeps out.
    const auto first = chapters.GetLevel(1);
    ASSERT_TRUE(first);
    WordStackGameManager firstGame(*first, nullptr, nullptr, &dictionary);
    EXPECT_EQ(firstGame.ValidateWord("god", {{2, 1}, {1, 1}, {0, 1}}), ConnectActionStatus::WRONG_WORD);
    // Uses the same three tiles after the refusal, so a refused word must leave them in place.
    EXPECT_EQ(firstGame.ValidateWord("dog", {{0, 1}, {1, 1}, {2, 1}}), ConnectActionStatus::CORRECT_WORD);
}

// A level's own words are what a player will try elsewhere as bonus words: the word check knows each one,
// although the word-search boards keep to the commonest words.
TEST(WSShippedLevels, TheWordCheckKnowsEveryShippedLevelWord) {
    FakePlatform platform(GAME_SOURCE_DIR "/content");
    DictionaryManager dictionary;
    // With an empty sheet the body never runs; the failure then comes from the expectations inside
    // ShippedSheet.
    for (const auto& row : ShippedSheet())
        for (const auto& word : row.level.WordList)
            EXPECT_TRUE(dictionary.IsAWord(word)) << word << " of level " << row.line;
}

namespace {
// For checks that depend on the title, which wstest::Level fixes as "Test". The number stays 1
// unless given, so the "level 2" and "level 4" expected below must come from a level's position in
// the list.
WSLevelModel Titled(const std::string& title, std::vector<std::string> words, int number = 1) {
    return WSLevelModel(number, title, std::move(words), WSLevelModel::WORD_STACK_ID_PREFIX, "");
}
}  // namespace

TEST(WSContentCheck, FlagsSheetsWhoseDifficultyJumpsOrWhoseWordsRepeat) {
    // Five letters apart is the most; a repeat is allowed only for the few common words.
    std::vector<WSLevelModel> levels = {Titled("A", {"cat", "ant", "owl"}),                // 9
                                        Titled("B", {"hen", "pig", "cow", "ewe", "dog"}),  // 15: +6
                                        Titled("C", {"pear", "plum", "dog", "fig"}),       // 14
                                        Titled("D", {"pear", "kiwi", "date"})};            // 12, pear again
    const auto problems = WSContentCheck::CheckSheet(levels);
    auto has = [&](const std::string& text) {
        return std::any_of(problems.begin(), problems.end(),
                           [&](const std::string& p) { return p.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(has("level 2: 15 letters after 9"));
    // The colon matters: the message about "pear" also mentions level 3, but only as the earlier
    // place of the word.
    EXPECT_FALSE(has("level 3:"));
    // Searches for more than "level 4:" because that level does have a problem, the repeated word.
    EXPECT_FALSE(has("level 4: 12 letters"));
    EXPECT_TRUE(has("level 4: word \"pear\" is already in level 3"));
    EXPECT_FALSE(has("\"dog\""));  // a common word may recur
    // The exact count rules out further messages that the searches above would miss.
    EXPECT_EQ(problems.size(), 2u);

    // Each chapter of 20 levels must average more letters than the one before.
    std::vector<WSLevelModel> flat(40, Titled("A", {"cat", "dog", "sun"}));
    // Both chapters average 9.0 letters, and equal is not more. The single problem also shows that
    // these three words may recur.
    const auto flatProblems = WSContentCheck::CheckSheet(flat);
    ASSERT_EQ(flatProblems.size(), 1u);
    EXPECT_NE(flatProblems[0].find("chapter 2 averages 9.0 letters"), std::string::npos);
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
    // Layouts are written top row first. In the floating case c sits at (0, 2) with (0, 1) empty
    // beneath it. The wrong id case carries number 2 while the loop checks every case as level 1.
    const std::vector<Case> cases = {
        {"too few words", wstest::Level({"cat", "dog"}), "2 words"},
        {"capital letters", wstest::Level({"Cat", "dog", "sun"}), "\"Cat\""},
        {"too short", wstest::Level({"at", "dog", "sun"}), "\"at\""},
        {"twice", wstest::Level({"cat", "dog", "cat"}), "twice"},
        {"floating tile", withLayout({"cat", "dog", "sun"}, {"c..", "...", "dog"}), "floats"},
        {"missing letters", withLayout({"cat", "dog", "sun"}, {"cat", "dog"}), "not exactly"},
        {"too wide", withLayout({"cat", "dog", "sun"}, {"catdogsunxyz"}), "does not fit"},
        {"wrong id", wstest::Level({"cat", "dog", "sun"}, {}, 2), "does not match"},
        {"theme names a word", Titled("Bathroom", {"bath", "soap", "sink"}), "names the word \"bath\""},
        {"word names the theme", Titled("Deep Sea", {"seaweed", "kelp", "diver"}),
         "names the word \"seaweed\""},
        {"American word", Titled("Paint", {"color", "brush", "easel"}), "American"},
        {"American theme", Titled("Colors", {"red", "blue", "pink"}), "American"},
        {"not for a family game", Titled("Party", {"cake", "beer", "gift"}), "family"},
    };
    for (const auto& c : cases) {
        const auto problems = WSContentCheck::CheckLevel(c.level, 1);
        // A case may break several rules at once: the floating layout also holds just four of its
        // nine letters. One message with the expected fragment is enough.
        bool found = false;
        for (const auto& p : problems)
            found |= p.find(c.problem) != std::string::npos;
        EXPECT_TRUE(found) << c.name;
    }
    // The counterpart to the loop: a check that complained about everything would pass all the
    // cases above but fail here.
    EXPECT_TRUE(
        WSContentCheck::CheckLevel(withLayout({"cat", "dog", "sun"}, {"sun", "cat", "dog"}), 1).empty());
}

namespace {
// Holds occupied cells only, so comparing two maps checks both the shape and the letters. It walks
// the whole grid and not the board's width and height, which lets ExpectStacked notice a tile
// outside them.
std::map<std::pair<int, int>, char> Cells(const WSLetterBoardManager& board) {
    std::map<std::pair<int, int>, char> cells;
    const WSLetterGrid& grid = board.LetterList();
    for (int x = 0; x < grid.GridWidth(); ++x)
        for (int y = 0; y < grid.GridHeight(); ++y)
            if (const auto* t = grid.At({x, y}))
                cells[{x, y}] = t->Letter();
    return cells;
}

// A multiset ignores order but keeps repeats: "pear" and "date" give two a's and two e's.
std::multiset<char> LettersOf(const std::vector<std::string>& words) {
    std::multiset<char> letters;
    for (const auto& w : words)
        letters.insert(w.begin(), w.end());
    return letters;
}

// Every column of the board is a stack resting on the bottom row, inside the board's width and height.
void ExpectStacked(const WSLetterBoardManager& board, const std::string& where) {
    for (const auto& [cell, letter] : Cells(board)) {
        EXPECT_LT(cell.first, board.Width()) << where;
        EXPECT_LT(cell.second, board.Height()) << where;
        // Looking one cell down is enough: when every tile above row 0 has a neighbour below, no
        // column can have a gap.
        if (cell.second > 0) {
            EXPECT_TRUE(board.LetterList().Has({cell.first, cell.second - 1}))
                << where << " (" << cell.first << ", " << cell.second << ") floats";
        }
    }
}
}  // namespace

TEST(WSShippedLevels, EveryMoveOfPlayIsReportedExactlyOnce) {
    for (int seed = 1; seed <= 3; ++seed) {
        FakePlatform platform(GAME_SOURCE_DIR "/content", static_cast<std::uint64_t>(seed));
        Log::SetMinimumLevel(LogLevel::WARNING);
        WSChapterManager chapters;
        for (int level = 1;; ++level) {
            const auto model = chapters.GetLevel(level);
            if (!model)
                break;
            // The callback holds a pointer to this recorder, so it is declared before the game and
            // outlives it.
            wstest::BatchRecorder recorder;
            WordStackGameManager game(*model, recorder.Callback(), nullptr, nullptr);
            const WSLetterBoardManager& board = game.LetterBoardManager();
            EXPECT_LE(board.Width(), WSLetterBoardManager::MAX_BOARD_WIDTH) << model->Id;
            EXPECT_LE(board.Height(), WSLetterBoardManager::MAX_BOARD_HEIGHT) << model->Id;
            // A board 9 high gives 10 and one 12 high gives 13, while one 13 high stays at 13.
            EXPECT_EQ(board.OriginalHeight(), std::min(13, board.Height() + 1)) << model->Id;
            ExpectStacked(board, model->Id);
            // Each pass plays one word. A missing hint or a refused word ends the test through
            // ASSERT, so the loop cannot spin without progress.
            while (game.State() != WSGameState::WIN) {
                const auto found = board.CheatSolveOneWord();
                ASSERT_TRUE(found) << model->Id;
                // Has to be taken before ValidateWord, which changes the board.
                auto before = Cells(board);
                ASSERT_EQ(game.ValidateWord(found->Word, found->Positions),
                          ConnectActionStatus::CORRECT_WORD);
                // Read straight after the move, so the batch must have been delivered before
                // ValidateWord returns. The reference stays valid until the next batch is
                // appended.
                const auto& batch = recorder.batches.back();
                ASSERT_FALSE(batch.empty());
                ASSERT_EQ(batch[0].Type, WSPuzzleActionType::DESTROY_LETTER);
                // Playing the batch as the board view does, action by action and move by move in order,
                // gives the board as it now is.
                std::map<std::pair<int, int>, char> view = before;
                // erase returns 0 for an empty cell, which catches a tile destroyed twice or one
                // that was never there.
                for (const auto& gem : batch[0].Gems)
                    ASSERT_EQ(view.erase({gem.X(), gem.Y()}), 1u) << model->Id;
                for (std::size_t i = 1; i < batch.size(); ++i) {
                    const auto& action = batch[i];
                    if (action.Type == WSPuzzleActionType::LETTER_DROP_DOWN) {
                        std::set<std::pair<int, int>> froms;
                        auto next = view;
                        for (const auto& move : action.SwapGems) {
                            ASSERT_TRUE(froms.insert({move[0].x, move[0].y}).second)
                                << model->Id << " moved twice";
                            ASSERT_TRUE(view.contains({move[0].x, move[0].y})) << model->Id;
                            // Letters come from the view before the action, but the order of moves
                            // still counts. For tiles at heights 1 and 2 falling by one, 1 to 0
                            // must precede 2 to 1; reversed, the erase of height 1 would remove
                            // the tile that had just landed there.
                            next[{move[1].x, move[1].y}] = view.at({move[0].x, move[0].y});
                            next.erase({move[0].x, move[0].y});
                        }
                        view = next;
                    } else if (action.Type == WSPuzzleActionType::SHUFFLE) {
                        // Starts empty, so a shuffle has to list every tile, even one that keeps
                        // its place; one left out would be missing from the final comparison.
                        // Reading from the old view lets two tiles trade cells.
                        std::map<std::pair<int, int>, char> next;
                        for (const auto& move : action.SwapGems) {
                            ASSERT_TRUE(view.contains({move[0].x, move[0].y})) << model->Id;
                            next[{move[1].x, move[1].y}] = view.at({move[0].x, move[0].y});
                        }
                        view = next;
                    } else {
                        // Nothing but a win may appear besides drops and shuffles, and it must
                        // close the batch.
                        ASSERT_EQ(action.Type, WSPuzzleActionType::WIN) << model->Id;
                        ASSERT_EQ(i + 1, batch.size()) << model->Id;
                    }
                }
                // A change that was not reported, or a report without a change, makes the two
                // differ.
                EXPECT_EQ(view, Cells(board)) << model->Id;
                ExpectStacked(board, model->Id + " after " + found->Word);
                if (game.State() != WSGameState::WIN) {
                    std::multiset<char> onBoard;
                    for (const auto& [cell, letter] : Cells(board))
                        onBoard.insert(letter);
                    // The tiles left must spell exactly the words still to find: with "dog" alone
                    // remaining, the board holds d, o and g and nothing else.
                    EXPECT_EQ(onBoard, LettersOf(game.GetRemainWords())) << model->Id;
                }
            }
        }
        Log::SetMinimumLevel(LogLevel::INFO);
    }
}
