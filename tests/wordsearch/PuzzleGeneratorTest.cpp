// Level parameters, word lists, board placement and the time challenge.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <set>

#include "WordSearchFixture.h"
#include "foundation/GameConstants.h"
#include "wordsearch/GamePlayLoader.h"
#include "wordsearch/TimePerWordGamePlayModel.h"

namespace {
// `minLetters` comes last so that it can default to 3, but it is stored before `maxLetters`.
LevelDataModel Row(int level, int point, int maxLetters, int board, std::string mode, int minLetters = 3) {
    return {level, point, minLetters, maxLetters, board, std::move(mode)};
}

// A table of exactly 19 rows: row i has budget 10 + i, board 5 + i / 4, longest word 4 + i / 5.
LevelDataModelWrapper NineteenRows() {
    LevelDataModelWrapper w;
    // The mode is picked by i % 5, so row 1 is BUTTERFLY, row 5 NORMAL and row 19 HIDDEN_LETTER.
    // The divisions in the loop are whole-number ones: row 19 gets board 5 + 4 = 9 and longest
    // word 4 + 3 = 7.
    const char* modes[] = {"NORMAL", "BUTTERFLY", "TIME_PER_WORD", "TIME_PER_LEVEL", "HIDDEN_LETTER"};
    for (int i = 1; i <= 19; ++i)
        w.items.push_back(Row(i, 10 + i, 4 + i / 5, 5 + i / 4, modes[i % 5]));
    return w;
}

// Whether every word reads from its placed start in its placed direction.
void ExpectWordsReadOnBoard(const BoardModel& board, const WordList& words) {
    // A cell shared by two words is read once for each of them, so an overwritten letter makes the
    // earlier word fail here.
    for (const auto& w : words) {
        const auto [dx, dy] = PuzzleGeneratorManager::GetCharPasFactorBaseOnWordDirection(w->direction);
        for (std::size_t i = 0; i < w->word.size(); ++i) {
            const BoardTileModel* t =
                board.At(w->startPos.x + static_cast<int>(i) * dx, w->startPos.y + static_cast<int>(i) * dy);
            ASSERT_NE(t, nullptr) << w->word;
            ASSERT_EQ(t->Letter(), w->word[i]) << w->word;
            ASSERT_FALSE(t->IsFakeTile()) << w->word;
        }
    }
}
// Whether exactly the cells of placed words are word tiles, every tile knows its own position, and all
// tiles are NORMAL.
void ExpectFillTilesAreExactlyTheUncoveredCells(const BoardModel& board, const WordList& words) {
    // A set, so that a cell crossed by two words counts once. Comparing in both directions catches
    // a word tile left behind by an undone placement as well as a word cell marked as fill.
    std::set<std::pair<int, int>> covered;
    for (const auto& w : words) {
        const auto [dx, dy] = PuzzleGeneratorManager::GetCharPasFactorBaseOnWordDirection(w->direction);
        for (std::size_t i = 0; i < w->word.size(); ++i)
            covered.emplace(w->startPos.x + static_cast<int>(i) * dx,
                            w->startPos.y + static_cast<int>(i) * dy);
    }
    for (int x = 0; x < board.Width(); ++x)
        for (int y = 0; y < board.Height(); ++y) {
            const BoardTileModel* t = board.At(x, y);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->IsFakeTile(), !covered.contains({x, y})) << x << "," << y;
            EXPECT_EQ(t->Position(), (BoardPositionModel{x, y}));
            EXPECT_EQ(t->DisplayType(), TileDisplayType::NORMAL);
        }
}

// A source that gives every board the same `value` for `count` draws.
void QueueSame(ScriptedRandom& random, int value, int count) {
    // A start position takes two draws, x and then y, so callers pass twice the number of
    // positions they want used up.
    for (int i = 0; i < count; ++i)
        random.QueueInt(value);
}
}  // namespace

TEST(PuzzleGeneratorTest, DirectionStepsAndArrayIndex) {
    // The index is the numeric value of the direction, clockwise from straight up; y grows
    // downwards, so up is -1. Reordering the enum would break this table and the scripted
    // direction draws further down.
    const std::pair<int, int> steps[] = {{0, -1}, {1, -1}, {1, 0},  {1, 1},
                                         {0, 1},  {-1, 1}, {-1, 0}, {-1, -1}};
    for (int d = 0; d < 8; ++d)
        EXPECT_EQ(PuzzleGeneratorManager::GetCharPasFactorBaseOnWordDirection(static_cast<WordDirection>(d)),
                  steps[d]);
    // A value past the eight directions gives a step of (0, 0) rather than failing.
    EXPECT_EQ(PuzzleGeneratorManager::GetCharPasFactorBaseOnWordDirection(static_cast<WordDirection>(8)),
              std::make_pair(0, 0));
    // The index runs down each column first: 13 / 5 gives x = 2 and 13 % 5 gives y = 3.
    EXPECT_EQ(PuzzleGeneratorManager::GetPosFromArrayIndex(13, 5, 5), (BoardPositionModel{2, 3}));
    EXPECT_EQ(PuzzleGeneratorManager::GetPosFromArrayIndex(0, 5, 5), (BoardPositionModel{0, 0}));
}

TEST(PuzzleGeneratorTest, TableRowsAreUsedAsTheyAreAndLevelZeroIsLevelOne) {
    WordSearchWorld world;
    world.generator.SetLevelData(NineteenRows());
    EXPECT_EQ(world.generator.LevelParameters(0).Point, 11);
    EXPECT_EQ(world.generator.LevelParameters(1).Point, 11);
    EXPECT_EQ(world.generator.LevelParameters(19).Point, 29);
    // GetLevelDataModel looks in the table alone and is empty for level 20, while LevelParameters
    // goes on to extrapolate.
    EXPECT_FALSE(world.generator.GetLevelDataModel(20).has_value());
}

