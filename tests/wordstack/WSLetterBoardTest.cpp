// The letter board: building, the generator's candidate cells, shuffles, and play (falling, closing columns,
// automatic reshuffle, hints and clears).
#include <gtest/gtest.h>

#include <map>

#include "platform/FakePlatform.h"
#include "platform/Log.h"
#include "tests/wordstack/WSTestSupport.h"
#include "wordstack/WordStackGameManager.h"

using wstest::Picture;
using wstest::Types;
using Move = WSPuzzleActionModel::Move;
using Type = WSPuzzleActionType;

namespace {
// A game together with a recorder of the action batches it sends out. The game is the last member,
// so it is destroyed before the recorder and the platform, and it is built in the constructor's
// body when both are ready. With an empty layout the board comes from the saved progress instead.
struct Game {
    FakePlatform platform;
    wstest::BatchRecorder recorder;
    std::unique_ptr<WordStackGameManager> game;

    Game(std::vector<std::string> words, const std::vector<std::string>& layout,
         const WSLevelProgressDataModel* progress = nullptr) {
        game = std::make_unique<WordStackGameManager>(wstest::Level(std::move(words), layout),
                                                      recorder.Callback(), progress, nullptr);
    }
    WSLetterBoardManager& Board() { return game->LetterBoardManager(); }
    // There must be at least one recorded batch, as back() on an empty vector is undefined. Read
    // the reference before the next move, which may add a batch and leave it pointing at an old or
    // moved one.
    const std::vector<WSPuzzleActionModel>& Last() { return recorder.batches.back(); }
    // Spells a word where the board scan finds it.
    void Find(const std::string& word, std::vector<WSCell> cells) {
        // A failed ASSERT leaves only this helper, not the calling test, so the test goes on with
        // the board as it was.
        ASSERT_EQ(game->ValidateWord(word, cells), ConnectActionStatus::CORRECT_WORD) << word;
    }
};

// Builds columns without gaps from the bottom row up, one per entry. The grid has the full maximum
// size whatever the number of columns, which leaves room for the placement rules to move tiles up
// or right.
WSLetterGrid GridWithColumnHeights(const std::vector<int>& heights) {
    WSLetterGrid grid(WSLetterBoardManager::MAX_BOARD_WIDTH, WSLetterBoardManager::MAX_BOARD_HEIGHT);
    for (int x = 0; x < static_cast<int>(heights.size()); ++x)
        for (int y = 0; y < heights[static_cast<std::size_t>(x)]; ++y)
            grid.Put(WSLetterModel(x, y, 'q'));
    return grid;
}

// A multiset compares two boards by their letters alone: positions do not matter, but a letter
// that occurs twice has to be there twice.
std::multiset<char> Letters(const WSLetterBoardManager& board) {
    std::multiset<char> letters;
    for (int x = 0; x < board.LetterList().GridWidth(); ++x)
        for (int y = 0; y < board.LetterList().GridHeight(); ++y)
            if (const auto* t = board.LetterList().At({x, y}))
                letters.insert(t->Letter());
    return letters;
}
}  // namespace

TEST(WSLetterBoard, FixedLayoutSetsSizeAndShuffleBounds) {
    Game five({"cat"}, {"abcde", "abcde", "abcde", "abcde"});
    EXPECT_EQ(five.Board().Width(), 5);
    EXPECT_EQ(five.Board().Height(), 4);
    EXPECT_EQ(five.Board().OriginalWidth(), 5);
    // A shuffle may use one row more than the board was laid out with, so 4 rows give a bound of
    // 5. The board of 13 rows below gets no extra row.
    EXPECT_EQ(five.Board().OriginalHeight(), 5);
    EXPECT_EQ(Picture(five.Board()).front(), "abcde");

    Game tall({"cat"}, std::vector<std::string>(13, "ab"));
    EXPECT_EQ(tall.Board().Height(), 13);
    EXPECT_EQ(tall.Board().OriginalHeight(), 13);
}

TEST(WSLetterBoard, OneWordIsOneRunAtTheBottomInEitherOrder) {
    for (const auto& [order, expected] : std::vector<std::pair<int, std::string>>{{0, "cats"}, {1, "stac"}}) {
        FakePlatform platform;
        // The queued numbers are used up in order while the manager's constructor builds the
        // board, so they must be queued before it and in the order in which the generator asks.
        platform.random.QueueInt(order);  // word order
        platform.random.QueueInt(0);      // placement rule
        WordStackGameManager game(wstest::Level({"cats"}), nullptr, nullptr, nullptr);
        EXPECT_EQ(game.LetterBoardManager().Width(), 4);
        EXPECT_EQ(game.LetterBoardManager().Height(), 1);
        EXPECT_EQ(Picture(game.LetterBoardManager()), std::vector<std::string>{expected});
    }
}

