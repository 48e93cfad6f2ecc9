// The rules of a level: word checks, the win, hint and clear boosts with their payments.
#include <gtest/gtest.h>

#include "WordSearchFixture.h"

namespace {
// cat (right from 0,0), dog (right from 0,1), bee (down from 4,0); row 3 spells cat leftwards from (2, 3).
HandBoard SmallBoard() {
    // Each string is a row, so a letter's x is its index in the string and its y the index of the
    // string. The three words cover 9 of the 25 cells, which leaves 16 fill tiles; the backward
    // cat in row 3 lies on such fill tiles.
    return {{"catqb", "dogze", "xyzwe", "tacmn", "qqqqq"},
            {{"cat", {0, 0}, WordDirection::RIGHT},
             {"dog", {0, 1}, WordDirection::RIGHT},
             {"bee", {4, 0}, WordDirection::BOTTOM}}};
}

int CountTiles(const BoardModel& board, TileDisplayType type) {
    int n = 0;
    for (int x = 0; x < board.Width(); ++x)
        for (int y = 0; y < board.Height(); ++y)
            n += board.At(x, y)->DisplayType() == type ? 1 : 0;
    return n;
}
}  // namespace

TEST(GamePlayModelTest, CheckingSelections) {
    WordSearchWorld world;
    auto model = SmallBoard().Model(GameMode::NORMAL);
    // A new model is paused. The test never resumes it, and the checks below still find words, so
    // matching does not depend on the PLAYING status.
    EXPECT_EQ(model->Status(), GameStatus::PAUSE);
    EXPECT_EQ(model->CheckThisWord("c", WordDirection::TOP, {0, 0}), ConnectActionStatus::WRONG_WORD);
    // The letters count in the order they are handed over: tac covers the same three cells as the
    // backward cat, but read rightwards it is no listed word.
    EXPECT_EQ(model->CheckThisWord("tac", WordDirection::RIGHT, {0, 3}), ConnectActionStatus::WRONG_WORD);
    EXPECT_EQ(model->CheckThisWord("CAT", WordDirection::RIGHT, {0, 0}), ConnectActionStatus::WRONG_WORD);
    // Found where its letters line up elsewhere: placed fields stay, solved fields hold the selection.
    EXPECT_EQ(model->CheckThisWord("cat", WordDirection::LEFT, {2, 3}), ConnectActionStatus::CORRECT_WORD);
    // The reference is to the word the model holds, so the expectation after the repeated check
    // reads its current state and not a snapshot.
    const WordModel& cat = *model->HasThisWord("cat");
    EXPECT_TRUE(cat.isSolved);
    EXPECT_EQ(cat.startPos, (BoardPositionModel{0, 0}));
    EXPECT_EQ(cat.direction, WordDirection::RIGHT);
    EXPECT_EQ(cat.solvedDirection, WordDirection::LEFT);
    EXPECT_EQ(cat.solvedStartPosX, 2);
    EXPECT_EQ(cat.solvedStartPosY, 3);
    // The repeat is given at the placed position and is still recognised as found. It must not
    // overwrite the solved fields: the direction stays LEFT from the first find, and the word is
    // listed once.
    EXPECT_EQ(model->CheckThisWord("cat", WordDirection::RIGHT, {0, 0}),
              ConnectActionStatus::ALREADY_FOUND_WORD);
    EXPECT_EQ(cat.solvedDirection, WordDirection::LEFT);
    EXPECT_EQ(model->FoundWords(), (std::vector<std::string>{"cat"}));
    EXPECT_EQ(model->GetUnsolvedWordCount(), 2);
}

TEST(GamePlayModelTest, FindingTheLastWordWinsAndEveryLaterCheckRaisesAgain) {
    WordSearchWorld world;
    auto model = SmallBoard().Model(GameMode::NORMAL);
    std::vector<GameStatus> raised;
    // The lambda writes to `raised` by reference. `raised` is declared first and therefore
    // outlives the subscription.
    auto sub = model->OnGameStatusChangeEvent.Subscribe([&](GameStatus s) { raised.push_back(s); });
    // Without this the results below would not be PLAYING, as a new model is paused.
    model->ResumeGame();
    // Both words are checked from (0, 0), although dog is placed at (0, 1). It still counts
    // towards the win, so the model goes by the text; agreeing letters and position are the
    // caller's part.
    for (const char* w : {"cat", "dog"}) {
        model->CheckThisWord(w, WordDirection::RIGHT, {0, 0});
        EXPECT_EQ(model->CheckLevelStatus(), GameStatus::PLAYING);
    }
    EXPECT_TRUE(raised.empty());
    model->CheckThisWord("bee", WordDirection::BOTTOM, {4, 0});
    EXPECT_EQ(model->CheckLevelStatus(), GameStatus::WIN);
    // Asking again after the win raises WIN a second time, so whatever listens to this event has
    // to cope with repeats.
    model->CheckLevelStatus();
    EXPECT_EQ(raised, (std::vector<GameStatus>{GameStatus::WIN, GameStatus::WIN}));
    EXPECT_EQ(model->GetRandomUnsolvedWord(), nullptr);
}

