// The mode rules: butterfly chest, hidden letters and the three clocks on a fake frame time.
#include <gtest/gtest.h>

#include <map>

#include "WordSearchFixture.h"
#include "foundation/KeyConstants.h"
#include "wordsearch/ButterflyGamePlayModel.h"
#include "wordsearch/TimePerWordGamePlayModel.h"
#include "wordsearch/WordTimeCurve.h"

namespace {
// `count` three-letter words, one per row, each rightwards from the row's start.
HandBoard RowsOfWords(int count) {
    // Ten words are available, so count may be at most 10. They are all different, which lets a
    // test look a word up by its text alone, and none contains the filler letter z.
    static const char* words[] = {"cat", "dog", "bee", "owl", "ant", "elk", "yak", "emu", "ram", "hen"};
    // A side is never below 3, or a three-letter word would not fit: one word gives a 3 x 3 board
    // with rows "cat", "zzz", "zzz", and eight words give an 8 x 8 board.
    const int side = std::max(count, 3);
    HandBoard hand;
    for (int y = 0; y < side; ++y) {
        std::string row(static_cast<std::size_t>(side), 'z');
        if (y < count)
            row.replace(0, 3, words[y]);
        hand.rows.push_back(row);
        if (y < count)
            hand.words.push_back({words[y], {0, y}, WordDirection::RIGHT});
    }
    return hand;
}

// Plays a correct drag by passing the word's own direction and start to the model. A failed ASSERT
// leaves only this helper, so the calling test runs on after it.
void Find(BaseGamePlayModel& model, const std::string& word) {
    const WordModel* w = model.HasThisWord(word);
    ASSERT_NE(w, nullptr) << word;
    EXPECT_EQ(model.CheckThisWord(word, w->direction, w->startPos), ConnectActionStatus::CORRECT_WORD)
        << word;
}

// Counts the words that carry the butterfly now. The tests expect 1 while there is something to
// catch and 0 once the chest is open.
int ButterflyWords(const BaseGamePlayModel& model) {
    int n = 0;
    for (const auto& w : model.puzzleWords())
        n += w->IsButterflyWord() ? 1 : 0;
    return n;
}
}  // namespace

// Eight words give a target of 6. One plain find and six catches use seven of them, so the chest
// opens while a word is still left on the board.
TEST(GameModesTest, ButterflyMovesWithEveryCatchAndOpensTheChestAtTheTarget) {
    WordSearchWorld world;
    auto model = RowsOfWords(8).Model(GameMode::BUTTERFLY);  // target 6
    auto& butterfly = dynamic_cast<ButterflyGamePlayModel&>(*model);
    ASSERT_EQ(ButterflyWords(*model), 1);
    std::vector<std::tuple<int, int, bool>> caught;
    std::vector<RewardItemModel> chest;
    auto sub = model->OnButterflyCatchedEvent.Subscribe(
        [&](int n, int target, const std::vector<RewardItemModel>* r) {
            // The rewards pointer is null for an ordinary catch and set only for the one that
            // opens the chest, so its presence is recorded as a flag.
            caught.emplace_back(n, target, r != nullptr);
            if (r)
                chest = *r;
        });
    // Read before any find, so that the comparison at the end measures what the chest added.
    const int coinsBefore = world.Held(CommodityType::COIN);

    // A word without the butterfly catches nothing.
    for (const auto& w : model->puzzleWords())
        if (!w->IsButterflyWord()) {
            // Stops after one word. Finding more plain words would use up those the butterfly
            // still has to move to.
            Find(*model, w->word);
            break;
        }
    EXPECT_TRUE(caught.empty());

    // Stops one short of the target. After each catch the found word turns NORMAL and the
    // butterfly sits on exactly one other word, which must not have been found yet.
    for (int i = 1; i <= 5; ++i) {
        WordModel* current = butterfly.CurrentButterflyWord();
        ASSERT_NE(current, nullptr) << i;
        Find(*model, current->word);
        EXPECT_EQ(current->wordType(), WordType::NORMAL);
        EXPECT_EQ(ButterflyWords(*model), 1) << i;
        EXPECT_FALSE(model->IsFoundThisWord(butterfly.CurrentButterflyWord()->word));
        EXPECT_EQ(caught.back(), std::make_tuple(i, 6, false));
    }
    EXPECT_FLOAT_EQ(model->GetButterflyProgressToNextChest(), 5.0f / 6.0f);
    Find(*model, butterfly.CurrentButterflyWord()->word);
    EXPECT_EQ(caught.back(), std::make_tuple(6, 6, true));
    EXPECT_TRUE(model->ButterflyBoxOpened());
    // Opening the chest resets the catch count to 0, and the butterfly does not move on although
    // one word remains.
    EXPECT_EQ(model->ButterflyWordFound(), 0);
    EXPECT_EQ(ButterflyWords(*model), 0);
    ASSERT_FALSE(chest.empty());
    bool paidChest = false;
    // The whole list is searched, since other balance changes may be recorded beside the chest's.
    for (const auto& change : world.analytics.changes)
        paidChest = paidChest || change.context == "butterfly_chest";
    EXPECT_TRUE(paidChest);
    // The first reward may be of another type, so the coin balance is compared only when it is
    // coins.
    if (chest[0].type == CommodityType::COIN) {
        EXPECT_EQ(world.Held(CommodityType::COIN), coinsBefore + chest[0].quantity);
    }
}