TEST(WSLetterBoard, FirstWordTooWideIsLaidUpwardAndTheNextOneAcross) {
    Game g({"cat"}, {"cat"});
    std::vector<std::string> words{"watermelons", "pie"};
    LogCapture log;
    WSLetterBoardManager::GeneratedPuzzle puzzle;
    // The generator rearranges the list it is given, so words[0] tells which word was laid first.
    // The loop repeats until that is the long word; the empty grid of the default puzzle makes
    // sure that at least one try is made.
    for (int tries = 0; tries < 20 && (puzzle.grid.GridWidth() == 0 || words[0] != "watermelons"); ++tries) {
        // Cleared before each try, so the log line checked below must come from the puzzle that
        // was kept.
        log.Clear();
        puzzle = g.Board().GeneratePuzzle(words, false);
    }
    ASSERT_EQ(words[0], "watermelons");
    ASSERT_TRUE(puzzle.success);
    EXPECT_TRUE(log.Contains(LogLevel::INFO, "Can't place horizontal -> try vertical instead"));
    // Empty cells add nothing to the string. A run with a gap therefore comes out shorter than n
    // and cannot equal the word.
    auto read = [&](WSCell from, WSCell step, int n) {
        std::string s;
        for (int k = 0; k < n; ++k)
            if (const auto* t = puzzle.grid.At({from.x + k * step.x, from.y + k * step.y}))
                s += t->Letter();
        return s;
    };
    bool upward = false;
    for (int x = 0; x < puzzle.width; ++x)
        for (int y = 0; y + 11 <= puzzle.height; ++y) {
            const std::string s = read({x, y}, {0, 1}, 11);
            // Both spellings count, because a word may be laid from either end.
            upward |= s == "watermelons" || s == "snolemretaw";
        }
    EXPECT_TRUE(upward);
    bool across = false;
    // Only the bottom row is searched, as the second word has to lie there. The last start is 3
    // short of the width so that the whole word fits.
    for (int x = 0; x + 3 <= puzzle.width; ++x) {
        const std::string s = read({x, 0}, {1, 0}, 3);
        across |= s == "pie" || s == "eip";
    }
    EXPECT_TRUE(across);
}

// Words are laid across and upward in turn: of two words one is always a column, which two words laid
// across (two rows at most) could never spell.
TEST(WSLetterBoard, OfTwoWordsOneIsLaidUpward) {
    Game g({"cat"}, {"cat"});
    int built = 0;
    for (int tries = 0; tries < 20; ++tries) {
        std::vector<std::string> words{"cat", "dog"};
        const auto puzzle = g.Board().GeneratePuzzle(words, false);
        // A try may fail to place both words and is then skipped. The count of built puzzles at
        // the end keeps the test from passing when none was made.
        if (!puzzle.success)
            continue;
        ++built;
        bool upward = false;
        for (int x = 0; x < puzzle.width; ++x)
            for (int y = 0; y + 3 <= puzzle.height; ++y) {
                std::string s;
                for (int k = 0; k < 3; ++k)
                    if (const auto* t = puzzle.grid.At({x, y + k}))
                        s += t->Letter();
                upward |= s == "cat" || s == "tac" || s == "dog" || s == "god";
            }
        EXPECT_TRUE(upward) << "try " << tries;
    }
    EXPECT_GT(built, 0);
}

TEST(WSLetterBoard, VerticalPushUpOffersTheTwoLowestColumnGroups) {
    FakePlatform platform;
    // Columns 1 and 3 are the lowest at height 1, column 0 follows at height 2, and column 2 at
    // height 3 is left out. A column offers each of its tiles and the free cell on top, which
    // gives 2 + 2 + 3 = 7 cells.
    const auto cells = WSLetterBoardManager::GetAllPossiblePositionToPlaceWord(
        "ab", WSLayDirection::VERTICAL, WSPlacementRule::PUSH_UP, GridWithColumnHeights({2, 1, 3, 1}), 10,
        13);
    const std::vector<WSCell> expected{{1, 0}, {1, 1}, {3, 0}, {3, 1}, {0, 0}, {0, 1}, {0, 2}};
    EXPECT_EQ(cells, expected);
}