TEST(PuzzleGeneratorTest, LevelsPastTheTableAreExtrapolatedWithPeriodTwenty) {
    WordSearchWorld world;
    world.generator.SetLevelData(NineteenRows());
    LogCapture log;
    // Row 19: budget 29, board 9, longest 7.
    const LevelDataModel l20 = world.generator.LevelParameters(20);
    // Level 20 has multiplier 20 / 20 = 1 and remainder 0. No row belongs to remainder 0, so the
    // last row stands in: 29 + 1 * 29 = 58, unless the configured maximum is lower.
    EXPECT_EQ(l20.Point, std::min(world.config.ConfigDataModel().MAX_POINT_PER_LEVEL, 2 * 29));
    // Board and longest word grow from the last row by the multiplier: 9 + 1 and 7 + 1.
    EXPECT_EQ(l20.BoardSize, 10);
    EXPECT_EQ(l20.MaxLetters, 8);
    EXPECT_EQ(l20.MinLetters, 3);
    EXPECT_EQ(l20.GameMode, "HIDDEN_LETTER");  // row 19's mode
    EXPECT_TRUE(log.Contains("GenerateLevelDataModel== level 20 levelMultiplier 1 levelOdd 0"));

    const LevelDataModel l41 = world.generator.LevelParameters(41);
    // 41 is 2 * 20 + 1, so the base is row 1 with its budget of 11, and the last row's 29 is added
    // twice: 69 before the cap.
    EXPECT_EQ(l41.Point, std::min(world.config.ConfigDataModel().MAX_POINT_PER_LEVEL, 11 + 2 * 29));
    EXPECT_EQ(l41.GameMode, "BUTTERFLY");  // row 1's mode
    EXPECT_EQ(l41.BoardSize, 11);
    EXPECT_EQ(l41.MaxLetters, 9);

    const LevelDataModel l22 = world.generator.LevelParameters(22);
    // 22 is 20 + 2, so row 2's budget of 12 gets 29 added once. The 41 is written without the cap
    // and holds only while the configured maximum is at least that.
    EXPECT_EQ(l22.Point, 12 + 29);

    // Longest words reach 10 at multiplier 3 and are then drawn from 8 to 10; boards stop at 15.
    std::set<int> longest;
    // The levels run from 60 to 240 in steps of 20, so the multipliers are 3 to 12, all at or past
    // the point where 7 plus the multiplier reaches 10. Sixty draws give each of the three lengths
    // a chance to turn up.
    for (int i = 0; i < 60; ++i)
        longest.insert(world.generator.LevelParameters(60 + 20 * (i % 10)).MaxLetters);
    EXPECT_EQ(longest, (std::set<int>{8, 9, 10}));
    // The multiplier of 100 would ask for a board of 109, far past the limit.
    EXPECT_EQ(world.generator.LevelParameters(2000).BoardSize, 15);
}

TEST(PuzzleGeneratorTest, WordListSpendsTheBudgetLongestFirst) {
    WordSearchWorld world;
    // Budget 65 over lengths 3 to 10: the greedy pass alone spends 52 on one word of each length.
    world.platform.random.QueueInt(3);  // random pass: 13 left, draw 3 then more
    const auto words = PuzzleGeneratorManager::GeneratePuzzleWords(65, 3, 10);
    std::map<int, int> perLength;
    int letters = 0;
    for (const auto& w : words) {
        perLength[static_cast<int>(w.size())]++;
        letters += static_cast<int>(w.size());
    }
    // The first pass takes one word of each length, 10 + 9 + ... + 3 = 52, so no length may be
    // missing whatever the random pass adds.
    for (int n = 3; n <= 10; ++n)
        EXPECT_GE(perLength[n], 1) << n;
    // A rest of 1 or 2 letters is too small for another word, so at most 2 of the 65 stay unspent.
    EXPECT_GE(letters, 63);
    EXPECT_LE(letters, 65);
    // The random pass draws lengths in any order, so the finished list has to be sorted again.
    for (std::size_t i = 1; i < words.size(); ++i)
        EXPECT_GE(words[i - 1].size(), words[i].size());
    EXPECT_EQ(std::set<std::string>(words.begin(), words.end()).size(), words.size());
}

TEST(PuzzleGeneratorTest, WordListCases) {
    WordSearchWorld world;
    struct Case {
        int points, minL, maxL;
        std::vector<std::size_t> lengths;  // with the random pass scripted to its lowest draw
    };
    // In the last row 5 + 4 leaves 3, and one more 4-letter word brings the total to 13, so a list
    // may go past its budget of 12. The first row spends 18 of 20 and the second 5 of 7.
    const Case cases[] = {
        {20, 3, 5, {5, 4, 3, 3, 3}},  // greedy 5 4 3, 8 left: 3, 3, then 2 left stop
        {7, 3, 5, {5}},               // 2 left after the greedy pass: no more words
        {2, 3, 5, {}},
        {12, 4, 5, {5, 4, 4}},  // 3 left, below the shortest length 4: one more shortest word
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 10; ++i)
            world.platform.random.QueueInt(-1000);  // clamped to the lowest value of each draw
        const auto words = PuzzleGeneratorManager::GeneratePuzzleWords(c.points, c.minL, c.maxL);
        std::vector<std::size_t> lengths;
        for (const auto& w : words)
            lengths.push_back(w.size());
        EXPECT_EQ(lengths, c.lengths) << c.points;
        // A fresh source drops the draws this case did not use; left in the queue, they would
        // steer the next case.
        world.platform.random = ScriptedRandom(7);
    }
}

TEST(PuzzleGeneratorTest, PlacementReadsBackAndRunsClockwiseFromTopRight) {
    WordSearchWorld world;
    // Start positions, one per word: each fits at the first try of its direction.
    for (int v : {0, 7, 0, 0, 0, 1, 7, 0})
        world.platform.random.QueueInt(v);
    // The size is passed by reference and raised when the board has to grow, so the unchanged
    // value is checked again below.
    BoardSize size{8, 8};
    WordList models;
    const std::vector<std::string> words{"planet", "orbit", "moon", "star"};
    const BoardModel board = PuzzleGeneratorManager::GeneratePuzzleBoard(size, words, false, models);
    ASSERT_EQ(models.size(), words.size());
    for (std::size_t i = 0; i < words.size(); ++i)
        EXPECT_EQ(models[i]->word, words[i]);
    ExpectWordsReadOnBoard(board, models);
    // Each word starts its search one direction further than the word before it, beginning at
    // TOP_RIGHT. This is why four words that fit at once get four different directions.
    const WordDirection expected[] = {WordDirection::TOP_RIGHT, WordDirection::RIGHT,
                                      WordDirection::BOTTOM_RIGHT, WordDirection::BOTTOM};
    const BoardPositionModel starts[] = {{0, 7}, {0, 0}, {0, 1}, {7, 0}};
    for (std::size_t i = 0; i < models.size(); ++i) {
        EXPECT_EQ(models[i]->direction, expected[i]) << words[i];
        EXPECT_EQ(models[i]->startPos, starts[i]) << words[i];
    }
    // "moon" crosses "planet" on their shared n at (3, 4).
    EXPECT_EQ(board.At(3, 4)->Letter(), 'n');
    EXPECT_EQ(size, (BoardSize{8, 8}));
    int fill = 0;
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y) {
            ASSERT_NE(board.At(x, y), nullptr);
            EXPECT_EQ(board.At(x, y)->Position(), (BoardPositionModel{x, y}));
            EXPECT_EQ(board.At(x, y)->DisplayType(), TileDisplayType::NORMAL);
            fill += board.At(x, y)->IsFakeTile() ? 1 : 0;
        }
    // The lengths add up to 19, and the shared n is one cell, so 18 cells hold words and 46 are
    // fill.
    EXPECT_EQ(fill, 64 - (6 + 5 + 4 + 4 - 1));
}

