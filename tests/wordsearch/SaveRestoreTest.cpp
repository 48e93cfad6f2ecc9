// The saved level "ngp": its JSON form, restoring every mode, and saves that cannot be played.
#include <gtest/gtest.h>

#include "WordSearchFixture.h"
#include "foundation/KeyConstants.h"
#include "wordsearch/ButterflyGamePlayModel.h"
#include "wordsearch/GamePlayLoader.h"

namespace {
// Builds small levels by hand, saves them as JSON text and restores them, checking what comes back
// and what is refused. Each test first creates a WordSearchWorld, because Save writes to the store
// that Services hands out and Saved reads the text back from there. Tests then feed that text,
// whole or edited, to GamePlayLoader. Restore gives a model, or null with a logged reason, while
// StartGame falls back to generating a new level. Boards are written as rows of letters and
// positions are (x, y), so "bee" at (4, 0) runs down the last column.
HandBoard SmallBoard() {
    return {{"catqb", "dogze", "xyzwe", "tacmn", "qqqqq"},
            {{"cat", {0, 0}, WordDirection::RIGHT},
             {"dog", {0, 1}, WordDirection::RIGHT},
             {"bee", {4, 0}, WordDirection::BOTTOM}}};
}

// Goes through the store rather than building JSON directly, so the result is what a later start
// would read. Each call overwrites the level saved before it.
std::string Saved(BaseGamePlayModel& model) {
    model.Save();
    return Services::Get().Store().GetString(KeyConstants::NORMAL_GAME_PLAY);
}
}  // namespace

// Pins the stored format itself: member order, numeric codes and tile order. A change here would
// affect levels already saved on devices.
TEST(SaveRestoreTest, RecordMembersAreInTheirStoredOrderWithNumericCodes) {
    WordSearchWorld world;
    auto model = SmallBoard().Model(GameMode::NORMAL);
    // Row 3 is "tacmn", so "cat" can also be read leftwards from (2, 3). Finding it there, not at
    // its placement (0, 0), makes the solved start and direction differ from the placed ones.
    model->CheckThisWord("cat", WordDirection::LEFT, {2, 3});
    const Json j = Json::parse(Saved(*model));
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it)
        keys.push_back(it.key());
    // Comparing the keys as a sequence checks their order too, so Json has to keep insertion order
    // instead of sorting the names.
    EXPECT_EQ(keys, (std::vector<std::string>{"gameMode", "boardSize", "words", "boardTileData", "foundWords",
                                              "butterflyFound", "butterflyBoxOpened", "theme"}));
    EXPECT_EQ(j["boardSize"], 5);
    // A side of 5 gives 5 * 5 = 25 tiles.
    ASSERT_EQ(j["boardTileData"].size(), 25u);
    // Column by column: element x * 5 + y is tile (x, y).
    EXPECT_EQ(j["boardTileData"][1].dump(),
              R"({"character":100,"posX":0,"posY":1,"isFakeTile":false,"displayType":0})");
    // Index 5 is 1 * 5 + 0, tile (1, 0), the 'a' of "catqb"; stored row by row it would be the 'd'
    // of the second row.
    EXPECT_EQ(j["boardTileData"][5]["character"], static_cast<int>('a'));
    // Comparing dumped text covers the order and type of the word's members as well as their
    // values. Direction 2 is the placed RIGHT and solvedDirection 6 the LEFT it was found in.
    EXPECT_EQ(j["words"][0].dump(),
              R"({"wordType":0,"word":"cat","hinted":false,"startPosX":0,"startPosY":0,"direction":2,)"
              R"("isSolved":true,"solvedDirection":6,"solvedstartPosX":2,"solvedstartPosY":3})");
    EXPECT_EQ(j["foundWords"], Json::array({"cat"}));
}