TEST(GamePlayModelTest, HintMarksTheEarliestUnfoundWordAndIsPaidWithABoostFirst) {
    WordSearchWorld world;
    world.Hold(CommodityType::BOOST_HINT, 2);
    world.Hold(CommodityType::COIN, 500);
    auto model = SmallBoard().Model(GameMode::NORMAL);
    // With cat found, the earliest unfound word is dog, whose first tile is (0, 1). That is the
    // tile watched below.
    model->CheckThisWord("cat", WordDirection::RIGHT, {0, 0});
    int events = 0;
    auto sub = model->boardTileModels().At(0, 1)->OnDisplayTypeChanged.Subscribe([&] { ++events; });

    // One of the two hints is spent, 2 to 1, while the 500 coins stay: a held item goes before the
    // coin price.
    EXPECT_EQ(model->UseHintBoost(), UseBoostErrorCode::SUCCESS);
    EXPECT_TRUE(model->HasThisWord("dog")->Hinted());
    EXPECT_EQ(model->boardTileModels().At(0, 1)->DisplayType(), TileDisplayType::HINTED);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(world.Held(CommodityType::BOOST_HINT), 1);
    EXPECT_EQ(world.Held(CommodityType::COIN), 500);
    ASSERT_EQ(world.analytics.changes.size(), 1u);
    EXPECT_EQ(world.analytics.changes[0].context, "use_hint");

    EXPECT_EQ(model->UseHintBoost(), UseBoostErrorCode::SUCCESS);  // bee
    EXPECT_EQ(world.Held(CommodityType::BOOST_HINT), 0);
    // cat is found and dog and bee are hinted, so no word is left to mark. That is settled before
    // payment: no hint is held any more, but the 500 coins would have covered the price of 100.
    EXPECT_EQ(model->UseHintBoost(), UseBoostErrorCode::ALREADY_USED);
    EXPECT_EQ(world.Held(CommodityType::BOOST_HINT), 0);
    EXPECT_EQ(world.Held(CommodityType::COIN), 500);

    // Finding a hinted word shows its first tile normal again.
    model->CheckThisWord("dog", WordDirection::RIGHT, {0, 1});
    EXPECT_EQ(model->boardTileModels().At(0, 1)->DisplayType(), TileDisplayType::NORMAL);
}

TEST(GamePlayModelTest, WithoutHintsAHintCostsItsCoinPrice) {
    // The price is 100 coins. Exactly 100 is enough and leaves 0, 250 leaves 150, and 99 is
    // refused with nothing taken.
    const struct {
        int coins;
        UseBoostErrorCode result;
        int coinsAfter;
    } cases[] = {{100, UseBoostErrorCode::SUCCESS, 0},
                 {250, UseBoostErrorCode::SUCCESS, 150},
                 {99, UseBoostErrorCode::NOT_ENOUGH, 99}};
    for (const auto& c : cases) {
        WordSearchWorld world;
        world.Hold(CommodityType::BOOST_HINT, 0);
        world.Hold(CommodityType::COIN, c.coins);
        auto model = SmallBoard().Model(GameMode::NORMAL);
        EXPECT_EQ(model->UseHintBoost(), c.result) << c.coins;
        EXPECT_EQ(world.Held(CommodityType::COIN), c.coinsAfter) << c.coins;
        EXPECT_EQ(world.Held(CommodityType::BOOST_HINT), 0);
        // cat is first in the list, so it is the word a paid hint marks. A refused payment must
        // leave it unmarked, or the hint would be free.
        EXPECT_EQ(model->HasThisWord("cat")->Hinted(), c.result == UseBoostErrorCode::SUCCESS);
        if (c.result == UseBoostErrorCode::SUCCESS) {
            // An assertion, because indexing an empty list on the next line would be undefined.
            // The context is the same as for a payment with an item; the type shows that coins
            // were taken.
            ASSERT_EQ(world.analytics.changes.size(), 1u);
            EXPECT_EQ(world.analytics.changes[0].type, CommodityType::COIN);
            EXPECT_EQ(world.analytics.changes[0].context, "use_hint");
        }
    }
}