TEST(PuzzleGeneratorTest, AConflictTriesTheNextPositionAndDirection) {
    WordSearchWorld world;
    // "cat" up-right from (0, 3); "dog" tries rightwards from (0, 2), where the a at (1, 2) blocks its o,
    // then from (1, 3).
    for (int v : {0, 3, 0, 2, 1, 3})
        world.platform.random.QueueInt(v);
    BoardSize size{4, 4};
    WordList models;
    // cat takes (0, 3), (1, 2) and (2, 1). dog then puts its d at (0, 2), meets the a where its o
    // belongs, and finally lies on (1, 3) to (3, 3).
    const BoardModel board = PuzzleGeneratorManager::GeneratePuzzleBoard(size, {"cat", "dog"}, false, models);
    ExpectWordsReadOnBoard(board, models);
    // One blocked position does not change the direction; it moves on only after all its tries
    // have failed.
    EXPECT_EQ(models[1]->direction, WordDirection::RIGHT);
    EXPECT_EQ(models[1]->startPos, (BoardPositionModel{1, 3}));
    // The failed attempt left nothing behind: its d at (0, 2) became a fill tile again.
    EXPECT_TRUE(board.At(0, 2)->IsFakeTile());
    // Undoing dog must free only the cells that dog took. Clearing the cell it collided with would
    // damage cat.
    EXPECT_EQ(board.At(1, 2)->Letter(), 'a');
}

TEST(PuzzleGeneratorTest, AWordAsLongAsTheBoardFitsAlongAFullLineWithoutGrowing) {
    // Each direction takes ten start positions; (2, 2) runs off the board in all of them, so `rejected`
    // rejections move the first word's direction on from TOP_RIGHT to the one under test.
    const struct {
        int rejected;
        BoardPositionModel start;
        WordDirection direction;
    } cases[] = {{0, {0, 5}, WordDirection::TOP_RIGHT},     {10, {0, 3}, WordDirection::RIGHT},
                 {20, {0, 0}, WordDirection::BOTTOM_RIGHT}, {30, {2, 0}, WordDirection::BOTTOM},
                 {40, {5, 0}, WordDirection::BOTTOM_LEFT},  {50, {5, 1}, WordDirection::LEFT},
                 {60, {5, 5}, WordDirection::TOP_LEFT},     {70, {4, 5}, WordDirection::TOP}};
    for (const auto& c : cases) {
        WordSearchWorld world;
        // One pass rejects one position and uses two draws. Planet needs five steps, and from (2,
        // 2) these end at -3 or 7 on a board of 0 to 5. Thirty rejections use up TOP_RIGHT, RIGHT
        // and BOTTOM_RIGHT, so BOTTOM is next.
        for (int i = 0; i < c.rejected; ++i) {
            world.platform.random.QueueInt(2);
            world.platform.random.QueueInt(2);
        }
        world.platform.random.QueueInt(c.start.x);
        world.platform.random.QueueInt(c.start.y);
        BoardSize size{6, 6};
        WordList models;
        const BoardModel board = PuzzleGeneratorManager::GeneratePuzzleBoard(size, {"planet"}, false, models);
        // Each start puts the last letter on the opposite edge; BOTTOM_LEFT from (5, 0), for
        // instance, ends at (0, 5). An edge check that is off by one would reject it and let the
        // board grow past 6.
        EXPECT_EQ(size, (BoardSize{6, 6})) << EnumName(c.direction);
        EXPECT_EQ(board.Width(), 6);
        ASSERT_EQ(models.size(), 1u);
        EXPECT_EQ(models[0]->direction, c.direction);
        EXPECT_EQ(models[0]->startPos, c.start);
        ExpectWordsReadOnBoard(board, models);
    }
}

TEST(PuzzleGeneratorTest, AWordThatCannotFitGrowsTheBoardAndLogs) {
    WordSearchWorld world;
    LogCapture log;
    BoardSize size{3, 3};
    WordList models;
    const BoardModel board =
        PuzzleGeneratorManager::GeneratePuzzleBoard(size, {"cat", "elephant"}, false, models);
    // The eight letters of elephant need a side of at least 8. The exact side is left open, since
    // even a long enough board may run out of tries and grow again.
    EXPECT_GE(size.width, 8);
    EXPECT_EQ(size.width, size.height);
    EXPECT_EQ(board.Width(), size.width);
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "Cant place this word: elephant"));
    // The search starts over at each larger size, and the words placed on smaller boards must not
    // stay in the list.
    ASSERT_EQ(models.size(), 2u);
    ExpectWordsReadOnBoard(board, models);
}

TEST(PuzzleGeneratorTest, WordsShareCellsOnlyWhereLettersAgree) {
    WordSearchWorld world;
    // "art" inside "start" on a board barely larger than the words: they must overlap somewhere or grow.
    for (int i = 0; i < 30; ++i) {
        // Declared inside the loop because a call may enlarge it; otherwise one grown board would
        // make the following rounds easier.
        BoardSize size{5, 5};
        WordList models;
        const BoardModel board = PuzzleGeneratorManager::GeneratePuzzleBoard(
            size, {"start", "stare", "tears", "art"}, false, models);
        // Reading all four words back shows that no later word replaced a letter of an earlier
        // one.
        ExpectWordsReadOnBoard(board, models);
    }
}

TEST(PuzzleGeneratorTest, EmptyWordsAreSkipped) {
    WordSearchWorld world;
    LogCapture log;
    BoardSize size{5, 5};
    WordList models;
    PuzzleGeneratorManager::GeneratePuzzleBoard(size, {"cat", "", "dog"}, false, models);
    // The empty word gets no model, so from there on the indexes of `models` no longer match those
    // of the input list.
    ASSERT_EQ(models.size(), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "empty word"));
}

TEST(PuzzleGeneratorTest, AGrownBoardStartsOverFromTheFirstWordAndTheFirstDirection) {
    WordSearchWorld world;
    LogCapture log;
    ScriptedRandom& random = world.platform.random;
    random.QueueInt(0);  // "ab" up-right from (0, 1) on the 3 x 3 board
    random.QueueInt(1);
    // 10 directions times 10 positions times 2 draws. The script has to use up exactly these 200,
    // or the values queued after them would land on the small board.
    QueueSame(random, 0, 200);  // "abcd" is longer than the board: 10 directions of 10 positions fail
    random.QueueInt(2);         // on 4 x 4, "ab" up-right again, now from (2, 3)
    random.QueueInt(3);
    random.QueueInt(0);  // "abcd" rightwards from (0, 0)
    random.QueueInt(0);
    BoardSize size{3, 3};
    WordList models;
    const BoardModel board = PuzzleGeneratorManager::GeneratePuzzleBoard(size, {"ab", "abcd"}, false, models);
    // One failure enlarges the side by one, and 4 is just enough for abcd.
    EXPECT_EQ(size, (BoardSize{4, 4}));
    EXPECT_EQ(board.Width(), 4);
    EXPECT_EQ(log.Count("Cant place this word: abcd"), 1);
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "Cant place this word: abcd"));
    ASSERT_EQ(models.size(), 2u);
    // Both the board and the rotation of directions begin again: ab is up-right as on the first
    // try and abcd starts with RIGHT, not where the failed search had stopped.
    EXPECT_EQ(models[0]->direction, WordDirection::TOP_RIGHT);
    EXPECT_EQ(models[0]->startPos, (BoardPositionModel{2, 3}));
    EXPECT_EQ(models[1]->direction, WordDirection::RIGHT);
    EXPECT_EQ(models[1]->startPos, (BoardPositionModel{0, 0}));
    // The placement on the small board is gone: (0, 1) holds a fill letter.
    EXPECT_TRUE(board.At(0, 1)->IsFakeTile());
    ExpectWordsReadOnBoard(board, models);
    ExpectFillTilesAreExactlyTheUncoveredCells(board, models);
}