// Takes each mode through a full round trip, with both boosts used and one word found so that the
// save holds more than a fresh board.
TEST(SaveRestoreTest, RestoredLevelsMatchTheirSaveForEveryResumableMode) {
    for (GameMode mode : {GameMode::NORMAL, GameMode::BUTTERFLY, GameMode::HIDDEN_LETTER}) {
        WordSearchWorld world;
        world.Hold(CommodityType::BOOST_HINT, 5);
        world.Hold(CommodityType::BOOST_CLEAR, 5);
        auto model = SmallBoard().Model(mode);
        model->UseClearBoost();
        model->UseHintBoost();
        // Whichever word is picked, it is played from its own start and direction, so the test
        // does not depend on the random choice.
        const WordModel* first = model->GetRandomUnsolvedWord();
        model->CheckThisWord(first->word, first->direction, first->startPos);
        const std::string json = Saved(*model);
        EXPECT_EQ(Saved(*model), json) << "saving twice gives the same text";

        auto restored = GamePlayLoader::Restore(json);
        ASSERT_NE(restored, nullptr) << EnumName(mode);
        EXPECT_EQ(restored->gameMode(), mode);
        // On a reference to a polymorphic class typeid gives the type of the object itself, so
        // this checks that the same model class was rebuilt for the mode.
        const BaseGamePlayModel &restoredRef = *restored, &modelRef = *model;
        EXPECT_EQ(typeid(restoredRef), typeid(modelRef));
        EXPECT_EQ(restored->Status(), GameStatus::PAUSE);
        EXPECT_EQ(restored->boardSize(), (BoardSize{5, 5}));
        EXPECT_EQ(restored->FoundWords(), model->FoundWords());
        // Saving the restored model must reproduce the text exactly, so any saved member that is
        // lost or altered on loading shows up here.
        EXPECT_EQ(Saved(*restored), json) << EnumName(mode);
    }
}

TEST(SaveRestoreTest, AButterflyLevelResumesWithItsCountAndButterflyWord) {
    WordSearchWorld world;
    // Each word has a row of its own, so finding one does not touch the letters of another.
    HandBoard hand{{"catzzz", "dogzzz", "beezzz", "owlzzz", "antzzz", "elkzzz"},
                   {{"cat", {0, 0}, WordDirection::RIGHT},
                    {"dog", {0, 1}, WordDirection::RIGHT},
                    {"bee", {0, 2}, WordDirection::RIGHT},
                    {"owl", {0, 3}, WordDirection::RIGHT},
                    {"ant", {0, 4}, WordDirection::RIGHT},
                    {"elk", {0, 5}, WordDirection::RIGHT}}};
    auto model = hand.Model(GameMode::BUTTERFLY);  // target 4
    auto& butterfly = dynamic_cast<ButterflyGamePlayModel&>(*model);
    for (int i = 0; i < 2; ++i) {
        // Ask for the butterfly word anew on each pass: a catch moves it to another word.
        const WordModel* w = butterfly.CurrentButterflyWord();
        model->CheckThisWord(w->word, w->direction, w->startPos);
    }
    const std::string saved = Saved(*model);
    auto restored = GamePlayLoader::Restore(saved);
    auto& again = dynamic_cast<ButterflyGamePlayModel&>(*restored);
    EXPECT_EQ(restored->ButterflyWordFound(), 2);
    ASSERT_NE(again.CurrentButterflyWord(), nullptr);
    // The resumed level has to go on with the same word, not choose a new one.
    EXPECT_EQ(again.CurrentButterflyWord()->word, butterfly.CurrentButterflyWord()->word);
    // Two more catches open the chest in the resumed level.
    for (int i = 0; i < 2; ++i) {
        const WordModel* w = again.CurrentButterflyWord();
        restored->CheckThisWord(w->word, w->direction, w->startPos);
    }
    // Two catches before the save and two after make the target of 4, so this holds only if the
    // saved count was carried over.
    EXPECT_TRUE(restored->ButterflyBoxOpened());
}

TEST(SaveRestoreTest, HiddenHintedAndClearedTilesComeBack) {
    WordSearchWorld world;
    world.Hold(CommodityType::BOOST_HINT, 5);
    world.Hold(CommodityType::BOOST_CLEAR, 5);
    auto model = SmallBoard().Model(GameMode::HIDDEN_LETTER);
    model->UseHintBoost();
    model->UseClearBoost();
    // Restored before any word is found, so the differences from a plain board come from the mode
    // and the two boosts.
    auto restored = GamePlayLoader::Restore(Saved(*model));
    ASSERT_NE(restored, nullptr);
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) {
            const BoardTileModel* a = model->boardTileModels().At(x, y);
            const BoardTileModel* b = restored->boardTileModels().At(x, y);
            EXPECT_EQ(a->DisplayType(), b->DisplayType());
            EXPECT_EQ(a->GetCharacter(false), b->GetCharacter(false));
            EXPECT_EQ(a->IsFakeTile(), b->IsFakeTile());
        }
    for (std::size_t i = 0; i < model->puzzleWords().size(); ++i) {
        EXPECT_EQ(model->puzzleWords()[i]->wordType(), restored->puzzleWords()[i]->wordType());
        EXPECT_EQ(model->puzzleWords()[i]->Hinted(), restored->puzzleWords()[i]->Hinted());
    }
    // The clear boost is not saved: the resumed model may clear again.
    EXPECT_FALSE(restored->ClearBoostUsed());
    // Five clear boosts were held at the start, so the second use does not fail for lack of stock.
    EXPECT_EQ(restored->UseClearBoost(), UseBoostErrorCode::SUCCESS);
}