TEST(GameModesTest, AOneWordButterflyLevelOpensTheChestAtTheFirstCatch) {
    WordSearchWorld world;
    auto model = RowsOfWords(1).Model(GameMode::BUTTERFLY);
    // Starts at -1 so that the 0 expected below can come only from the event.
    int target = -1;
    bool withRewards = false;
    auto sub =
        model->OnButterflyCatchedEvent.Subscribe([&](int, int t, const std::vector<RewardItemModel>* r) {
            target = t;
            withRewards = r != nullptr;
        });
    // With a target of 0 the progress is full before anything is caught, yet the chest still waits
    // for the first catch.
    EXPECT_FLOAT_EQ(model->GetButterflyProgressToNextChest(), 1.0f);  // no division by a target of 0
    Find(*model, "cat");
    EXPECT_EQ(target, 0);
    EXPECT_TRUE(withRewards);
    EXPECT_TRUE(model->ButterflyBoxOpened());
}

TEST(GameModesTest, ButterflyHintGoesToTheButterflyWord) {
    WordSearchWorld world;
    world.Hold(CommodityType::BOOST_HINT, 3);
    auto model = RowsOfWords(5).Model(GameMode::BUTTERFLY);
    auto& butterfly = dynamic_cast<ButterflyGamePlayModel&>(*model);
    WordModel* current = butterfly.CurrentButterflyWord();
    // The choice is not random while the butterfly's word is unhinted: that word comes first, and
    // the first hint marks its starting tile.
    EXPECT_EQ(model->GetRandomUnsolvedWord(), current);
    EXPECT_EQ(model->UseHintBoost(), UseBoostErrorCode::SUCCESS);
    EXPECT_TRUE(current->Hinted());
    EXPECT_EQ(model->boardTileModels().At(current->startPos)->DisplayType(), TileDisplayType::HINTED);
    // Already hinted: the next hint takes the earliest other word.
    EXPECT_EQ(model->UseHintBoost(), UseBoostErrorCode::SUCCESS);
    int hinted = 0;
    for (const auto& w : model->puzzleWords())
        hinted += w->Hinted() ? 1 : 0;
    EXPECT_EQ(hinted, 2);
    // Both uses were paid for: 3 hints held, 2 spent, 1 left.
    EXPECT_EQ(world.Held(CommodityType::BOOST_HINT), 1);
}

TEST(GameModesTest, HiddenLetterMasksHalfTheFirstLetters) {
    // Half the words are hidden, rounded down: 5 gives 2, 8 gives 4, and a single word gives none.
    const struct { int words, hidden; } cases[] = {{5, 2}, {1, 0}, {8, 4}};
    for (const auto& c : cases) {
        WordSearchWorld world;
        auto model = RowsOfWords(c.words).Model(GameMode::HIDDEN_LETTER);
        int hiddenWords = 0;
        for (const auto& w : model->puzzleWords())
            if (w->IsHiddenWord()) {
                ++hiddenWords;
                const BoardTileModel* t = model->boardTileModels().At(w->startPos);
                EXPECT_EQ(t->DisplayType(), TileDisplayType::HIDDEN);
                // The argument chooses between the masked character, here "?", and the true
                // letter, so the model never loses the letter it hides.
                EXPECT_EQ(t->GetCharacter(false), u'?');
                EXPECT_EQ(t->GetCharacter(true), static_cast<char16_t>(w->word[0]));
            }
        EXPECT_EQ(hiddenWords, c.hidden) << c.words;
        for (const auto& w : model->puzzleWords())
            if (w->IsHiddenWord()) {
                // Finding the word lifts the mask, and its first tile becomes an ordinary one.
                Find(*model, w->word);
                EXPECT_EQ(model->boardTileModels().At(w->startPos)->DisplayType(), TileDisplayType::NORMAL);
            }
    }
}