TEST(PuzzleGeneratorTest, AWordMayLieEntirelyInsideALongerOneWhereTheLettersAgree) {
    WordSearchWorld world;
    ScriptedRandom& random = world.platform.random;
    random.QueueInt(0);  // "start" up-right from (0, 4) to (4, 0)
    random.QueueInt(4);
    // "tra" tries rightwards, down-right and down from (4, 4), off the board each time, then down-left
    // from (4, 0): "start" read backwards.
    QueueSame(random, 4, 60);
    // The first position of the fourth direction. The 60 draws before it are three directions of
    // ten positions with two draws each.
    random.QueueInt(4);
    random.QueueInt(0);
    BoardSize size{5, 5};
    WordList models;
    const BoardModel board =
        PuzzleGeneratorManager::GeneratePuzzleBoard(size, {"start", "tra"}, false, models);
    // Unchanged, because tra finds room on the cells start already holds: t at (4, 0), r at (3, 1)
    // and a at (2, 2).
    EXPECT_EQ(size, (BoardSize{5, 5}));
    ASSERT_EQ(models.size(), 2u);
    EXPECT_EQ(models[1]->direction, WordDirection::BOTTOM_LEFT);
    EXPECT_EQ(models[1]->startPos, (BoardPositionModel{4, 0}));
    ExpectWordsReadOnBoard(board, models);
    int wordTiles = 0;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y)
            wordTiles += board.At(x, y)->IsFakeTile() ? 0 : 1;
    // Five and not eight, since tra adds no cell of its own. The shared cells must remain word
    // tiles.
    EXPECT_EQ(wordTiles, 5);
}

TEST(PuzzleGeneratorTest, AChallengeDrawsEachDirectionAndFillsWithTheWordsLetters) {
    WordSearchWorld world;
    ScriptedRandom& random = world.platform.random;
    // With the challenge flag set, the direction is itself a draw, taken before the positions. The
    // script is therefore one direction followed by pairs of x and y.
    random.QueueInt(6);  // LEFT, from (1, 1): off the board
    random.QueueInt(1);
    random.QueueInt(1);
    QueueSame(random, 0, 18);  // nine more positions of LEFT from (0, 0), all off the board
    // After ten failed positions a new direction is drawn instead of taking the next one
    // clockwise.
    random.QueueInt(4);        // BOTTOM, from (3, 0)
    random.QueueInt(3);
    random.QueueInt(0);
    BoardSize size{5, 5};
    WordList models;
    const BoardModel board = PuzzleGeneratorManager::GeneratePuzzleBoard(size, {"cat"}, true, models);
    ASSERT_EQ(models.size(), 1u);
    EXPECT_EQ(models[0]->direction, WordDirection::BOTTOM);
    EXPECT_EQ(models[0]->startPos, (BoardPositionModel{3, 0}));
    ExpectWordsReadOnBoard(board, models);
    ExpectFillTilesAreExactlyTheUncoveredCells(board, models);
    std::set<char> fill;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y)
            if (board.At(x, y)->IsFakeTile())
                fill.insert(board.At(x, y)->Letter());
    EXPECT_EQ(fill, (std::set<char>{'a', 'c', 't'}));  // 22 draws from three letters
}

TEST(PuzzleGeneratorTest, TheGamesOwnSourceLaysTheBoardsTheScriptedOneLaysFromTheSameSeed) {
    // The generator draws from the game's UniformRandom without a virtual call and from any other source
    // through the interface; the draws must be the same ones, and the shared source must go on alike.
    constexpr std::uint64_t seed = 2024;
    // Both sources start from the same seed. Nothing else may draw from either of them before or
    // between the boards, or the two sequences drift apart.
    WordSearchWorld world(seed);
    UniformRandom game(seed);
    Services gameServices({world.platform.store, world.platform.clock, game, world.platform.http,
                           world.platform.files, world.platform.breadcrumbs},
                          seed);
    int grown = 0;
    for (int b = 0; b < 150; ++b) {
        // Twelve dictionary words, longest first as a level lists them; some boards too small to hold them.
        std::vector<std::string> words;
        for (int i = 0; i < 12; ++i) {
            // The first eight words have lengths 10 down to 3, and the other four change with the
            // board: board 0 takes 3, 4, 5 and 6, board 1 takes 4, 5, 6 and 7.
            const int length = i < 8 ? 10 - i : 3 + (b + i) % 8;
            const auto& list = world.dictionary.WordsOfLength(length);
            // The words are picked by arithmetic so that neither random source is touched. The
            // remainder keeps the index inside the list, which must not be empty.
            words.push_back(list[static_cast<std::size_t>(b * 7919 + i * 104729) % list.size()]);
        }
        // Every fifth board is a challenge and every third one is 8 x 8, so both kinds meet on
        // boards 0, 15, 30 and so on.
        const bool challenge = b % 5 == 0;
        const int side = b % 3 == 0 ? 8 : 15;
        // Each call gets its own size and word list because it changes them.
        BoardSize gameSize{side, side}, scriptedSize{side, side};
        WordList gameModels, scriptedModels;
        // The generator takes its random source from the current services, so the pointer is
        // switched right before each of the two calls.
        Services::Instance = &gameServices;
        const BoardModel gameBoard =
            PuzzleGeneratorManager::GeneratePuzzleBoard(gameSize, words, challenge, gameModels);
        Services::Instance = &world.platform.services;
        const BoardModel scriptedBoard =
            PuzzleGeneratorManager::GeneratePuzzleBoard(scriptedSize, words, challenge, scriptedModels);
        const std::string label = "board " + std::to_string(b);
        // These are assertions because the loops below index both results with the same numbers;
        // differing sizes would reach outside one of them.
        ASSERT_EQ(gameSize, scriptedSize) << label;
        grown += gameSize.width > side ? 1 : 0;
        ASSERT_EQ(gameModels.size(), words.size()) << label;
        ASSERT_EQ(scriptedModels.size(), words.size()) << label;
        for (std::size_t i = 0; i < words.size(); ++i) {
            EXPECT_EQ(gameModels[i]->word, words[i]) << label;
            EXPECT_EQ(gameModels[i]->startPos, scriptedModels[i]->startPos) << label << " " << words[i];
            EXPECT_EQ(gameModels[i]->direction, scriptedModels[i]->direction) << label << " " << words[i];
        }
        for (int x = 0; x < gameBoard.Width(); ++x)
            for (int y = 0; y < gameBoard.Height(); ++y)
                ASSERT_EQ(gameBoard.At(x, y)->Letter(), scriptedBoard.At(x, y)->Letter()) << label;
        ExpectWordsReadOnBoard(gameBoard, gameModels);
        ExpectFillTilesAreExactlyTheUncoveredCells(gameBoard, gameModels);
        // The flag in the loop condition skips this pass for ordinary boards. On a challenge board
        // the fill letters come from the first word alone, even with twelve words listed.
        for (int x = 0; challenge && x < gameBoard.Width(); ++x)
            for (int y = 0; y < gameBoard.Height(); ++y) {
                const BoardTileModel& t = *gameBoard.At(x, y);
                // Word tiles are left out, since the other eleven words bring letters the first
                // one may not have.
                if (t.IsFakeTile()) {
                    ASSERT_NE(words.front().find(t.Letter()), std::string::npos) << label;
                }
            }
    }
    // Boards 0, 3, ... 147 make 50 boards of side 8, each listing a ten-letter word, so the bound
    // of 40 has room to spare.
    EXPECT_GE(grown, 40);  // every 8 x 8 board must grow for its ten-letter word
    // One more draw shows that both sources were used equally often. The range is about a billion
    // wide, so an equal value by accident is very unlikely.
    EXPECT_EQ(game.Range(0, 1 << 30), world.platform.random.Range(0, 1 << 30));
    Services::Instance = &world.platform.services;
}