TEST(SaveRestoreTest, SavesThatCannotBePlayedAreRefused) {
    WordSearchWorld world;
    auto model = SmallBoard().Model(GameMode::NORMAL);
    const Json good = Json::parse(Saved(*model));
    // Applies one edit to a fresh copy of the good save, so each case differs from a playable
    // level in a single respect and cases cannot affect each other.
    auto with = [&](auto change) {
        Json j = good;
        change(j);
        return j.dump();
    };
    // Pairs a save with part of the error it must log. Side 6 would need 36 tiles, not 25. Tile 7
    // is 1 * 5 + 2, that is (1, 2), so a posX of 3 contradicts its place in the array.
    const std::pair<std::string, std::string> cases[] = {
        {"", "cannot be read"},
        {"{\"gameMode\":", "cannot be read"},
        {"[1, 2]", "cannot be read"},
        {with([](Json& j) { j["boardSize"] = "5"; }), "board size 0 is out of range"},  // took its default
        {with([](Json& j) { j["boardSize"] = 6; }), "25 tiles for a board of side 6"},
        {with([](Json& j) { j["boardSize"] = 0; }), "out of range"},
        {with([](Json& j) { j["boardTileData"].erase(3); }), "24 tiles"},
        {with([](Json& j) { j["boardTileData"][7]["posX"] = 3; }), "tile 7"},
        {with([](Json& j) { j["boardTileData"][7]["character"] = 63; }), "character code 63"},
        {with([](Json& j) { j["boardTileData"][7]["character"] = -5; }), "character code 0"},
        {with([](Json& j) { j["gameMode"] = 6; }), "game mode"},
        {with([](Json& j) { j["words"] = Json::array(); }), "no words"},
        {with([](Json& j) { j["words"][1]["startPosY"] = -1; }), "dog runs off"},
        {with([](Json& j) { j["words"][1]["word"] = "dig"; }), "dig does not read"},
        {with([](Json& j) { j["words"][0]["direction"] = 9; }), "bad direction"},
    };
    for (const auto& [text, reason] : cases) {
        // A new capture for each case keeps a message logged by an earlier one from satisfying
        // this check.
        LogCapture log;
        EXPECT_EQ(GamePlayLoader::Restore(text), nullptr) << text;
        EXPECT_TRUE(log.Contains(LogLevel::ERROR, reason)) << reason;
    }
    // The unedited save, dumped the same way, still loads, so the refusals above come from the
    // edits and not from parsing and dumping.
    EXPECT_NE(GamePlayLoader::Restore(good.dump()), nullptr);
}

