// Levels 1 to 300 and twenty time challenges: generated, checked on the board, saved and restored, and played
// to their win with pointer paths only.
#include <gtest/gtest.h>

#include "WordSearchFixture.h"
#include "foundation/KeyConstants.h"
#include "wordsearch/BoardLayout.h"
#include "wordsearch/BoardSelectionController.h"
#include "wordsearch/GamePlayLoader.h"
#include "wordsearch/WordSearchBot.h"

namespace {
// Letter i lies at the start plus i steps, so a step of (-1, 0) from (5, 1) puts letter 2 at (3,
// 1). The index is cast to int first, since an unsigned index times -1 would wrap. A failed
// assertion leaves this helper only; the caller goes on.
void ExpectPlacedWordsRead(const BaseGamePlayModel& model, const std::string& label) {
    const BoardModel& board = model.boardTileModels();
    for (const auto& w : model.puzzleWords()) {
        const auto [dx, dy] = PuzzleGeneratorManager::GetCharPasFactorBaseOnWordDirection(w->direction);
        for (std::size_t i = 0; i < w->word.size(); ++i) {
            const BoardTileModel* t =
                board.At(w->startPos.x + static_cast<int>(i) * dx, w->startPos.y + static_cast<int>(i) * dy);
            ASSERT_NE(t, nullptr) << label << " " << w->word;
            ASSERT_EQ(static_cast<char>(t->GetCharacter(true)), w->word[i]) << label << " " << w->word;
        }
    }
}

// Saving, restoring and saving again gives the same text.
void ExpectRoundTrip(BaseGamePlayModel& model, const std::string& label) {
    // Comparing the dumped text checks each saved field at once and needs no comparison operator
    // on the models.
    const std::string json = model.ToDataModel().ToJson().dump();
    auto restored = GamePlayLoader::Restore(json);
    ASSERT_NE(restored, nullptr) << label;
    EXPECT_EQ(restored->ToDataModel().ToJson().dump(), json) << label;
    // Models without a clock are also saved, and the stored text must be the same one that
    // ToDataModel gives.
    if (!model.IsTimeBased()) {
        model.Save();
        EXPECT_EQ(Services::Get().Store().GetString(KeyConstants::NORMAL_GAME_PLAY), json) << label;
    }
}

void PlayToWin(BaseGamePlayModel& model, const std::string& label) {
    // The controller and the bot share this layout. With two different ones, the bot's pointer
    // positions would miss the tiles they are meant for.
    const BoardLayout layout(model.boardTileModels().Width(), {50.0f, 1700.0f});
    BoardSelectionController input(model, layout);
    std::vector<GameStatus> raised;
    auto sub = model.OnGameStatusChangeEvent.Subscribe([&](GameStatus s) { raised.push_back(s); });
    model.ResumeGame();
    // The paths are worked out once, before the first word is found, and then played one after
    // another.
    for (const PointerPath& path : WordSearchBot::PathsForUnfoundWords(model, layout)) {
        for (std::size_t i = 0; i < path.size(); ++i) {
            // Each pointer point costs one frame of 1/60 second, so a timed level really loses
            // time while it is played: 30 points take half a second.
            model.DoUpdate(1.0f / 60.0f);
            // Points are handed over one at a time so that clock updates fall inside a gesture;
            // the controller must carry the selection from one call to the next.
            WordSearchBot::Play(input, {path[i]});
        }
    }
    EXPECT_EQ(model.GetUnsolvedWordCount(), 0) << label;
    EXPECT_EQ(model.Status(), GameStatus::WIN) << label;
    ASSERT_FALSE(raised.empty()) << label;
    // Only the first event is compared, because checks after the win may raise WIN again. A loss
    // raised earlier would show up here.
    EXPECT_EQ(raised.front(), GameStatus::WIN) << label;
}
}  // namespace

TEST(PlayThroughTest, Levels1To300GenerateReadBackRoundTripAndWin) {
    WordSearchWorld world;
    ASSERT_TRUE(world.generator.LoadLevelData());
    const int tableRows = static_cast<int>(world.generator.LevelData()->items.size());
    for (int level = 1; level <= 300; ++level) {
        const std::string label = "level " + std::to_string(level);
        auto model = world.generator.GenerateGamePlayBaseOnLevel(level);
        ASSERT_NE(model, nullptr) << label;
        ASSERT_GE(model->GetMaxWordCount(), 1) << label;
        const int side = model->boardTileModels().Width();
        EXPECT_EQ(model->boardSize(), (BoardSize{side, side})) << label;
        // Levels are counted from 1 and rows from 0. Later levels are extrapolated and have no row
        // to compare with.
        if (level <= tableRows) {
            const LevelDataModel& row = world.generator.LevelData()->items[level - 1];
            EXPECT_EQ(model->gameMode(), PuzzleGeneratorManager::ParseLevelMode(row.GameMode)) << label;
            // The side may exceed the row's, as a board grows when a word cannot be placed.
            EXPECT_GE(side, row.BoardSize) << label;
        }
        ExpectPlacedWordsRead(*model, label);
        ExpectRoundTrip(*model, label);
        PlayToWin(*model, label);
    }
}

TEST(PlayThroughTest, TwentyTimeChallengesWinBeforeTheClockRunsOut) {
    WordSearchWorld world;
    for (int i = 0; i < 20; ++i) {
        const std::string label = "challenge " + std::to_string(i);
        auto model =
            PuzzleGeneratorManager::GenerateTimeChallengePlayMode(CurrentConfig().TIME_CHALLENGE_CONFIG);
        ASSERT_NE(model, nullptr) << label;
        ExpectPlacedWordsRead(*model, label);
        ExpectRoundTrip(*model, label);
        PlayToWin(*model, label);
        // Read after the whole challenge was played at 1/60 second per pointer point, so the win
        // has to come with time to spare.
        EXPECT_GT(model->GetTimeLeftSeconds(), 0.0f) << label;
    }
}

TEST(PlayThroughTest, AResumedLevelPlaysToItsWinFromWhereItWasLeft) {
    WordSearchWorld world;
    ASSERT_TRUE(world.generator.LoadLevelData());
    auto model = world.generator.GenerateGamePlayBaseOnLevel(30);  // a normal level
    const BoardLayout layout(model->boardTileModels().Width());
    BoardSelectionController input(*model, layout);
    const auto paths = WordSearchBot::PathsForUnfoundWords(*model, layout);
    // Two paths are played before saving, so a third is needed to leave something for the resumed
    // game.
    ASSERT_GE(paths.size(), 3u);
    WordSearchBot::Play(input, paths[0]);
    WordSearchBot::Play(input, paths[1]);
    model->Save();

    // The saved text is not empty, so the game is restored from it instead of built anew, which
    // `isNewLevel` confirms.
    auto started = GamePlayLoader::StartGame(world.platform.store.GetString(KeyConstants::NORMAL_GAME_PLAY),
                                             GameMode::TOTAL, 30, CurrentConfig().TIME_CHALLENGE_CONFIG);
    ASSERT_NE(started.model, nullptr);
    EXPECT_FALSE(started.isNewLevel);
    EXPECT_EQ(started.model->FoundWords().size(), 2u);
    // Paths are made for unfound words only, so two fewer remain. The old layout still fits, as
    // the restored board has the same width.
    EXPECT_EQ(WordSearchBot::PathsForUnfoundWords(*started.model, layout).size(), paths.size() - 2);
    PlayToWin(*started.model, "resumed");
}
