// The word-stack rule keeper: judging words, bonus words, the win, boosts, and the saved level "wsgp".
#include <gtest/gtest.h>

#include "foundation/KeyConstants.h"
#include "platform/FakePlatform.h"
#include "platform/Log.h"
#include "tests/wordstack/WSTestSupport.h"
#include "wordstack/WordStackGameManager.h"

using wstest::Picture;
using wstest::Types;
using Type = WSPuzzleActionType;

namespace {
// Plays small hand-drawn boards through the rule keeper and checks three things after each step:
// the status returned, the batches sent to the recorder and the board itself. The fixture owns the
// platform with its key-value store, a small dictionary and one recorder, which is shared by the
// games a test makes. Tests of saved levels either hand a progress record straight to Make or go
// through the store, with SaveProgress writing the text and LoadProgress reading it back. Cells
// are x first and y counted from the bottom row, while layouts are drawn top row first.
struct Fixture {
    FakePlatform platform;
    // Picked to suit the boards: "at" is a real word but too short to count, and "god" and "nus"
    // are "dog" and "sun" read backwards.
    wstest::FakeValidator dictionary{{"at", "tad", "cat", "dog", "god", "sun", "nus"}};
    wstest::BatchRecorder recorder;

    // The game is given the recorder's callback and a pointer to the dictionary, so the fixture
    // must outlive it. Batches of two games from the same fixture end up in one list.
    std::unique_ptr<WordStackGameManager> Make(std::vector<std::string> words,
                                               const std::vector<std::string>& layout,
                                               const WSLevelProgressDataModel* progress = nullptr,
                                               bool withDictionary = true) {
        return std::make_unique<WordStackGameManager>(wstest::Level(std::move(words), layout),
                                                      recorder.Callback(), progress,
                                                      withDictionary ? &dictionary : nullptr);
    }
};
// "cat" is the top row of a two-row board, and equally the middle row when "sun" is drawn above
// it.
const std::vector<WSCell> CAT_TOP{{0, 1}, {1, 1}, {2, 1}};
const std::vector<WSCell> DOG_BOTTOM{{0, 0}, {1, 0}, {2, 0}};
}  // namespace

TEST(WordStackGameManager, JudgesLevelWordsOnceAndLeavesTheBoardOnRepeats) {
    Fixture f;
    auto game = f.Make({"cat", "dog", "sun"}, {"sun", "cat", "dog"});
    EXPECT_EQ(game->ValidateWord("cat", {{0, 1}, {1, 1}, {2, 1}}), ConnectActionStatus::CORRECT_WORD);
    EXPECT_EQ(game->FoundWords(), std::vector<std::string>{"cat"});
    // Taken after the first find, when "sun" has already dropped into the row that "cat" left.
    const auto board = Picture(game->LetterBoardManager());
    const std::size_t batches = f.recorder.batches.size();
    // The same cells now hold s, u and n, yet the answer is "already found" and not "wrong": a
    // repeat is recognised whatever the tiles spell.
    EXPECT_EQ(game->ValidateWord("cat", {{0, 1}, {1, 1}, {2, 1}}), ConnectActionStatus::ALREADY_FOUND_WORD);
    EXPECT_EQ(Picture(game->LetterBoardManager()), board);
    EXPECT_EQ(f.recorder.batches.size(), batches);
    // The words still to find keep the order of the level's list.
    EXPECT_EQ(game->GetRemainWords(), (std::vector<std::string>{"dog", "sun"}));
    EXPECT_TRUE(game->HasThisWord("dog"));
    EXPECT_FALSE(game->HasThisWord("Dog"));
}