TEST(WSLetterBoard, InsertIsOfferedOnlyWithinTheWidth) {
    struct Case {
        WSLayDirection direction;
        int width;
        int wordLength;
        std::size_t offered;
    };
    // The width limit is 10. A word of 4 laid across needs 6 + 4 = 10 columns, which fits, while 7
    // + 4 = 11 does not. A word laid upward needs one new column, so 9 columns still work and 10
    // do not. Where it fits, each column offers one place.
    const std::vector<Case> cases = {
        {WSLayDirection::HORIZONTAL, 6, 4, 6}, {WSLayDirection::HORIZONTAL, 7, 4, 0},
        {WSLayDirection::VERTICAL, 9, 4, 9},   {WSLayDirection::VERTICAL, 10, 4, 0},
        {WSLayDirection::VERTICAL, 3, 13, 0},  // no column can take 13 more letters
    };
    for (const auto& c : cases) {
        const auto cells = WSLetterBoardManager::GetAllPossiblePositionToPlaceWord(
            std::string(static_cast<std::size_t>(c.wordLength), 'w'), c.direction, WSPlacementRule::INSERT,
            GridWithColumnHeights(std::vector<int>(static_cast<std::size_t>(c.width), 1)), 10, 13);
        EXPECT_EQ(cells.size(), c.offered) << EnumName(c.direction) << " width " << c.width;
    }
    // Horizontal push-up: bottom-row starts that fit, then row 1 only while row 0 is long enough.
    const auto cells = WSLetterBoardManager::GetAllPossiblePositionToPlaceWord(
        "abc", WSLayDirection::HORIZONTAL, WSPlacementRule::PUSH_UP, GridWithColumnHeights({2, 2, 2, 1}), 5,
        13);
    const std::vector<WSCell> expected{{0, 0}, {1, 0}, {2, 0}, {0, 1}};
    EXPECT_EQ(cells, expected);
}

TEST(WSLetterBoard, PlacementRulesMakeRoomOrFail) {
    WSLetterGrid grid = GridWithColumnHeights({2, 1});
    // Pushing up at {0, 0} lifts both tiles of column 0 by one, so the cell is free and the upper
    // tile ends at {0, 2}.
    ASSERT_TRUE(WSLetterBoardManager::ApplyPlacementRule(grid, {0, 0}, WSPlacementRule::PUSH_UP));
    EXPECT_FALSE(grid.Has({0, 0}));
    EXPECT_TRUE(grid.Has({0, 2}));
    // A tile stores its own position besides its place in the grid. Every move has to update both,
    // or later lookups and reported moves would disagree.
    EXPECT_EQ(grid.At({0, 2})->Pos(), (WSCell{0, 2}));
    // Inserting at column 0 shifts tiles to the right: the one at {0, 1} goes to {1, 1}, and the
    // one in column 1 makes way to column 2.
    ASSERT_TRUE(WSLetterBoardManager::ApplyPlacementRule(grid, {0, 1}, WSPlacementRule::INSERT));
    EXPECT_TRUE(grid.Has({2, 0}));  // column 1 moved right
    EXPECT_EQ(grid.At({1, 1})->Pos(), (WSCell{1, 1}));

    // In a grid of 2 by 2 the tile at {1, 0} would have to leave by the right side and the one at
    // {0, 1} by the top, so both rules must report failure.
    WSLetterGrid full(2, 2);
    full.Put(WSLetterModel(1, 0, 'a'));
    full.Put(WSLetterModel(0, 1, 'b'));
    EXPECT_FALSE(WSLetterBoardManager::ApplyPlacementRule(full, {1, 0}, WSPlacementRule::INSERT));
    EXPECT_FALSE(WSLetterBoardManager::ApplyPlacementRule(full, {0, 1}, WSPlacementRule::PUSH_UP));
}