TEST(PuzzleGeneratorTest, TimeChallengeBoardIsMadeOfTheWordsOwnLetters) {
    WordSearchWorld world;
    const TimeChallengeConfigModel& cfg = CurrentConfig().TIME_CHALLENGE_CONFIG;
    for (int i = 0; i < 20; ++i) {
        auto model = PuzzleGeneratorManager::GenerateTimeChallengePlayMode(cfg);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->gameMode(), GameMode::TIME_CHALLENGE);
        // The mode is only a value in the model; the cast shows that the object is also of the
        // class that goes with it.
        EXPECT_NE(dynamic_cast<TimeChallengeGamePlayModel*>(model.get()), nullptr);
        ASSERT_EQ(model->puzzleWords().size(), 1u);
        const std::string& word = model->puzzleWords()[0]->word;
        EXPECT_GE(word.size(), 4u);
        EXPECT_LE(word.size(), 7u);
        const BoardModel& board = model->boardTileModels();
        EXPECT_GE(board.Width(), 5);
        // The pass covers word tiles and fill tiles alike, so a single letter from outside the
        // word would be noticed.
        for (int x = 0; x < board.Width(); ++x)
            for (int y = 0; y < board.Height(); ++y)
                EXPECT_NE(word.find(board.At(x, y)->Letter()), std::string::npos);
        // An exact comparison is fine here: 60 has an exact float value and no update has run yet.
        EXPECT_EQ(model->GetTimeLeftSeconds(), 60.0f);
    }
}

TEST(PuzzleGeneratorTest, ModelClassFollowsTheRowMode) {
    WordSearchWorld world;
    world.generator.SetLevelData(NineteenRows());
    LogCapture log;
    // Rows 1 to 5 cover the five modes once each, as the table picks them by i % 5.
    for (int level = 1; level <= 5; ++level) {
        auto model = world.generator.GenerateGamePlayBaseOnLevel(level);
        ASSERT_NE(model, nullptr);
        const GameMode expected =
            PuzzleGeneratorManager::ParseLevelMode(NineteenRows().items[level - 1].GameMode);
        EXPECT_EQ(model->gameMode(), expected);
        // A generated level waits for ResumeGame before it plays.
        EXPECT_EQ(model->Status(), GameStatus::PAUSE);
        EXPECT_EQ(model->boardSize().width, model->boardTileModels().Width());
        EXPECT_TRUE(log.Contains("GenerateGamePlayBaseOnLevel level: " + std::to_string(level) +
                                 " gameMode: " + std::string(EnumName(expected))));
    }
}

TEST(PuzzleGeneratorTest, UnknownModeNamesPlayAsNormal) {
    WordSearchWorld world;
    LevelDataModelWrapper table = NineteenRows();
    table.items[0].GameMode = "SPEED_RUN";
    // TIME_CHALLENGE is a game mode but not one a table row may name, so it falls back like an
    // unknown name.
    table.items[1].GameMode = "TIME_CHALLENGE";
    // Mode names are matched with their case, so this one does not give a butterfly level.
    table.items[2].GameMode = "butterfly";
    world.generator.SetLevelData(table);
    LogCapture log;
    for (int level = 1; level <= 3; ++level) {
        auto model = world.generator.GenerateGamePlayBaseOnLevel(level);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->gameMode(), GameMode::NORMAL);
    }
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "SPEED_RUN"));
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "TIME_CHALLENGE"));
}

TEST(PuzzleGeneratorTest, OutOfRangeRowsAreClampedToPlayableValues) {
    WordSearchWorld world;
    LevelDataModelWrapper table = NineteenRows();
    // The longest word is 14, the board 0 and the shortest word 1, so each of the three limits is
    // broken at once.
    table.items[0] = Row(1, 20, 14, 0, "NORMAL", 1);
    world.generator.SetLevelData(table);
    const LevelDataModel row = world.generator.LevelParameters(1);
    EXPECT_EQ(row.MinLetters, 3);
    EXPECT_EQ(row.MaxLetters, 10);
    EXPECT_EQ(row.BoardSize, PuzzleGeneratorManager::MIN_BOARD_SIDE);
    auto model = world.generator.GenerateGamePlayBaseOnLevel(1);
    ASSERT_NE(model, nullptr);
    ExpectWordsReadOnBoard(model->boardTileModels(), model->puzzleWords());
    // The board grew until its ten-letter word fitted; the model carries the grown size.
    EXPECT_GE(model->boardSize().width, 10);
    EXPECT_EQ(model->boardSize().width, model->boardTileModels().Width());
}