TEST(GameModesTest, TwoHiddenWordsMayShareTheMaskedTile) {
    WordSearchWorld world;
    // "cat" runs along the top row and "car" down the first column, so both start on the c in the
    // corner. Half of two words is one, and whichever is picked masks that same tile.
    HandBoard hand{{"catz", "azzz", "rzzz", "zzzz"},
                   {{"cat", {0, 0}, WordDirection::RIGHT}, {"car", {0, 0}, WordDirection::BOTTOM}}};
    auto model = hand.Model(GameMode::HIDDEN_LETTER);  // one of the two is hidden
    EXPECT_EQ(model->boardTileModels().At(0, 0)->DisplayType(), TileDisplayType::HIDDEN);
    for (const auto& w : model->puzzleWords())
        if (w->IsHiddenWord())
            Find(*model, w->word);
    // Finding only the hidden word is enough to show the shared letter again.
    EXPECT_EQ(model->boardTileModels().At(0, 0)->GetCharacter(false), u'c');
}

TEST(GameModesTest, TimePerWordStartsShortAndGainsTimePerFind) {
    WordSearchWorld world;
    ConfigDataModel c = world.config.ConfigDataModel();
    // The test fixes both times itself, so its numbers do not depend on the default configuration.
    // The 3 x 3 board and three-letter words add nothing on top.
    c.TIME_WORD_FIRST_WORD_TIME = 15;
    c.TIME_WORD_EXTRA_TIME = 8;
    world.config.ApplyConfig(c);
    auto model = RowsOfWords(3).Model(GameMode::TIME_PER_WORD);
    EXPECT_TRUE(model->IsTimeBased());
    EXPECT_FLOAT_EQ(model->GetTimeLeftSeconds(), 15.0f);
    std::vector<float> ticks;
    auto sub = model->OnTimeChangedEvent.Subscribe([&](float t) { ticks.push_back(t); });

    // A new model starts paused. Until ResumeGame an update neither takes time nor raises a tick.
    model->DoUpdate(1.0f);  // paused: the clock stands still
    EXPECT_FLOAT_EQ(model->GetTimeLeftSeconds(), 15.0f);
    EXPECT_TRUE(ticks.empty());
    model->ResumeGame();
    for (int frame = 0; frame < 300; ++frame)  // 5 s of 60 frames per second
        model->DoUpdate(1.0f / 60.0f);
    // 15 s less 5 s leaves 10 s. Adding up 300 fractions of a second is not exact, hence the
    // tolerance. Every running update raises one tick.
    EXPECT_NEAR(model->GetTimeLeftSeconds(), 10.0f, 1e-3);
    EXPECT_EQ(ticks.size(), 300u);
    Find(*model, "cat");
    // The find adds 8 s to the 10 s left.
    EXPECT_NEAR(model->GetTimeLeftSeconds(), 18.0f, 1e-3);
}

TEST(GameModesTest, ClocksRunOnTheFrameTimeOfTheFakeClock) {
    WordSearchWorld world;
    auto model = RowsOfWords(7).Model(GameMode::TIME_PER_LEVEL);
    // A cast to a reference throws if the mode built another kind of model, so a wrong type fails
    // the test at once.
    auto& timed = dynamic_cast<TimePerLevelGamePlayModel&>(*model);
    world.platform.clock.SetDeltaTime(0.25f);
    // Without an argument the update takes its step from the platform clock, here 0.25 s.
    timed.DoUpdate();  // paused
    EXPECT_FLOAT_EQ(model->GetTimeLeftSeconds(), 70.0f);
    model->ResumeGame();
    // Eight frames of 0.25 s take 2 s from the 70 s that seven words give. These values are exact
    // in binary, so 68 is reached without rounding.
    for (int frame = 0; frame < 8; ++frame)
        timed.DoUpdate();
    EXPECT_FLOAT_EQ(model->GetTimeLeftSeconds(), 68.0f);
    // The step equals the time left, so the clock lands on exactly 0, and that already counts as a
    // loss.
    world.platform.clock.SetDeltaTime(68.0f);
    model->DoUpdate();
    EXPECT_EQ(model->Status(), GameStatus::LOSE);
}