TEST(WSLetterBoard, ShufflesStayWithinTheBoardAsBuilt) {
    // The empty top row counts towards the height, so the board is 3 high as built and the bound
    // is 4.
    Game g({"cat", "dog", "sun", "pen"}, {"......", "tdnpes", "caogun"});
    ASSERT_EQ(g.Board().OriginalWidth(), 6);
    ASSERT_EQ(g.Board().OriginalHeight(), 4);
    int shuffled = 0;
    for (int i = 0; i < 40; ++i) {
        // A shuffle may find no arrangement and return false. Such tries are skipped, and the
        // count checked after the loop proves that some did succeed.
        if (!g.game->Shuffle())
            continue;
        ++shuffled;
        EXPECT_LE(g.Board().Width(), 6);
        EXPECT_LE(g.Board().Height(), 4);
        EXPECT_EQ(Letters(g.Board()),
                  (std::multiset<char>{'c', 'a', 't', 'd', 'o', 'g', 's', 'u', 'n', 'p', 'e', 'n'}));
    }
    EXPECT_GT(shuffled, 0);

    FakePlatform platform;
    WordStackGameManager big(
        wstest::Level({"elephant", "giraffe", "kangaroo", "penguin", "crocodile", "gorilla"}), nullptr,
        nullptr, nullptr);
    // The generated board is random, so its limits are read before the first shuffle. The height
    // limit is taken from OriginalHeight because a shuffled board may be higher than the one first
    // built.
    const int width = big.LetterBoardManager().Width();
    const int height = big.LetterBoardManager().OriginalHeight();
    EXPECT_LE(height, WSLetterBoardManager::MAX_BOARD_HEIGHT);
    int bigShuffled = 0;
    for (int i = 0; i < 20; ++i) {
        if (big.Shuffle()) {
            ++bigShuffled;
            EXPECT_LE(big.LetterBoardManager().Width(), width);
            EXPECT_LE(big.LetterBoardManager().Height(), height);
        }
    }
    EXPECT_GT(bigShuffled, 0);
}

TEST(WSLetterBoard, ShuffleMovesEveryMatchingTileOnceAndDropsOthers) {
    Game g({"cat", "dog"}, {"g...", "o0..", "dcat"});  // a '0' filler that belongs to no word
    // Marks one tile before the shuffle, so that the check for unhinted tiles further down has a
    // mark that must disappear.
    ASSERT_EQ(g.game->UseHintBoost(), UseBoostErrorCode::SUCCESS);
    // This is a copy. The shuffle replaces the board's tiles, and the starting cells of the moves
    // can be looked up only in the state before it.
    const auto before = g.Board().LetterList();
    ASSERT_TRUE(g.game->Shuffle());
    const WSPuzzleActionModel& shuffle = g.Last().back();
    ASSERT_EQ(shuffle.Type, Type::SHUFFLE);
    // In a shuffle action this field does not name a tile: it carries the width and height of the
    // new board.
    EXPECT_EQ(shuffle.HintedLetter, (WSCell{g.Board().Width(), g.Board().Height()}));
    std::set<std::pair<int, int>> targets;
    for (const Move& m : shuffle.SwapGems) {
        ASSERT_NE(m[0], WS_NO_CELL);
        const auto* from = before.At(m[0]);
        const auto* to = g.Board().LetterList().At(m[1]);
        ASSERT_TRUE(from && to);
        EXPECT_EQ(from->Letter(), to->Letter());
        EXPECT_FALSE(to->Hinted());
        // insert reports false for a cell already in the set, so this fails when two tiles are
        // sent to the same place.
        EXPECT_TRUE(targets.insert({m[1].x, m[1].y}).second);
    }
    // Seven tiles were on the board and six belong to "cat" and "dog"; the filler gets no move. No
    // letter was lacking, so Gems, which lists tiles brought in, is empty.
    EXPECT_EQ(shuffle.SwapGems.size(), 6u);
    EXPECT_TRUE(shuffle.Gems.empty());
    EXPECT_EQ(Letters(g.Board()), (std::multiset<char>{'c', 'a', 't', 'd', 'o', 'g'}));
}