TEST(PuzzleGeneratorTest, LevelsPastTheBudgetsThirtyTwoBitReachStayPlayable) {
    // The shipped table's row 19 has a budget of 34: from level 1,263,225,660 the multiplier times it no
    // longer fits 32 bits.
    WordSearchWorld world;
    ASSERT_TRUE(world.generator.LoadLevelData());
    // The levels below are worked out from this 34. If the table changes, the test stops here, and
    // the levels have to be worked out again.
    ASSERT_EQ(world.generator.LevelData()->items[18].Point, 34);
    constexpr int MAX = std::numeric_limits<int>::max();
    // The level just below the limit, the one at it, and the two largest ints. All must get the
    // capped budget; a product that wrapped would give a wrong or even negative one.
    for (int level : {1'263'225'659, 1'263'225'660, MAX - 1, MAX}) {
        const LevelDataModel row = world.generator.LevelParameters(level);
        EXPECT_EQ(row.Level, level);
        EXPECT_EQ(row.Point, CurrentConfig().MAX_POINT_PER_LEVEL) << level;
        EXPECT_EQ(row.BoardSize, GameConstants::MAX_BOARD_SIZE) << level;
        EXPECT_GE(row.MaxLetters, 8) << level;
    }
    auto model = world.generator.GenerateGamePlayBaseOnLevel(MAX);
    ASSERT_NE(model, nullptr);
    EXPECT_GE(model->GetMaxWordCount(), 8);
    // Levels below 1 count as level 1, also where a level is extrapolated directly.
    for (int level : {0, -7, std::numeric_limits<int>::min()}) {
        EXPECT_EQ(world.generator.LevelParameters(level).Point, world.generator.LevelData()->items[0].Point);
        EXPECT_EQ(world.generator.GenerateLevelDataModel(level).Level, 1);
    }
}

TEST(PuzzleGeneratorTest, TableBoardSidesOutsideTheirRangeAreLoggedAndClamped) {
    constexpr int MAX = std::numeric_limits<int>::max();
    // The range is 3 to 30 with both ends included: 3 and 30 pass without a warning, 2 and 31 are
    // clamped with one.
    const struct {
        int side, expected;
        bool logged;
    } cases[] = {{3000, 30, true}, {MAX, 30, true},
                 {31, 30, true},   {30, 30, false},
                 {12, 12, false},  {3, 3, false},
                 {2, 3, true},     {0, 3, true},
                 {-5, 3, true},    {std::numeric_limits<int>::min(), 3, true}};
    for (const auto& c : cases) {
        WordSearchWorld world;
        LevelDataModelWrapper table = NineteenRows();
        table.items[0].BoardSize = c.side;
        world.generator.SetLevelData(table);
        // Capturing starts after the table is set, so the warning has to come from reading the
        // row.
        LogCapture log;
        EXPECT_EQ(world.generator.LevelParameters(1).BoardSize, c.expected) << c.side;
        EXPECT_EQ(log.Contains(LogLevel::WARNING, "out of range"), c.logged) << c.side;
        auto model = world.generator.GenerateGamePlayBaseOnLevel(1);
        ASSERT_NE(model, nullptr) << c.side;
        // Row 1 lists words of up to 4 letters, so a side clamped to 3 still has to grow, while a
        // side of 30 stays as it is.
        EXPECT_GE(model->boardSize().width, c.expected) << c.side;
        EXPECT_LE(model->boardSize().width, std::max(c.expected, 10)) << c.side;  // grown only to fit a word
    }
}

TEST(PuzzleGeneratorTest, ChallengeBoardSidesOutsideTheirRangeAreLoggedAndClamped) {
    constexpr int MAX = std::numeric_limits<int>::max();
    // Each side is clamped by itself, so -3 to 4 becomes 3 to 4 and 30 to 31 becomes 30 alone. A
    // maximum below the minimum is raised to it: 9 to 4 gives 9.
    const struct {
        int minSide, maxSide, lowest, highest;
        bool logged;
    } cases[] = {{5, 7, 5, 7, false},      {3, 30, 3, 30, false},  {2000, 2000, 30, 30, true},
                 {MAX, MAX, 30, 30, true}, {5, MAX, 5, 30, true},  {-3, 4, 3, 4, true},
                 {0, 0, 3, 3, true},       {30, 31, 30, 30, true}, {9, 4, 9, 9, true}};
    for (const auto& c : cases) {
        WordSearchWorld world;
        TimeChallengeConfigModel cfg = CurrentConfig().TIME_CHALLENGE_CONFIG;
        cfg.minBoardSize = c.minSide;
        cfg.maxBoardSize = c.maxSide;
        cfg.minLetter = cfg.maxLetter = 3;  // fits every side, so the board is never grown
        LogCapture log;
        std::set<int> sides;
        // Twelve boards sample the range. The check is that no side falls outside it, not that
        // each side occurs.
        for (int i = 0; i < 12; ++i) {
            auto model = PuzzleGeneratorManager::GenerateTimeChallengePlayMode(cfg);
            ASSERT_NE(model, nullptr);
            sides.insert(model->boardSize().width);
        }
        // The set is sorted, so its first and last elements are the smallest and largest side. It
        // cannot be empty here, as each round inserts one.
        EXPECT_EQ(*sides.begin() >= c.lowest && *sides.rbegin() <= c.highest, true)
            << c.minSide << " " << c.maxSide << ": " << *sides.begin() << " to " << *sides.rbegin();
        EXPECT_EQ(log.Contains(LogLevel::WARNING, "TIME_CHALLENGE_CONFIG board sizes"), c.logged)
            << c.minSide;
    }
}

TEST(PuzzleGeneratorTest, LetterBudgetsAndWordLengthsOutsideTheirRangeAreLoggedAndClamped) {
    WordSearchWorld world;
    constexpr int MAX = std::numeric_limits<int>::max();
    const int budget = PuzzleGeneratorManager::MAX_LETTER_BUDGET;
    // A rest of up to 2 letters may stay unspent, hence budget - 2. In the last row the longest
    // length becomes 10, and 10 + 9 + 8 spends the 27 exactly, so no word of 7 or 6 letters
    // appears.
    const struct {
        int points, minLetters, maxLetters;
        int fewestLetters, mostLetters;  // of the words together
        std::size_t shortest, longest;
        bool logged;
    } cases[] = {{1'000'000, 3, 10, budget - 2, budget, 3, 10, true},
                 {MAX, 3, 10, budget - 2, budget, 3, 10, true},
                 {budget, 3, 10, budget - 2, budget, 3, 10, false},
                 {-5, 3, 10, 0, 0, 0, 0, true},
                 {30, -4, 3, 28, 30, 3, 3, true},
                 {27, 6, MAX, 27, 27, 8, 10, true}};
    for (const auto& c : cases) {
        // A capture for each row, so a warning from one row is not credited to the next.
        LogCapture log;
        const auto words = PuzzleGeneratorManager::GeneratePuzzleWords(c.points, c.minLetters, c.maxLetters);
        int letters = 0;
        // 99 is longer than any word here, so the first word replaces it. An empty list gives 0,
        // which is what the row with a negative budget expects.
        std::size_t shortest = words.empty() ? 0 : 99, longest = 0;
        for (const auto& w : words) {
            letters += static_cast<int>(w.size());
            shortest = std::min(shortest, w.size());
            longest = std::max(longest, w.size());
        }
        const std::string label = std::to_string(c.points) + " " + std::to_string(c.minLetters) + " " +
                                  std::to_string(c.maxLetters);
        EXPECT_GE(letters, c.fewestLetters) << label;
        EXPECT_LE(letters, c.mostLetters) << label;
        EXPECT_GE(shortest, c.shortest) << label;
        EXPECT_LE(longest, c.longest) << label;
        EXPECT_EQ(log.Contains(LogLevel::WARNING, "GeneratePuzzleWords budget"), c.logged) << label;
    }
    // A table row's budget is clamped before the word list is drawn.
    LevelDataModelWrapper table = NineteenRows();
    table.items[0].Point = MAX;
    world.generator.SetLevelData(table);
    // A table row is held to MAX_LETTER_BUDGET, whereas an extrapolated level is held to the
    // configured MAX_POINT_PER_LEVEL.
    EXPECT_EQ(world.generator.LevelParameters(1).Point, budget);
    // The challenge's word lengths.
    LogCapture log;
    // The third argument is the number of words. Both limits are out of range and are brought to 3
    // and 10.
    const auto words = PuzzleGeneratorManager::GenerateRandomWordByLength(-5, MAX, 1);
    ASSERT_EQ(words.size(), 1u);
    EXPECT_GE(words[0].size(), 3u);
    EXPECT_LE(words[0].size(), 10u);
    EXPECT_TRUE(log.Contains(LogLevel::WARNING, "GenerateRandomWordByLength letters -5"));
}