TEST(GameModesTest, RunningOutOfTimeLosesOnceAndTheLastTickMayBeBelowZero) {
    WordSearchWorld world;
    auto model = RowsOfWords(3).Model(GameMode::TIME_PER_WORD);
    std::vector<GameStatus> raised;
    // Starts above zero, so the check for a negative last tick fails if no tick arrives.
    float lastTick = 1.0f;
    auto s1 = model->OnGameStatusChangeEvent.Subscribe([&](GameStatus s) { raised.push_back(s); });
    auto s2 = model->OnTimeChangedEvent.Subscribe([&](float t) { lastTick = t; });
    model->ResumeGame();
    // After 21 frames 14.7 s are gone and 0.3 s remain; the 22nd brings the clock to about -0.4.
    // The overshoot stays smaller than one frame. The other eight frames must not raise a second
    // loss.
    for (int frame = 0; frame < 30; ++frame)  // 15 s run out on the 22nd frame
        model->DoUpdate(0.7f);
    EXPECT_EQ(model->Status(), GameStatus::LOSE);
    EXPECT_EQ(raised, (std::vector<GameStatus>{GameStatus::LOSE}));  // the clock stops once lost
    EXPECT_LT(lastTick, 0.0f);
    EXPECT_GT(lastTick, -0.7f);
}

TEST(GameModesTest, AllWordsFoundWinsEvenWithTheClockRunOut) {
    WordSearchWorld world;
    auto model = RowsOfWords(1).Model(GameMode::TIME_PER_LEVEL);
    model->ResumeGame();
    // One word gives 10 s, so 0.5 s is left when the word is found. The 5 s update then takes the
    // clock to -4.5, where a level with words left would be lost.
    model->DoUpdate(9.5f);
    Find(*model, "cat");
    model->DoUpdate(5.0f);  // the clock is now below 0, but the win test comes first
    EXPECT_LT(model->GetTimeLeftSeconds(), 0.0f);
    EXPECT_EQ(model->Status(), GameStatus::WIN);
}

TEST(GameModesTest, TimePerLevelGivesTenSecondsPerWordAndFindsAddNothing) {
    WordSearchWorld world;
    auto model = RowsOfWords(7).Model(GameMode::TIME_PER_LEVEL);
    EXPECT_FLOAT_EQ(model->GetTimeLeftSeconds(), 70.0f);
    model->ResumeGame();
    model->DoUpdate(2.0f);
    Find(*model, "cat");
    Find(*model, "dog");
    // Only the 2 s update counts: 70 - 2 = 68. In the time-per-word mode the two finds would have
    // added time.
    EXPECT_FLOAT_EQ(model->GetTimeLeftSeconds(), 68.0f);
}

TEST(GameModesTest, TimeChallengeRunsOnTheConfiguredClock) {
    WordSearchWorld world;
    auto model = RowsOfWords(1).Model(GameMode::TIME_CHALLENGE);
    EXPECT_FLOAT_EQ(model->GetTimeLeftSeconds(), 60.0f);
    model->ResumeGame();
    // One second short of the 60 s clock, so the level must still be running. The last update then
    // leaves 0.9 s and reports the win.
    model->DoUpdate(59.0f);
    EXPECT_EQ(model->Status(), GameStatus::PLAYING);
    Find(*model, "cat");
    EXPECT_FLOAT_EQ(model->GetTimeLeftSeconds(), 1.0f);  // no bonus on its own clock
    model->DoUpdate(0.1f);
    EXPECT_EQ(model->Status(), GameStatus::WIN);
}

TEST(GameModesTest, TimedLevelsAreNeverResumed) {
    WordSearchWorld world;
    IKeyValueStore& store = world.platform.store;
    for (GameMode mode : {GameMode::TIME_PER_WORD, GameMode::TIME_PER_LEVEL}) {
        // An older saved game is planted first, so the check proves that Save replaces it rather
        // than merely skipping the write. The fallback "missing" would appear if the key were gone
        // altogether.
        store.SetString(KeyConstants::NORMAL_GAME_PLAY, "old");
        RowsOfWords(3).Model(mode)->Save();
        EXPECT_EQ(store.GetString(KeyConstants::NORMAL_GAME_PLAY, "missing"), "") << EnumName(mode);
    }
    // Time challenge saves under a key of its own, so the normal game's saved state has to
    // survive.
    store.SetString(KeyConstants::NORMAL_GAME_PLAY, "kept");
    RowsOfWords(1).Model(GameMode::TIME_CHALLENGE)->Save();
    EXPECT_EQ(store.GetString(KeyConstants::NORMAL_GAME_PLAY), "kept");
    EXPECT_EQ(store.GetString(KeyConstants::TIME_CHALLENGE_GAME_PLAY, "missing"), "");
}