TEST(WordStackGameManager, BonusWordsComeFromTheDictionaryAndMustBeSpelledByTheSelectedTiles) {
    Fixture f;
    // "cat" on top, "dog" in the middle, "tad" along the bottom row.
    auto game = f.Make({"cat", "dog"}, {"cat", "dog", "tad"});
    const std::vector<WSCell> tad{{0, 0}, {1, 0}, {2, 0}};
    const std::vector<WSCell> godBackwards{{2, 1}, {1, 1}, {0, 1}};
    struct Case {
        std::string word;
        std::vector<WSCell> cells;
        ConnectActionStatus status;
    };
    // The cases share one game and run in order. The second correct "tad" is a repeat only because
    // the one before it was accepted, and the failed tries ahead of that must not have counted as
    // finds.
    const std::vector<Case> cases = {
        {"at", {{1, 2}, {2, 2}}, ConnectActionStatus::WRONG_WORD},  // two letters, even though a word
        {"t", {{2, 2}}, ConnectActionStatus::WRONG_WORD},
        {"tad", godBackwards, ConnectActionStatus::WRONG_WORD},  // a dictionary word the tiles do not spell
        {"tad", {}, ConnectActionStatus::WRONG_WORD},
        {"tad", tad, ConnectActionStatus::CORRECT_BONUS_WORD},
        {"tad", tad, ConnectActionStatus::ALREADY_FOUND_BONUS_WORD},
        {"god", tad, ConnectActionStatus::WRONG_WORD},
        {"god", godBackwards, ConnectActionStatus::CORRECT_BONUS_WORD},
        {"xyz", {}, ConnectActionStatus::WRONG_WORD},
    };
    LogCapture log;
    for (const auto& c : cases)
        EXPECT_EQ(game->ValidateWord(c.word, c.cells), c.status) << c.word;
    EXPECT_EQ(game->BonusWords(), (std::vector<std::string>{"tad", "god"}));
    // The three are "tad" on the cells of "god", "tad" with no cells and "god" on the cells of
    // "tad". "at" and "t" are too short and "xyz" is no dictionary word, so none of them gets as
    // far as the comparison with the tiles.
    EXPECT_EQ(log.Count("the cells given for bonus word"), 3);
    EXPECT_TRUE(f.recorder.batches.empty());  // bonus words change nothing on the board

    // Without a dictionary there are no bonus words, even when the tiles spell the word correctly.
    auto noDictionary = f.Make({"cat"}, {"cat", "tad"}, nullptr, false);
    EXPECT_EQ(noDictionary->ValidateWord("tad", tad), ConnectActionStatus::WRONG_WORD);
}

TEST(WordStackGameManager, ALevelWordMustBeSpelledByTheGivenTiles) {
    Fixture f;
    auto game = f.Make({"cat", "dog"}, {"cat", "dog"});
    LogCapture log;
    // Three ways for the cells to be wrong: the right number but spelling "dog", one too few, and
    // the first cell given twice, which reads c, c, t.
    EXPECT_EQ(game->ValidateWord("cat", DOG_BOTTOM), ConnectActionStatus::WRONG_WORD);
    EXPECT_EQ(game->ValidateWord("cat", {{0, 1}, {1, 1}}), ConnectActionStatus::WRONG_WORD);
    EXPECT_EQ(game->ValidateWord("cat", {{0, 1}, {0, 1}, {2, 1}}), ConnectActionStatus::WRONG_WORD);
    EXPECT_TRUE(game->FoundWords().empty());
    EXPECT_TRUE(log.Contains(LogLevel::WARNING, "do not spell"));
    // Read in either order of the run.
    EXPECT_EQ(game->ValidateWord("god", {{2, 0}, {1, 0}, {0, 0}}), ConnectActionStatus::CORRECT_BONUS_WORD);
    // The bonus word "god" used the same three tiles a moment ago; bonus words leave them on the
    // board, so "dog" can still be found.
    EXPECT_EQ(game->ValidateWord("dog", DOG_BOTTOM), ConnectActionStatus::CORRECT_WORD);
}

TEST(WordStackGameManager, LastWordWinsInItsBatch) {
    Fixture f;
    auto game = f.Make({"cat", "dog"}, {"cat", "dog"});
    ASSERT_EQ(game->ValidateWord("cat", CAT_TOP), ConnectActionStatus::CORRECT_WORD);
    EXPECT_EQ(game->State(), WSGameState::IN_PROGRESS);
    // The drop action is part of the batch even though "cat" was the top row and nothing lay above
    // it to fall.
    EXPECT_EQ(Types(f.recorder.batches.back()),
              (std::vector<Type>{Type::DESTROY_LETTER, Type::LETTER_DROP_DOWN}));
    ASSERT_EQ(game->ValidateWord("dog", DOG_BOTTOM), ConnectActionStatus::CORRECT_WORD);
    // The last word leaves no tiles to drop, and the win follows the destroyed letters directly,
    // in the same batch.
    EXPECT_EQ(Types(f.recorder.batches.back()), (std::vector<Type>{Type::DESTROY_LETTER, Type::WIN}));
    EXPECT_EQ(game->State(), WSGameState::WIN);
    // Once the level is won, the boosts refuse with an error code instead of acting on the empty
    // board.
    EXPECT_EQ(game->UseHintBoost(), UseBoostErrorCode::CANT_FIND_WORD);
    EXPECT_EQ(game->UseClearBoost(), UseBoostErrorCode::CANT_FIND_WORD);
    EXPECT_EQ(game->UseShuffleBoost(), UseBoostErrorCode::CANT_SHUFFLE);
}