TEST(WSLetterBoard, ShuffleBringsBackLettersTheBoardLacked) {
    // A board without the letters of a remaining word could never be finished; the shuffle puts them in.
    Game g({"cat", "dog"}, {"cat"});
    // Finding "cat" empties the board while "dog" is still to be found, so the shuffle follows by
    // itself in the same batch.
    g.Find("cat", {{0, 0}, {1, 0}, {2, 0}});
    EXPECT_EQ(Types(g.Last()),
              (std::vector<Type>{Type::DESTROY_LETTER, Type::LETTER_DROP_DOWN, Type::SHUFFLE}));
    // Each brought-in tile comes with its letter, so the view need not read the board as it is later.
    const WSPuzzleActionModel& shuffle = g.Last()[2];
    // The two lists run in parallel: entry i of Gems is the tile that move i brings in. A start of
    // WS_NO_CELL marks a tile that was not on the board before.
    ASSERT_EQ(shuffle.Gems.size(), shuffle.SwapGems.size());
    for (std::size_t i = 0; i < shuffle.SwapGems.size(); ++i) {
        EXPECT_EQ(shuffle.SwapGems[i][0], WS_NO_CELL);
        EXPECT_EQ(shuffle.Gems[i].Pos(), shuffle.SwapGems[i][1]);
        EXPECT_EQ(shuffle.Gems[i].Letter(), g.Board().LetterList().At(shuffle.SwapGems[i][1])->Letter());
    }
    // "dog" is the one word left, so whatever the scan finds must be it. Its cells depend on the
    // random arrangement and therefore cannot be written down here.
    auto found = g.Board().CheatSolveOneWord();
    ASSERT_TRUE(found);
    g.Find("dog", found->Positions);
    EXPECT_EQ(g.game->State(), WSGameState::WIN);
}

TEST(WSLetterBoard, RestoringMarksHintedTilesOfRemainingWordsOnly) {
    WSLevelProgressDataModel progress;
    progress.Id = "WS_001";
    // Rows are given from the top, so "dog" lies at y = 0, "cat" at y = 1 and "sun" at y = 2.
    progress.Layout = wstest::Layout({"sun", "cat", "dog"});
    progress.SolvedWords = {"dog"};
    progress.HintedWords = {{"cat", 0, 1, CommodityType::BOOST_HINT},
                            {"sun", 2, 2, CommodityType::BOOST_CLEAR},
                            {"dog", 0, 0, CommodityType::BOOST_HINT},  // found since: no mark
                            {"sun", 9, 9, CommodityType::BOOST_HINT},  // outside the board: ignored
                            {"sun", -1, 0, CommodityType::BOOST_HINT}};
    Game g({"dog", "cat", "sun"}, {}, &progress);
    const auto& grid = g.Board().LetterList();
    int hinted = 0;
    // All nine cells hold a tile, so the result of At can be used without a null check.
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y)
            hinted += grid.At({x, y})->Hinted() ? 1 : 0;
    // Of the five entries only the one for "cat" leaves a mark, on the c at {0, 1}. The clear
    // entry for "sun" lies on the board but puts no hint mark on its tile.
    EXPECT_EQ(hinted, 1);
    EXPECT_TRUE(grid.At({0, 1})->Hinted());
    // Entries that mark no tile are still kept in the list, including those outside the board.
    EXPECT_EQ(g.Board().GetHintedWordData().size(), 5u);
    EXPECT_EQ(g.Board().GetHintedWordByBoost(CommodityType::BOOST_CLEAR), std::vector<std::string>{"sun"});
    EXPECT_TRUE(g.Board().IsThisWordHinted("cat", CommodityType::BOOST_HINT));
    EXPECT_FALSE(g.Board().IsThisWordHinted("cat", CommodityType::BOOST_CLEAR));
}

TEST(WSLetterBoardPlay, VerticalWordPushedIntoAColumnFallsBack) {
    Game g({"dog", "xy"}, {"y.", "g.", "o.", "d.", "xz"});
    // The y above the word falls three rows from {0, 4} to {0, 1} and lands on the x. That spells
    // "xy" upwards, so a word can still be found and no shuffle joins the batch.
    g.Find("dog", {{0, 1}, {0, 2}, {0, 3}});
    const auto& batch = g.Last();
    ASSERT_EQ(Types(batch), (std::vector<Type>{Type::DESTROY_LETTER, Type::LETTER_DROP_DOWN}));
    EXPECT_EQ(batch[0].Words, std::vector<std::string>{"dog"});
    ASSERT_EQ(batch[0].Gems.size(), 3u);
    EXPECT_EQ(batch[0].Gems[0].Letter(), 'd');
    EXPECT_EQ(batch[1].SwapGems, (std::vector<Move>{{WSCell{0, 4}, WSCell{0, 1}}}));
    // For a fall this field holds the size of the board, 2 by 5, as it does for a shuffle.
    EXPECT_EQ(batch[1].HintedLetter, (WSCell{2, 5}));
    EXPECT_EQ(Picture(g.Board()), (std::vector<std::string>{"..", "..", "..", "y.", "xz"}));
}