TEST(GameModesTest, CheatLoseEndsTimedLevelsOnTheNextUpdateOnly) {
    WordSearchWorld world;
    for (GameMode mode : {GameMode::TIME_PER_WORD, GameMode::TIME_PER_LEVEL, GameMode::TIME_CHALLENGE}) {
        auto model = RowsOfWords(3).Model(mode);
        model->ResumeGame();
        model->OnCheatLoseLevel();
        // One short frame cannot use up any of these clocks, so the loss comes from the cheat. The
        // status is read only after this update.
        model->DoUpdate(1.0f / 60.0f);
        EXPECT_EQ(model->Status(), GameStatus::LOSE) << EnumName(mode);
    }
    // A mode without a clock has nothing to run out: the cheat logs an error and the level stays
    // in play.
    auto normal = RowsOfWords(3).Model(GameMode::NORMAL);
    normal->ResumeGame();
    LogCapture log;
    normal->OnCheatLoseLevel();
    normal->DoUpdate(1.0f / 60.0f);
    EXPECT_EQ(normal->CheckLevelStatus(), GameStatus::PLAYING);
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "OnCheatLoseLevel - This mode cant lose"));
}

// The game screen drops the model from inside its end-of-level handler; the model must not touch itself
// after.
TEST(GameModesTest, TheEndOfLevelHandlerMayDestroyTheModel) {
    WordSearchWorld world;
    const struct {
        GameMode mode;
        bool findTheWord;  // else the clock runs out
        GameStatus expected;
    } cases[] = {{GameMode::NORMAL, true, GameStatus::WIN},
                 {GameMode::TIME_PER_WORD, true, GameStatus::WIN},
                 {GameMode::TIME_PER_LEVEL, false, GameStatus::LOSE},
                 {GameMode::TIME_CHALLENGE, false, GameStatus::LOSE}};
    for (const auto& c : cases) {
        std::unique_ptr<BaseGamePlayModel> model = RowsOfWords(3).Model(c.mode);
        // The handler empties the owning pointer, so the test calls the model through this raw
        // one. It dangles once the handler has run and must not be used after that.
        BaseGamePlayModel* raw = model.get();
        std::vector<GameStatus> raised;
        auto sub = model->OnGameStatusChangeEvent.Subscribe([&](GameStatus s) {
            raised.push_back(s);
            // Destroys the model while one of its own methods is still on the call stack. Whatever
            // that method does after raising the event may use local values but no members.
            model.reset();
        });
        raw->ResumeGame();
        if (c.findTheWord) {
            for (const char* w : {"cat", "dog", "bee"})
                Find(*raw, w);
            // The object is gone when this call returns, so the expected status must come back as
            // a value that does not depend on it.
            EXPECT_EQ(raw->CheckLevelStatus(), c.expected) << EnumName(c.mode);
        } else {
            // Longer than any of these clocks, so a single update ends the level.
            raw->DoUpdate(1000.0f);
        }
        EXPECT_EQ(model, nullptr) << EnumName(c.mode);
        EXPECT_EQ(raised, std::vector<GameStatus>{c.expected}) << EnumName(c.mode);
    }
}