TEST(WordStackGameManager, ALevelListingAWordTwiceCanStillBeWon) {
    Fixture f;
    // The layout has tiles for one "cat" only. If the win needed two finds to match the two list
    // entries, the level could not be finished, because a second "cat" counts as a repeat.
    auto game = f.Make({"cat", "cat"}, {"cat"});
    ASSERT_EQ(game->ValidateWord("cat", {{0, 0}, {1, 0}, {2, 0}}), ConnectActionStatus::CORRECT_WORD);
    EXPECT_EQ(game->State(), WSGameState::WIN);
}

TEST(WordStackGameManager, ShuffleBoostReportsOnlyWhenTheBoardChanged) {
    Fixture f;
    auto game = f.Make({"cat", "dog"}, {"cat", "dog"});
    EXPECT_EQ(game->UseShuffleBoost(), UseBoostErrorCode::SUCCESS);
    ASSERT_EQ(f.recorder.batches.size(), 1u);
    EXPECT_EQ(Types(f.recorder.batches[0]), std::vector<Type>{Type::SHUFFLE});

    // Two columns and two rows cannot hold a three-letter word: all 20 attempts fail.
    auto narrow = f.Make({"dog"}, {"do"});
    LogCapture log;
    EXPECT_EQ(narrow->UseShuffleBoost(), UseBoostErrorCode::CANT_SHUFFLE);
    // Still the one batch from the first game, as both games report to the same recorder: a failed
    // shuffle sends nothing.
    EXPECT_EQ(f.recorder.batches.size(), 1u);
    // The failed attempts must leave the tiles where they were.
    EXPECT_EQ(Picture(narrow->LetterBoardManager()), std::vector<std::string>{"do"});
    EXPECT_EQ(log.Count("Shuffle WSLetterBoardManager failed WS_001"), 1);
}

TEST(WordStackGameManager, RestoredLevelKeepsFoundAndBonusWordsAndWins) {
    Fixture f;
    WSLevelProgressDataModel progress;
    progress.Id = "WS_001";
    // The board as it was after two finds, with just the letters of the remaining word on it.
    progress.Layout = wstest::Layout({"sun"});
    progress.WordList = {"cat", "dog", "sun"};
    progress.SolvedWords = {"cat", "dog"};
    progress.BonusWords = {"nus"};
    auto game = f.Make({"cat", "dog", "sun"}, {}, &progress);
    EXPECT_EQ(game->FoundWords(), (std::vector<std::string>{"cat", "dog"}));
    EXPECT_EQ(game->BonusWords(), std::vector<std::string>{"nus"});
    EXPECT_FALSE(game->ReportRestoredWin());  // a word is left
    EXPECT_TRUE(f.recorder.batches.empty());
    // The cells do spell "nus", so the answer comes from the restored list: a bonus word cannot be
    // earned again by reloading the level.
    EXPECT_EQ(game->ValidateWord("nus", {{2, 0}, {1, 0}, {0, 0}}),
              ConnectActionStatus::ALREADY_FOUND_BONUS_WORD);
    ASSERT_EQ(game->ValidateWord("sun", {{0, 0}, {1, 0}, {2, 0}}), ConnectActionStatus::CORRECT_WORD);
    EXPECT_EQ(game->State(), WSGameState::WIN);
    EXPECT_EQ(f.recorder.batches.back().back().Type, Type::WIN);
}