TEST(PuzzleGeneratorTest, EachGeneratorOwnsItsTableAndIsTheInstanceWhileItLives) {
    {
        WordSearchWorld first;
        EXPECT_EQ(PuzzleGeneratorManager::Instance, &first.generator);
        first.generator.SetLevelData(NineteenRows());
    }
    EXPECT_EQ(PuzzleGeneratorManager::Instance, nullptr);
    WordSearchWorld second;
    // The first generator had a table, so an empty one here shows that tables are not shared
    // between generators.
    EXPECT_FALSE(second.generator.LevelData().has_value());
    {
        PuzzleGeneratorManager other;
        // The newest generator takes the place of `second`, and its end does not hand the place
        // back: the call below throws although `second` is still alive.
        EXPECT_EQ(PuzzleGeneratorManager::Instance, &other);
    }
    // Without a generator a new level is a loud fault naming it, never a level silently not built.
    LogCapture log;
    EXPECT_THROW(GamePlayLoader::StartGame("", GameMode::TOTAL, 3, CurrentConfig().TIME_CHALLENGE_CONFIG),
                 MissingInstanceError);
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "PuzzleGeneratorManager is required but was not constructed"));
}

TEST(PuzzleGeneratorTest, MissingOrUnreadableTableIsReportedWithoutACrash) {
    WordSearchWorld world;
    // Four ways to fail: no file, text that is not JSON, JSON with the wrong type for its rows,
    // and a valid table without rows.
    const struct {
        const char* text;  // null: no file at all
        const char* logged;
    } cases[] = {{nullptr, "Cannot find file!"},
                 {"{ not json", "cannot be read"},
                 {R"({"items": 3})", "cannot be read"},
                 {R"({"items": []})", "has no rows"}};
    for (const auto& c : cases) {
        // The process id in the folder name keeps test processes that run side by side out of each
        // other's files.
        auto files = std::make_unique<TempFileSystem>(std::filesystem::temp_directory_path() /
                                                      ("ws-levels-" + std::to_string(::getpid())));
        const auto folder = files->ContentFolder();
        // Clears what an interrupted run may have left, which matters most for the row that needs
        // the file to be absent.
        std::filesystem::remove_all(folder);
        if (c.text) {
            std::filesystem::create_directories(folder / "GameData");
            ASSERT_TRUE(FileSystem::WriteText(folder / "GameData/Levels.json", c.text));
        }
        // The world's own parts except for the file system, so that only the lookup of the table
        // changes.
        Services services({world.platform.store, world.platform.clock, world.platform.random,
                           world.platform.http, *files, world.platform.breadcrumbs},
                          1);
        LogCapture log;
        // Without a table the generator tries to load one when a level is asked for. That is why
        // the load errors appear below without a call to LoadLevelData.
        world.generator.SetLevelData(std::nullopt);
        EXPECT_EQ(world.generator.GenerateGamePlayBaseOnLevel(1), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::ERROR, c.logged)) << c.logged;
        EXPECT_FALSE(world.generator.LevelDataError().empty());
        std::filesystem::remove_all(folder);
        // `services` ends with this round, so the pointer has to go back to the world's services
        // before it would dangle.
        Services::Instance = &world.platform.services;
    }
}

TEST(PuzzleGeneratorTest, AnEmptyTableGivenByAToolIsReportedWithoutACrash) {
    WordSearchWorld world;
    // A table that is set but empty is a different case from none at all: the error names the
    // missing rows and not a missing file.
    world.generator.SetLevelData(LevelDataModelWrapper{});
    LogCapture log;
    EXPECT_EQ(world.generator.GenerateGamePlayBaseOnLevel(3), nullptr);
    EXPECT_EQ(world.generator.LevelDataError(), "Level table has no rows");
    // Called directly, the extrapolation has no last row to build on; it logs that and still
    // returns a row for the level asked for.
    EXPECT_EQ(world.generator.GenerateLevelDataModel(30).Level, 30);
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "no level table to extrapolate from"));
}