// The time a word gets grows by TIME_SECONDS_PER_BOARD_SIDE per side above 7 and TIME_SECONDS_PER_LETTER per
// letter above 5; boards and words up to those sizes get the base time.
TEST(GameModesTest, TheTimeCurveGrowsWithTheBoardSideAndTheWordLength) {
    WordSearchWorld world;
    ConfigDataModel c = world.config.ConfigDataModel();
    c.TIME_LEVEL_TIME_EACH_WORD = 10;
    c.TIME_SECONDS_PER_BOARD_SIDE = 3;
    c.TIME_SECONDS_PER_LETTER = 1;
    struct Case {
        int side, length;
        float seconds;
    };
    // A 12-sided board with a seven-letter word gives 10 + 5 x 3 + 2 x 1 = 27 s. At 10 sides and
    // four letters only the board counts: 10 + 3 x 3 = 19 s. Shorter words and smaller boards
    // never go below the base.
    for (const Case& k : std::vector<Case>{{5, 3, 10},
                                           {7, 5, 10},
                                           {7, 6, 11},
                                           {8, 5, 13},
                                           {10, 4, 19},
                                           {12, 7, 27},
                                           {15, 5, 34},
                                           {15, 10, 39}})
        EXPECT_FLOAT_EQ(WordTimeCurve::SecondsPerWord(c, k.side, k.length), k.seconds)
            << k.side << " " << k.length;
    // The curve above was given the configuration directly; the models below read it from the
    // manager, so it has to be applied before they are built.
    world.config.ApplyConfig(c);

    // A 10 x 10 board: 19 s for each of three 3-letter words.
    HandBoard big = RowsOfWords(3);
    // The filler goes on the right and at the bottom, so the words keep the positions recorded for
    // them.
    for (auto& row : big.rows)
        row.resize(10, 'z');
    big.rows.resize(10, std::string(10, 'z'));
    EXPECT_FLOAT_EQ(big.Model(GameMode::TIME_PER_LEVEL)->GetTimeLeftSeconds(), 3 * 19.0f);
    auto perWord = big.Model(GameMode::TIME_PER_WORD);
    // Three sides above 7 at 3 s each add 9 s to the first word's time. The find below adds the
    // configured extra time and another 9 s, hence 18 in the last check.
    EXPECT_FLOAT_EQ(perWord->GetTimeLeftSeconds(), static_cast<float>(c.TIME_WORD_FIRST_WORD_TIME) + 9.0f);
    perWord->ResumeGame();
    Find(*perWord, "cat");
    EXPECT_FLOAT_EQ(perWord->GetTimeLeftSeconds(),
                    static_cast<float>(c.TIME_WORD_FIRST_WORD_TIME + c.TIME_WORD_EXTRA_TIME) + 18.0f);
}

// The solver's check: every timed level of 1 to 100, as the shipped table and configuration build it, leaves
// at least the written-down curve's seconds per word (the base of a 5-letter word) for the board it is on,
// finding the words one after another. The curve is spelled out here, not computed.
TEST(GameModesTest, EveryTimedLevelOfTheFirstHundredLeavesTheCurvesTimePerWord) {
    const std::map<int, float> curve{{5, 10},  {6, 10},  {7, 10},  {8, 13},  {9, 16}, {10, 19},
                                     {11, 22}, {12, 25}, {13, 28}, {14, 31}, {15, 34}};
    int timedLevels = 0;
    // A level's board depends on the random seed, so three seeds try each level with different
    // boards.
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        WordSearchWorld world(seed);
        ASSERT_TRUE(world.generator.LoadLevelData());
        for (int level = 1; level <= 100; ++level) {
            const LevelDataModel row = world.generator.LevelParameters(level);
            const GameMode mode = PuzzleGeneratorManager::ParseLevelMode(row.GameMode);
            // Leaves out every mode without a clock of this kind, so the count at the end covers
            // only the levels really checked.
            if (mode != GameMode::TIME_PER_WORD && mode != GameMode::TIME_PER_LEVEL)
                continue;
            ++timedLevels;
            auto model = world.generator.GenerateGamePlayBaseOnLevel(level);
            ASSERT_NE(model, nullptr);
            const int side = model->boardSize().width;
            // Guards the lookup below, which throws for a side that the table does not list.
            ASSERT_TRUE(curve.contains(side)) << level;
            float total = model->GetTimeLeftSeconds();
            if (mode == GameMode::TIME_PER_WORD) {
                // Each find but the last adds time that the next words can use.
                model->ResumeGame();
                const auto& words = model->puzzleWords();
                // Leaves out the last word, because time gained when the level is over helps no
                // one. Writing the test as i + 1 < size also holds for an empty list, where size -
                // 1 would wrap round.
                for (std::size_t i = 0; i + 1 < words.size(); ++i) {
                    // No update runs between the two readings, so the difference is exactly what
                    // the find added.
                    const float before = model->GetTimeLeftSeconds();
                    Find(*model, words[i]->word);
                    total += model->GetTimeLeftSeconds() - before;
                }
            }
            // Compares the average per word. A clock of 15 s with two gains of 8 s would total 31
            // s, or about 10.3 s for each of three words, just enough for a 7-sided board's 10 s.
            EXPECT_GE(total / static_cast<float>(model->GetMaxWordCount()), curve.at(side))
                << "level " << level << " " << row.GameMode << " board " << side;
        }
    }
    // Thirty timed levels for each of three seeds. Without this count the test would also pass if
    // the table held no timed level at all.
    EXPECT_EQ(timedLevels, 3 * 30);
}