TEST(WordStackGameManager, SavedLevelRestoresBoardHintsAndWords) {
    Fixture f;
    auto game = f.Make({"cat", "dog", "sun"}, {"sun", "cat", "dog"});
    ASSERT_EQ(game->ValidateWord("cat", CAT_TOP), ConnectActionStatus::CORRECT_WORD);
    // With "cat" gone, "sun" lies on row 1, and reading it from x = 2 down to 0 gives "nus".
    ASSERT_EQ(game->ValidateWord("nus", {{2, 1}, {1, 1}, {0, 1}}), ConnectActionStatus::CORRECT_BONUS_WORD);
    ASSERT_EQ(game->UseHintBoost(), UseBoostErrorCode::SUCCESS);
    ASSERT_EQ(game->UseClearBoost(), UseBoostErrorCode::SUCCESS);
    game->SaveProgress();
    const std::string text = f.platform.store.GetString(KeyConstants::WORD_STACK_GAME_PLAY);
    EXPECT_EQ(text, game->Save());
    EXPECT_TRUE(text.starts_with(R"({"Id":"WS_001","Layout":{"Rows":[)"));

    const auto progress = WordStackGameManager::LoadProgress("WS_001");
    ASSERT_TRUE(progress);
    // The "zzz" layout is a decoy: it would show up in the picture if the level's own layout were
    // used in place of the saved one.
    auto restored = f.Make({"cat", "dog", "sun"}, {"zzz"}, &*progress);
    EXPECT_EQ(Picture(restored->LetterBoardManager()), Picture(game->LetterBoardManager()));
    EXPECT_EQ(restored->FoundWords(), game->FoundWords());
    EXPECT_EQ(restored->BonusWords(), game->BonusWords());
    // The hint was bought before the clear, so it comes first in the list.
    const WSHintDataModel& hint = restored->LetterBoardManager().GetHintedWordData().front();
    ASSERT_EQ(hint.BoostType, CommodityType::BOOST_HINT);
    EXPECT_TRUE(restored->LetterBoardManager().LetterList().At({hint.PosX, hint.PosY})->Hinted());
    // Saving the restored game gives the same text, so nothing that Save writes is lost or
    // reordered by a round trip.
    EXPECT_EQ(restored->Save(), text);

    // Winning clears the record.
    ASSERT_EQ(restored->ValidateWord("dog", DOG_BOTTOM), ConnectActionStatus::CORRECT_WORD);
    // Finding "dog" made the tiles above it fall, so the board is asked where "sun" lies now.
    auto sun = restored->LetterBoardManager().CheatSolveOneWord();
    ASSERT_TRUE(sun);
    ASSERT_EQ(restored->ValidateWord("sun", sun->Positions), ConnectActionStatus::CORRECT_WORD);
    restored->SaveProgress();
    // The default "x" tells a record that was emptied from one that is not there at all.
    EXPECT_EQ(f.platform.store.GetString(KeyConstants::WORD_STACK_GAME_PLAY, "x"), "");
    EXPECT_FALSE(WordStackGameManager::LoadProgress("WS_001"));
}

TEST(WordStackGameManager, UnreadableOrForeignSavedLevelsStartFresh) {
    Fixture f;
    IKeyValueStore& store = f.platform.store;
    EXPECT_FALSE(WordStackGameManager::LoadProgress("WS_001"));  // nothing saved

    // Rows is a string where a list of rows belongs, so no board can be made from the record.
    store.SetString(KeyConstants::WORD_STACK_GAME_PLAY, R"({"Id":"WS_001","Layout":{"Rows":"cat"}})");
    LogCapture log;
    EXPECT_FALSE(WordStackGameManager::LoadProgress("WS_001"));
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "Saved word-stack level is unreadable"));
    // The unreadable text is taken out of the live record and kept under "wsgp.bad", so the next
    // load does not stumble over it again.
    EXPECT_EQ(store.GetString(KeyConstants::WORD_STACK_GAME_PLAY, "x"), "");
    EXPECT_EQ(store.GetString("wsgp.bad"), R"({"Id":"WS_001","Layout":{"Rows":"cat"}})");

    WSLevelProgressDataModel other;
    other.Id = "WS_002";
    other.Layout = wstest::Layout({"cat"});
    store.SetString(KeyConstants::WORD_STACK_GAME_PLAY, other.ToJsonText());
    // A record of another level is refused but stays in the store, because it is still valid for
    // the level it names.
    EXPECT_FALSE(WordStackGameManager::LoadProgress("WS_001"));
    EXPECT_TRUE(WordStackGameManager::LoadProgress("WS_002"));
    EXPECT_EQ(store.GetString(KeyConstants::WORD_STACK_GAME_PLAY), other.ToJsonText());
}

TEST(WordStackGameManager, AMistypedMemberOfTheSavedLevelTakesItsDefault) {
    Fixture f;
    IKeyValueStore& store = f.platform.store;
    WSLevelProgressDataModel saved;
    saved.Id = "WS_001";
    saved.Layout = wstest::Layout({"cat"});
    saved.SolvedWords = {"dog"};
    // Goes through real saved text so that exactly one member is damaged and the rest is as the
    // game writes it.
    Json text = Json::parse(saved.ToJsonText());
    text["BonusWords"] = "sun";
    store.SetString(KeyConstants::WORD_STACK_GAME_PLAY, text.dump());
    LogCapture log;
    const auto progress = WordStackGameManager::LoadProgress("WS_001");
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->SolvedWords, std::vector<std::string>{"dog"});
    EXPECT_TRUE(progress->BonusWords.empty());
    EXPECT_TRUE(log.Contains(LogLevel::WARNING, "member 'BonusWords' should be an array"));
    // The damaged text is copied aside here as well, but the live record stays, unlike with a
    // record that cannot be read at all.
    EXPECT_EQ(store.GetString("wsgp.bad"), text.dump());
    EXPECT_EQ(store.GetString(KeyConstants::WORD_STACK_GAME_PLAY), text.dump())
        << "still the level in progress";
}