// The last item of a boost pays for it even with no coins; only with none left does the coin price apply.
TEST(GamePlayModelTest, ABoostIsPaidWithItsLastItemBeforeAnyCoins) {
    // The rows meet each price at its edge: a hint takes 100 of 500 coins, a clear takes all of
    // 150 coins and is refused at 149. A refusal leaves items and coins as they were.
    const struct {
        CommodityType boost;
        int items, coins;
        UseBoostErrorCode result;
        int itemsAfter, coinsAfter;
    } cases[] = {
        {CommodityType::BOOST_HINT, 1, 0, UseBoostErrorCode::SUCCESS, 0, 0},
        {CommodityType::BOOST_HINT, 1, 500, UseBoostErrorCode::SUCCESS, 0, 500},
        {CommodityType::BOOST_HINT, 0, 500, UseBoostErrorCode::SUCCESS, 0, 400},
        {CommodityType::BOOST_HINT, 0, 0, UseBoostErrorCode::NOT_ENOUGH, 0, 0},
        {CommodityType::BOOST_CLEAR, 1, 0, UseBoostErrorCode::SUCCESS, 0, 0},
        {CommodityType::BOOST_CLEAR, 1, 500, UseBoostErrorCode::SUCCESS, 0, 500},
        {CommodityType::BOOST_CLEAR, 0, 150, UseBoostErrorCode::SUCCESS, 0, 0},
        {CommodityType::BOOST_CLEAR, 0, 149, UseBoostErrorCode::NOT_ENOUGH, 0, 149},
    };
    for (const auto& c : cases) {
        const std::string name = std::string(EnumName(c.boost)) + " with " + std::to_string(c.items) +
                                 " held and " + std::to_string(c.coins) + " coins";
        // A new world for each row keeps the holdings and recorded changes of one row out of the
        // next.
        WordSearchWorld world;
        world.Hold(c.boost, c.items);
        world.Hold(CommodityType::COIN, c.coins);
        auto model = SmallBoard().Model(GameMode::NORMAL);
        const bool hint = c.boost == CommodityType::BOOST_HINT;
        EXPECT_EQ(hint ? model->UseHintBoost() : model->UseClearBoost(), c.result) << name;
        EXPECT_EQ(world.Held(c.boost), c.itemsAfter) << name;
        EXPECT_EQ(world.Held(CommodityType::COIN), c.coinsAfter) << name;
        // One payment, never both.
        EXPECT_EQ(world.analytics.changes.size(), c.result == UseBoostErrorCode::SUCCESS ? 1u : 0u) << name;
    }
}

TEST(GamePlayModelTest, ClearRemovesHalfTheFillTilesOncePerModel) {
    WordSearchWorld world;
    // Stock for two payments: the first model uses up the item, the second the 150 coins, and the
    // third finds neither. The holdings belong to the world and are shared by the models made in
    // it.
    world.Hold(CommodityType::BOOST_CLEAR, 1);
    world.Hold(CommodityType::COIN, 150);
    auto model = SmallBoard().Model(GameMode::NORMAL);  // 16 fill tiles
    EXPECT_EQ(model->UseClearBoost(), UseBoostErrorCode::SUCCESS);
    EXPECT_EQ(CountTiles(model->boardTileModels(), TileDisplayType::CLEARED), 8);
    // The count of 8 alone could include a word tile. This pass shows that none of the 9 word
    // tiles was cleared.
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) {
            const BoardTileModel* t = model->boardTileModels().At(x, y);
            if (!t->IsFakeTile()) {
                EXPECT_NE(t->DisplayType(), TileDisplayType::CLEARED);
            }
        }
    EXPECT_EQ(world.Held(CommodityType::BOOST_CLEAR), 0);
    EXPECT_EQ(world.analytics.changes.at(0).context, "use_clear");
    // The second use on one model is refused before payment, so the 150 coins stay although they
    // match the price.
    EXPECT_EQ(model->UseClearBoost(), UseBoostErrorCode::ALREADY_USED);
    EXPECT_EQ(world.Held(CommodityType::COIN), 150);

    // Without a clear boost the second model pays 150 coins.
    auto again = SmallBoard().Model(GameMode::NORMAL);
    EXPECT_EQ(again->UseClearBoost(), UseBoostErrorCode::SUCCESS);
    EXPECT_EQ(world.Held(CommodityType::COIN), 0);
    auto broke = SmallBoard().Model(GameMode::NORMAL);
    // The payment has to be settled before the model changes. When it fails, neither the used flag
    // nor a tile may be touched, so the boost stays available.
    EXPECT_EQ(broke->UseClearBoost(), UseBoostErrorCode::NOT_ENOUGH);
    EXPECT_FALSE(broke->ClearBoostUsed());
    EXPECT_EQ(CountTiles(broke->boardTileModels(), TileDisplayType::CLEARED), 0);
}