TEST(SaveRestoreTest, StartGameResumesOrDropsTheSaveAndGeneratesANewLevel) {
    WordSearchWorld world;
    IKeyValueStore& store = world.platform.store;
    auto model = SmallBoard().Model(GameMode::NORMAL);
    const std::string saved = Saved(*model);
    const TimeChallengeConfigModel& challenge = CurrentConfig().TIME_CHALLENGE_CONFIG;

    // TOTAL forces no mode here, so the save decides what is played.
    auto resumed = GamePlayLoader::StartGame(saved, GameMode::TOTAL, 7, challenge);
    ASSERT_NE(resumed.model, nullptr);
    EXPECT_FALSE(resumed.isNewLevel);
    EXPECT_EQ(resumed.model->boardSize(), (BoardSize{5, 5}));

    // A forced mode ignores the save and leaves it in the store.
    auto challengeLevel = GamePlayLoader::StartGame(saved, GameMode::TIME_CHALLENGE, 7, challenge);
    ASSERT_NE(challengeLevel.model, nullptr);
    EXPECT_TRUE(challengeLevel.isNewLevel);
    EXPECT_EQ(challengeLevel.model->gameMode(), GameMode::TIME_CHALLENGE);
    EXPECT_EQ(store.GetString(KeyConstants::NORMAL_GAME_PLAY), saved);

    LogCapture log;
    // Valid JSON but not a playable level: a side of 9 needs 81 tiles and there are none.
    const std::string broken = R"({"boardSize": 9, "boardTileData": []})";
    // StartGame gets the text as an argument, so the store must hold it too for the removal of the
    // key to be seen.
    store.SetString(KeyConstants::NORMAL_GAME_PLAY, broken);
    auto fresh = GamePlayLoader::StartGame(broken, GameMode::TOTAL, 7, challenge);
    ASSERT_NE(fresh.model, nullptr);
    EXPECT_TRUE(fresh.isNewLevel);
    EXPECT_FALSE(store.HasKey(KeyConstants::NORMAL_GAME_PLAY));
    EXPECT_EQ(store.GetString("ngp.bad"), broken) << "the dropped save is kept aside";
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "Saved level dropped"));

    // A mistyped member that leaves the board whole only takes its default; the level resumes.
    Json mistyped = Json::parse(saved);
    mistyped["butterflyFound"] = "two";
    mistyped["words"][0]["hinted"] = "yes";
    auto partly = GamePlayLoader::StartGame(mistyped.dump(), GameMode::TOTAL, 7, challenge);
    ASSERT_NE(partly.model, nullptr);
    EXPECT_FALSE(partly.isNewLevel);
    EXPECT_FALSE(partly.model->puzzleWords()[0]->Hinted());
    EXPECT_TRUE(log.Contains(LogLevel::WARNING, "words[0]: member 'hinted' should be a boolean"));
    // The text is set aside even though the level resumes. "ngp.bad" already holds the broken save
    // from above, so this one goes under the next free name instead of overwriting it.
    EXPECT_EQ(store.GetString("ngp.bad.1"), mistyped.dump());

    auto empty = GamePlayLoader::StartGame("", GameMode::TOTAL, 1, challenge);
    ASSERT_NE(empty.model, nullptr);
    EXPECT_TRUE(empty.isNewLevel);
}

// A themed level resumes with its theme after a restart (a new store holding only the saved text); a save
// written before levels had themes still loads, as a level without one, and nothing of it is set aside.
TEST(SaveRestoreTest, ALevelResumesWithItsThemeAndASaveWithoutOneStillLoads) {
    // Declared outside the block so that the text outlives the first world, which is destroyed at
    // the closing brace.
    std::string json;
    {
        WordSearchWorld world;
        auto model = SmallBoard().Model(GameMode::NORMAL);
        model->SetTheme("Farm");
        model->CheckThisWord("cat", WordDirection::RIGHT, {0, 0});
        json = Saved(*model);
    }
    WordSearchWorld restarted;
    Services::Get().Store().SetString(KeyConstants::NORMAL_GAME_PLAY, json);
    auto resumed = GamePlayLoader::StartGame(
        Services::Get().Store().GetString(KeyConstants::NORMAL_GAME_PLAY), GameMode::TOTAL, 7, {});
    ASSERT_NE(resumed.model, nullptr);
    EXPECT_FALSE(resumed.isNewLevel);
    EXPECT_EQ(resumed.model->Theme(), "Farm");
    EXPECT_EQ(resumed.model->FoundWords(), std::vector<std::string>{"cat"});

    Json old = Json::parse(json);
    // Removing the member gives the shape of a save from before themes; the found word stays, so
    // the rest of the level can still be checked.
    old.erase("theme");
    // Started after the first resume, so it records just the loading of the older save.
    LogCapture log;
    auto older = GamePlayLoader::StartGame(old.dump(), GameMode::TOTAL, 7, {});
    ASSERT_NE(older.model, nullptr);
    EXPECT_FALSE(older.isNewLevel);
    EXPECT_EQ(older.model->Theme(), "");
    EXPECT_EQ(older.model->FoundWords(), std::vector<std::string>{"cat"});
    EXPECT_FALSE(log.Contains(LogLevel::WARNING, "Saved level"));
}