TEST(WordStackGameManager, DamagedSolvedWordsDoNotCountTowardsTheWin) {
    Fixture f;
    WSLevelProgressDataModel progress;
    progress.Id = "WS_001";
    progress.Layout = wstest::Layout({"cat", "dog"});
    // Three entries against two level words: a win decided by counting entries would come too
    // early. They are dropped on loading, so "cat" below is the first of two finds.
    progress.SolvedWords = {"cow", "pig", "pig"};
    LogCapture log;
    auto game = f.Make({"cat", "dog"}, {}, &progress);
    EXPECT_TRUE(game->FoundWords().empty());
    EXPECT_TRUE(log.Contains(LogLevel::WARNING, "not level words"));
    ASSERT_EQ(game->ValidateWord("cat", CAT_TOP), ConnectActionStatus::CORRECT_WORD);
    EXPECT_EQ(game->State(), WSGameState::IN_PROGRESS);
}

TEST(WordStackGameManager, SavedLevelWithEveryWordFoundKeepsWhatWasPaidForAndReportsItsWin) {
    // Saved after the last word but before the level end was played: the win is still owed, and the hints,
    // clears and bonus words of the record stay.
    Fixture f;
    WSLevelProgressDataModel progress;
    progress.Id = "WS_001";
    progress.Layout = wstest::Layout({"0.."});
    progress.SolvedWords = {"dog", "cat"};
    progress.BonusWords = {"tad"};
    progress.HintedWords = {{"cat", 0, 1, CommodityType::BOOST_HINT},
                            {"dog", 0, 0, CommodityType::BOOST_CLEAR}};
    auto game = f.Make({"cat", "dog"}, {"cat", "dog"}, &progress);
    // The found words keep the order in which they were solved, which is not the order of the
    // level's list.
    EXPECT_EQ(game->FoundWords(), (std::vector<std::string>{"dog", "cat"}));
    EXPECT_EQ(game->BonusWords(), std::vector<std::string>{"tad"});
    EXPECT_EQ(game->LetterBoardManager().GetHintedWordData().size(), 2u);
    EXPECT_EQ(Picture(game->LetterBoardManager()), std::vector<std::string>{"0.."});
    // Restoring alone does not set the win, even with all words found; ReportRestoredWin does that
    // and sends the batch.
    EXPECT_EQ(game->State(), WSGameState::IN_PROGRESS);
    EXPECT_TRUE(f.recorder.batches.empty());  // nothing is reported before the view asks

    ASSERT_TRUE(game->ReportRestoredWin());
    ASSERT_EQ(f.recorder.batches.size(), 1u);
    EXPECT_EQ(Types(f.recorder.batches[0]), std::vector<Type>{Type::WIN});
    EXPECT_EQ(game->State(), WSGameState::WIN);
    // The second call reports nothing, so the level end cannot be played twice for one win.
    EXPECT_FALSE(game->ReportRestoredWin());  // once
    EXPECT_EQ(f.recorder.batches.size(), 1u);
}

TEST(WordStackGameManager, ALevelWordMaySpellItselfFromAnotherWordsTiles) {
    Fixture f;
    auto game = f.Make({"tac", "cat"}, {"cat", "tac"});
    // "cat" read backwards along the bottom row, which holds the letters laid for "tac".
    ASSERT_EQ(game->ValidateWord("cat", {{2, 0}, {1, 0}, {0, 0}}), ConnectActionStatus::CORRECT_WORD);
    // The row that was on top has dropped to the bottom, and the picture keeps its two rows with
    // the upper one empty.
    EXPECT_EQ(Picture(game->LetterBoardManager()), (std::vector<std::string>{"...", "cat"}));
    // What is left reads "cat" from the left, so "tac" is spelled from x = 2 down to 0. Each word
    // was made from the other's tiles and the level can still be won.
    ASSERT_EQ(game->ValidateWord("tac", {{2, 0}, {1, 0}, {0, 0}}), ConnectActionStatus::CORRECT_WORD);
    EXPECT_EQ(game->State(), WSGameState::WIN);
}