TEST(GamePlayModelTest, ClearCountsByFillTiles) {
    // Half of the fill tiles is rounded down: 13 give 6, 6 give 3 and 1 gives 0.
    const struct {
        std::vector<std::string> rows;
        int cleared;
    } cases[] = {
        {{"catx", "xxxx", "xxxx", "xxxx"}, 6},  // 13 fill tiles
        {{"cat", "xxx", "xxx"}, 3},             // 6
        {{"cat", "dog", "bex"}, 0},             // 1 fill tile: nothing
    };
    for (const auto& c : cases) {
        WordSearchWorld world;
        world.Hold(CommodityType::BOOST_CLEAR, 5);
        HandBoard hand{c.rows, {{"cat", {0, 0}, WordDirection::RIGHT}}};
        // The last row needs cat, dog and be to cover 8 of its 9 cells. With cat alone there would
        // be 6 fill tiles, and 3 would be cleared instead of none.
        if (c.cleared == 0)
            hand.words = {{"cat", {0, 0}, WordDirection::RIGHT},
                          {"dog", {0, 1}, WordDirection::RIGHT},
                          {"be", {0, 2}, WordDirection::RIGHT}};
        auto model = hand.Model(GameMode::NORMAL);
        // This holds for the last row too: the boost reports success even when rounding leaves
        // nothing to clear.
        EXPECT_EQ(model->UseClearBoost(), UseBoostErrorCode::SUCCESS);
        EXPECT_EQ(CountTiles(model->boardTileModels(), TileDisplayType::CLEARED), c.cleared);
    }
}

TEST(GamePlayModelTest, ButterflyTargetAndProgress) {
    WordSearchWorld world;
    HandBoard hand{
        {"abcdefgh", "abcdefgh", "abcdefgh", "abcdefgh", "abcdefgh", "abcdefgh", "abcdefgh", "abcdefgh"}, {}};
    for (int y = 0; y < 8; ++y)
        hand.words.push_back({"abc", {0, y}, WordDirection::RIGHT});
    auto model = hand.Model(GameMode::NORMAL);
    // 6.4 is 0.8 times the eight words and is not rounded to a whole word. The eight entries share
    // one text but count separately.
    EXPECT_FLOAT_EQ(model->GetTargetWordCountForButterfly(), 6.4f);
    EXPECT_FLOAT_EQ(model->GetButterflyProgressToNextChest(), 0.0f);
    EXPECT_FALSE(model->IsTimeBased());
    EXPECT_FALSE(model->IsButterflyGame());
}

TEST(GamePlayModelTest, PauseAndResumeDoNotRaise) {
    WordSearchWorld world;
    auto model = SmallBoard().Model(GameMode::NORMAL);
    int raised = 0;
    auto sub = model->OnGameStatusChangeEvent.Subscribe([&](GameStatus) { ++raised; });
    model->ResumeGame();
    EXPECT_EQ(model->Status(), GameStatus::PLAYING);
    model->PauseGame();
    EXPECT_EQ(model->Status(), GameStatus::PAUSE);
    // A normal model has no clock, so a second of updates leaves the time at zero and raises no
    // loss.
    model->DoUpdate(1.0f);
    EXPECT_EQ(model->GetTimeLeftSeconds(), 0.0f);
    // The status changed twice without an event, so a listener cannot follow pausing through
    // OnGameStatusChangeEvent and has to read Status().
    EXPECT_EQ(raised, 0);
}