TEST(WSLetterBoardPlay, EmptiedColumnsCloseButColumnZeroStays) {
    struct Case {
        std::vector<std::string> layout;
        // The cells are in the order of the word's letters, which for a word laid upward here
        // means from the top down.
        std::vector<WSCell> cells;
        std::vector<std::string> after;
        std::vector<Move> moves;
    };
    // The moves are listed column by column from the left and from the bottom up within a column.
    // Tiles that stay where they are do not appear.
    const std::vector<Case> cases = {
        // Columns 2 to 4 emptied: the columns from 5 on move left by 3.
        {{".....e...", "abcatdogs"},
         {{2, 0}, {3, 0}, {4, 0}},
         {"..e......", "abdogs..."},
         {{WSCell{5, 0}, WSCell{2, 0}},
          {WSCell{5, 1}, WSCell{2, 1}},
          {WSCell{6, 0}, WSCell{3, 0}},
          {WSCell{7, 0}, WSCell{4, 0}},
          {WSCell{8, 0}, WSCell{5, 0}}}},
        // Columns 0 to 2 emptied: column 0 stays empty, the rest start at column 1.
        {{"catxdogsz"},
         {{0, 0}, {1, 0}, {2, 0}},
         {".xdogsz.."},
         {{WSCell{3, 0}, WSCell{1, 0}},
          {WSCell{4, 0}, WSCell{2, 0}},
          {WSCell{5, 0}, WSCell{3, 0}},
          {WSCell{6, 0}, WSCell{4, 0}},
          {WSCell{7, 0}, WSCell{5, 0}},
          {WSCell{8, 0}, WSCell{6, 0}}}},
        // Each single column emptied by a vertical word: column 0 stays, every other one closes, the
        // second from the right and column 1 included; the last column has nothing to its right.
        {{"c.....", "a.....", "tdogxz"}, {{0, 2}, {0, 1}, {0, 0}}, {"......", "......", ".dogxz"}, {}},
        {{".c....", ".a....", "xtdogz"},
         {{1, 2}, {1, 1}, {1, 0}},
         {"......", "......", "xdogz."},
         {{WSCell{2, 0}, WSCell{1, 0}},
          {WSCell{3, 0}, WSCell{2, 0}},
          {WSCell{4, 0}, WSCell{3, 0}},
          {WSCell{5, 0}, WSCell{4, 0}}}},
        {{"....c.", "....a.", "dogxtz"},
         {{4, 2}, {4, 1}, {4, 0}},
         {"......", "......", "dogxz."},
         {{WSCell{5, 0}, WSCell{4, 0}}}},
        {{".....c", ".....a", "dogxzt"}, {{5, 2}, {5, 1}, {5, 0}}, {"......", "......", "dogxz."}, {}},
    };
    for (const auto& c : cases) {
        Game g({"cat", "dog"}, c.layout);
        g.Find("cat", c.cells);
        // Each layout keeps "dog" in one row after the columns have closed. If it were torn apart,
        // a shuffle would follow and change the board before it is compared.
        ASSERT_EQ(Types(g.Last()), (std::vector<Type>{Type::DESTROY_LETTER, Type::LETTER_DROP_DOWN}));
        EXPECT_EQ(Picture(g.Board()), c.after);
        // When column 0 or the last column empties, no tile moves. The falling action is sent all
        // the same, with an empty list.
        EXPECT_EQ(g.Last()[1].SwapGems, c.moves);
        EXPECT_EQ(g.Board().Width(), static_cast<int>(c.layout.front().size()));  // emptied columns stay
    }
}

TEST(WSLetterBoardPlay, ATileThatFallsAndSlidesIsOneMove) {
    // Column 1 is empty from the start. Once "he" is gone the y falls from {2, 2} to {2, 0}, and
    // closing column 1 takes it on to {1, 0}. The view gets a single move from first to last cell,
    // without the stop between.
    Game g({"he", "ayb"}, {"..y.", "..e.", "a.hb"});
    g.Find("he", {{2, 0}, {2, 1}});
    const std::vector<Move> expected{{WSCell{2, 2}, WSCell{1, 0}}, {WSCell{3, 0}, WSCell{2, 0}}};
    EXPECT_EQ(g.Last()[1].SwapGems, expected);
    EXPECT_EQ(Picture(g.Board()), (std::vector<std::string>{"....", "....", "ayb."}));
    EXPECT_EQ(g.Board().LetterList().At({1, 0})->Pos(), (WSCell{1, 0}));
}