TEST(PuzzleGeneratorTest, ShippedTableIntroducesModesOneAtATimeThenRotatesThemAndRisesSmoothly) {
    WordSearchWorld world;
    ASSERT_TRUE(world.generator.LoadLevelData());
    const auto& rows = world.generator.LevelData()->items;
    ASSERT_GE(rows.size(), 100u);
    std::set<std::string> met;
    // Zero marks that no row came before, which lets the first row start at any board and budget.
    int previousBoard = 0, previousPoint = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const LevelDataModel& r = rows[i];
        EXPECT_EQ(r.Level, static_cast<int>(i) + 1);
        EXPECT_EQ(r.MinLetters, 3);
        EXPECT_LE(r.MaxLetters, std::min(10, r.BoardSize));
        // Smooth: a board grows by one side at most, a budget by at most 2 letters (a third of a word).
        EXPECT_GE(r.BoardSize, previousBoard);
        EXPECT_LE(r.BoardSize, previousBoard == 0 ? r.BoardSize : previousBoard + 1) << r.Level;
        EXPECT_GE(r.Point, previousPoint);
        EXPECT_LE(r.Point, previousPoint == 0 ? r.Point : previousPoint + 2) << r.Level;
        // An unknown name is played as normal, so a misspelt mode in the table would otherwise go
        // unnoticed. Here it fails, because it parses to NORMAL without being that name.
        EXPECT_EQ(PuzzleGeneratorManager::ParseLevelMode(r.GameMode) == GameMode::NORMAL,
                  r.GameMode == "NORMAL");
        // A mode's first level stands between normal levels.
        if (r.GameMode != "NORMAL" && !met.contains(r.GameMode) && i > 0 && i + 1 < rows.size()) {
            EXPECT_EQ(rows[i - 1].GameMode, "NORMAL") << r.Level;
            EXPECT_EQ(rows[i + 1].GameMode, "NORMAL") << r.Level;
        }
        // Added after the check, so the rule about normal neighbours applies to the first row of
        // each mode and not to later ones.
        met.insert(r.GameMode);
        previousBoard = r.BoardSize;
        previousPoint = r.Point;
    }
    EXPECT_EQ(rows.front().BoardSize, 5);
    EXPECT_EQ(rows.back().BoardSize, 15);
    EXPECT_EQ(met.size(), 5u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(rows[static_cast<std::size_t>(i)].GameMode, "NORMAL");

    // From the first mode on, in the table and past it: no two timed levels back to back, never four normal
    // levels in a row, every mode in every 20 levels, and no level past the table easier than its last row.
    auto timed = [](const std::string& m) { return m == "TIME_PER_WORD" || m == "TIME_PER_LEVEL"; };
    std::vector<std::string> modes;
    for (int level = 1; level <= 400; ++level)
        modes.push_back(world.generator.LevelParameters(level).GameMode);
    // Index 4 is level 5, and starting there keeps i - 3 inside the list. Levels 1 to 4 are normal
    // in the table, so level 5 already has to bring another mode.
    for (std::size_t i = 4; i < modes.size(); ++i) {
        const int level = static_cast<int>(i) + 1;
        EXPECT_FALSE(timed(modes[i]) && timed(modes[i - 1])) << level;
        EXPECT_FALSE(modes[i] == "NORMAL" && modes[i - 1] == "NORMAL" && modes[i - 2] == "NORMAL" &&
                     modes[i - 3] == "NORMAL")
            << level;
        if (i >= 20) {
            // The window is the 20 levels that end at this one: for i = 20 it holds the indexes 1
            // to 20, which are levels 2 to 21.
            const auto end = modes.begin() + static_cast<std::ptrdiff_t>(i) + 1;
            EXPECT_EQ(std::set<std::string>(end - 20, end).size(), 5u) << level;
        }
    }
    // A step of 7 shares no factor with the period of 20, so these 43 levels reach each place in
    // the period without testing all 300.
    for (int level = 101; level <= 400; level += 7) {
        const LevelDataModel past = world.generator.LevelParameters(level);
        EXPECT_GE(past.Point, rows.back().Point) << level;
        EXPECT_EQ(past.BoardSize, 15) << level;
    }
}

namespace {
// Addresses are compared, not texts, so a word is not held against itself while a repeated word
// still counts as overlapping. Each pair is seen in both orders, so it does not matter which of
// the two is longer.
bool Overlapping(const std::vector<std::string>& words) {
    for (const auto& a : words)
        for (const auto& b : words)
            if (&a != &b && b.find(a) != std::string::npos)
                return true;
    return false;
}
}  // namespace

// A themed list takes the theme's words for every length the theme has, and general words for the rest; no
// word repeats or lies inside another ("bee" and "beetle" never share a board).
TEST(PuzzleGeneratorTest, ThemedWordsComeFromTheThemeAndGeneralWordsFillItsMissingLengths) {
    WordSearchWorld world;
    const WordThemeDataModel bugs{"Bugs", {"bee", "ant", "flea", "moth", "wasp", "beetle", "hornet"}};
    const std::set<std::string> own(bugs.words.begin(), bugs.words.end());
    // The draws differ from round to round. When beetle comes up, bee is barred and the 3-letter
    // word has to be ant; with hornet either will do.
    for (int round = 0; round < 40; ++round) {
        // Budget 18 over 3 to 6: one word of each length (6, 5, 4, 3), then 0 left.
        const auto words = PuzzleGeneratorManager::GeneratePuzzleWords(18, 3, 6, &bugs);
        ASSERT_EQ(words.size(), 4u);
        EXPECT_TRUE(own.contains(words[0])) << words[0];   // beetle or hornet
        EXPECT_FALSE(own.contains(words[1])) << words[1];  // the theme has no 5-letter word
        EXPECT_EQ(words[1].size(), 5u);
        EXPECT_TRUE(own.contains(words[2])) << words[2];
        EXPECT_TRUE(own.contains(words[3])) << words[3];
        EXPECT_FALSE(Overlapping(words)) << words[0] << " " << words[3];
    }
    // Two 6-letter words from a theme with two: both, in either order.
    const auto two = PuzzleGeneratorManager::GeneratePuzzleWords(12, 6, 6, &bugs);
    // Compared as sets because the two lengths are equal, so sorting by length does not fix their
    // order.
    EXPECT_EQ(std::set<std::string>(two.begin(), two.end()), (std::set<std::string>{"beetle", "hornet"}));
}

// The shipped themes: at least 120, one a level in file order, none back within 20 levels; every level of
// 1 to 100 is built from its theme (at least half of its words, and the theme carried by the model) with
// distinct, non-overlapping words.
TEST(PuzzleGeneratorTest, ShippedThemesServeTheirLevelsWithoutRepeatingWithinTwentyLevels) {
    WordSearchWorld world;
    ASSERT_TRUE(world.generator.LoadLevelData());
    ASSERT_TRUE(world.generator.LoadThemes());
    const WordThemeDataModel* first = world.generator.ThemeForLevel(1);
    ASSERT_NE(first, nullptr);
    std::set<std::string> names;
    for (int level = 1; level <= 400; ++level) {
        names.insert(world.generator.ThemeForLevel(level)->name);
        // `back < level` keeps the earlier level at 1 or above: level 3 is compared with levels 2
        // and 1 only.
        for (int back = 1; back < PuzzleGeneratorManager::THEME_REPEAT_LEVELS && back < level; ++back)
            EXPECT_NE(world.generator.ThemeForLevel(level)->name,
                      world.generator.ThemeForLevel(level - back)->name)
                << level;
    }
    EXPECT_GE(names.size(), 120u);
    // The pointers are compared, so level 0 must give the very theme of level 1 and not a copy of
    // it.
    EXPECT_EQ(world.generator.ThemeForLevel(0), first);

    for (int level = 1; level <= 100; ++level) {
        auto model = world.generator.GenerateGamePlayBaseOnLevel(level);
        ASSERT_NE(model, nullptr);
        const WordThemeDataModel* theme = world.generator.ThemeForLevel(level);
        EXPECT_EQ(model->Theme(), theme->name);
        std::vector<std::string> words;
        int fromTheme = 0;
        for (const auto& w : model->puzzleWords()) {
            words.push_back(w->word);
            // The comparison yields 1 when the word is one of the theme's and 0 otherwise.
            fromTheme += std::find(theme->words.begin(), theme->words.end(), w->word) != theme->words.end();
        }
        EXPECT_FALSE(Overlapping(words)) << level;
        // Doubling the count avoids a rounded half: of 9 words 5 must come from the theme, as 2 *
        // 4 is still below 9.
        EXPECT_GE(2 * fromTheme, static_cast<int>(words.size())) << "level " << level << " " << theme->name;
    }
}