TEST(WSLetterBoardPlay, NoWordLeftToSpellShufflesTheBoard) {
    // After "cat" is gone the g falls and slides next to the d, while the o lies on top of the d.
    // The three letters form a corner and not a straight run, so "dog" cannot be read.
    Game g({"cat", "dog"}, {"o..g", "dcat"});
    g.Find("cat", {{1, 0}, {2, 0}, {3, 0}});
    EXPECT_EQ(Types(g.Last()),
              (std::vector<Type>{Type::DESTROY_LETTER, Type::LETTER_DROP_DOWN, Type::SHUFFLE}));
    EXPECT_FALSE(g.Board().IsOutOfMove());

    // No room for the remaining word within the board as built: every attempt fails and nothing is shuffled.
    Game stuck({"at", "dog"}, {"at"});
    LogCapture log;
    stuck.Find("at", {{0, 0}, {1, 0}});
    EXPECT_EQ(Types(stuck.Last()), (std::vector<Type>{Type::DESTROY_LETTER, Type::LETTER_DROP_DOWN}));
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "Shuffle WSLetterBoardManager failed WS_001"));
    EXPECT_TRUE(stuck.Board().IsOutOfMove());
}

TEST(WSLetterBoardPlay, LastWordDestroysAndWinsWithoutFalling) {
    // The rows differ in length; the shorter one is filled up with empty cells to the width of 4.
    Game g({"cat"}, {"0.", "0cat"});
    g.Find("cat", {{1, 0}, {2, 0}, {3, 0}});
    EXPECT_EQ(Types(g.Last()), (std::vector<Type>{Type::DESTROY_LETTER, Type::WIN}));
    EXPECT_EQ(g.game->State(), WSGameState::WIN);
    // The filler tiles stay and the three emptied columns do not close, because the win ends play
    // before anything falls.
    EXPECT_EQ(Picture(g.Board()), (std::vector<std::string>{"0...", "0..."}));
}

TEST(WSLetterBoardPlay, CanMakeThisWordReadsBothWays) {
    Game g({"cat"}, {"c..", "a..", "tac"});
    // Read to the right from {0, 0} the row says "tac", which is the word backwards. The positions
    // are given in the order of the word, so they start at the c in column 2. Column 0 spells it
    // as well, but the run across is the one returned.
    const auto across = g.Board().CanMakeThisWord(0, 0, "cat");
    ASSERT_TRUE(across);
    EXPECT_EQ(across->Direction, WSLayDirection::HORIZONTAL);
    EXPECT_EQ(across->Positions, (std::vector<WSCell>{{2, 0}, {1, 0}, {0, 0}}));
    // From {1, 0} only two tiles are left to the right and none lies above, so three letters
    // cannot be read in either direction.
    EXPECT_FALSE(g.Board().CanMakeThisWord(1, 0, "cat"));
    EXPECT_FALSE(g.Board().CanMakeThisWord(1, 1, "at"));  // an empty cell ends the run

    Game column({"cat"}, {"c", "a", "t"});
    const auto down = column.Board().CanMakeThisWord(0, 0, "cat");
    ASSERT_TRUE(down);
    EXPECT_EQ(down->Direction, WSLayDirection::VERTICAL);
    EXPECT_EQ(down->Positions, (std::vector<WSCell>{{0, 2}, {0, 1}, {0, 0}}));
    // Reading down from the top needs y - n >= 0, so the top cell gives nothing; the scan finds it from
    // below.
    EXPECT_FALSE(column.Board().CanMakeThisWord(0, 2, "cat"));
    // The scan over the whole board must give the same cells in the same order as the direct call
    // from the bottom cell.
    EXPECT_EQ(column.Board().CheatSolveOneWord()->Positions, down->Positions);
}

TEST(WSLetterBoardPlay, HintsMarkEachWordOnceAndTravelWithTheTile) {
    Game g({"cat", "zq", "sun"}, {"t.", "a.", "c.", "zq"});
    LogCapture log;
    ASSERT_EQ(g.game->UseHintBoost(), UseBoostErrorCode::SUCCESS);  // zq: found first by the scan
    EXPECT_EQ(g.Last().back().Type, Type::HINT);
    EXPECT_EQ(g.Last().back().HintedLetter, (WSCell{0, 0}));
    ASSERT_EQ(g.game->UseHintBoost(), UseBoostErrorCode::SUCCESS);
    EXPECT_EQ(g.Last().back().HintedLetter, (WSCell{0, 1}));
    EXPECT_TRUE(log.Contains(LogLevel::INFO, "hintedLetter=== "));
    // A boost that finds no word must leave no trace: neither a new batch nor a new entry in the
    // hint list, as the next lines check.
    const std::size_t batches = g.recorder.batches.size();
    EXPECT_EQ(g.game->UseHintBoost(), UseBoostErrorCode::CANT_FIND_WORD);  // sun is not on the board
    EXPECT_EQ(g.recorder.batches.size(), batches);
    EXPECT_EQ(g.Board().GetHintedWordData().size(), 2u);

    // Removing "zq" takes away the tile under the c, which falls from {0, 1} to {0, 0}. The mark
    // has to be on the tile and not on the cell, or it would be lost or passed to another letter.
    g.Find("zq", {{0, 0}, {1, 0}});
    EXPECT_FALSE(g.Last()[0].Gems[0].Hinted());  // removed tiles are reported without marks
    const auto* c = g.Board().LetterList().At({0, 0});
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Letter(), 'c');
    EXPECT_TRUE(c->Hinted());
}

TEST(WSLetterBoardPlay, ClearBoostRevealsSpellableWordsFirstThenAnyOther) {
    Game g({"cat", "dog", "sun"}, {"cat", "dog"});
    // "dog" lies in the bottom row and is met first, then "cat". "sun" is not on the board, yet
    // this boost still reveals it, unlike the hint, which needs a word that can be spelled.
    const std::vector<std::string> expected{"dog", "cat", "sun"};
    for (const auto& word : expected) {
        ASSERT_EQ(g.game->UseClearBoost(), UseBoostErrorCode::SUCCESS);
        EXPECT_EQ(g.Last().back().Type, Type::HINT_FULL_WORD);
        EXPECT_EQ(g.Last().back().Words, std::vector<std::string>{word});
    }
    EXPECT_EQ(g.game->UseClearBoost(), UseBoostErrorCode::CANT_FIND_WORD);
    // The revealed words come back in the order in which they were revealed, and the failed fourth
    // use added none.
    EXPECT_EQ(g.Board().GetHintedWordByBoost(CommodityType::BOOST_CLEAR), expected);
    EXPECT_EQ(g.Board().GetHintedWordData()[0].PosX, 0);
    // Revealing words only records them; no tile is moved or removed.
    EXPECT_EQ(Picture(g.Board()), (std::vector<std::string>{"cat", "dog"}));
}

TEST(WSLetterBoardPlay, SaveLayoutWritesTheBoardAsItIsNow) {
    Game g({"cat", "dog"}, {"o..g", "dcat"});
    // This play ends in a shuffle, so the board no longer matches the layout it was built from.
    // The test compares against the live board for that reason.
    g.Find("cat", {{1, 0}, {2, 0}, {3, 0}});
    const WSLayoutDataModel layout = g.Board().SaveLayout();
    EXPECT_EQ(layout.Width(), g.Board().Width());
    EXPECT_EQ(layout.Height(), g.Board().Height());
    for (int y = 0; y < layout.Height(); ++y)
        for (int x = 0; x < layout.Width(); ++x) {
            const auto* t = g.Board().LetterList().At({x, y});
            // Rows[y] is row y of the board, so a saved layout starts with the bottom row. An
            // empty cell is saved as an empty string, which keeps the later letters in their
            // columns.
            EXPECT_EQ(layout.Rows[static_cast<std::size_t>(y)].Letters[static_cast<std::size_t>(x)],
                      t ? std::string(1, t->Letter()) : std::string());
        }
}

TEST(WSLetterBoard, RestoredEntryWithoutBoostTypeIsNeitherHintNorClear) {
    // The hint entry names only its word. Position and boost type are left out, and parsing must
    // still succeed.
    const auto progress = WSLevelProgressDataModel::Parse(
        R"({"Id":"WS_001","Layout":{"Rows":[{"Letters":["c","a","t"]}]},"HintedWords":[{"Word":"cat"}]})");
    ASSERT_TRUE(progress);
    Game g({"cat"}, {}, &*progress);
    EXPECT_FALSE(g.Board().LetterList().At({0, 0})->Hinted());
    EXPECT_FALSE(g.Board().IsThisWordHinted("cat", CommodityType::BOOST_HINT));
    EXPECT_FALSE(g.Board().IsThisWordHinted("cat", CommodityType::BOOST_CLEAR));
    // The entry does not count as a hint already given, so the word can still receive its first
    // one.
    EXPECT_EQ(g.game->UseHintBoost(), UseBoostErrorCode::SUCCESS);
}
