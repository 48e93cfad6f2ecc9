// The colour-blind setting on the live boards: the found lines take the safe colours in order, the letters
// of a selection over a light safe line turn black, and the word-stack selection takes the safe colour.
#include "tests/support/AppFixture.h"
#include "tests/support/PhoneShapes.h"

#include "engine/Image.h"
#include "foundation/theme/MeaningColors.h"
#include "headless/HeadlessDriver.h"
#include "profile/AccountManager.h"
#include "profile/GameConfigManager.h"
#include "screens/GameScreenViewModel.h"
#include "shell/ThemeManager.h"
#include "wordsearch/views/BoardTileViewModel.h"
#include "wordsearch/views/BoardViewModel.h"
#include "wordsearch/views/ConnectLineSpriteViewModel.h"
#include "wordsearch/views/WordSearchGameViewModel.h"
#include "wordstack/views/WSLetterTileViewModel.h"

namespace {
Color Safe(Rgb8 c, float alpha = 1) {
    return Color::Rgb255(c.r, c.g, c.b, alpha);
}

class ColorBlindBoardTest : public AppTest {
protected:
    void SetUp() override {
        KeepAutomaticPopupsAway();
        StartGame();
        AccountManager::Get().SetColorBlind(true);
        ThemeManager::Get().Apply();
    }
    void Play(const std::string& script) { PlayOnLiveBoard(*app, script); }
};
}  // namespace

TEST_F(ColorBlindBoardTest, FoundLinesTakeTheSafeColoursAndLettersStayReadableOverALightLine) {
    const MeaningColors& safe = MeaningPalettes::COLOR_BLIND_SAFE;
    AccountManager::Get().MoveToLevel(20);  // a board of several words
    ScreenManager::Get().MoveToScreen(ScreenType::SCREEN_GAME, ViewData{GameType::WORD_SEARCH});
    // Two found words, then a finger on the third: its line is the third safe colour, a light green.
    Play("wait-level\nwait 60\nsolve 2\nwait 60\nhold-next-word\nwait 5\n");
    auto* view = dynamic_cast<WordSearchGameViewModel*>(GameScreenViewModel::Get().GameView());
    ASSERT_NE(view, nullptr);
    BoardViewModel& board = *view->Board();
    ASSERT_EQ(board.FoundLines().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_EQ(board.FoundLines()[i]->BarColor(), Safe(safe.lines[i], MeaningColors::FOUND_LINE_ALPHA))
            << i;
    ASSERT_NE(board.CurrentLine(), nullptr);
    EXPECT_EQ(board.CurrentLine()->BarColor(), Safe(safe.lines[2]));
    // White letters would sit on the light line: none is white, every tile would pick black.
    int white = 0, tiles = 0;
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y)
            if (const BoardTileViewModel* tile = board.GetBoardTileViewModelByPos(x, y)) {
                ++tiles;
                white += tile->Letter()->color == BoardTileViewModel::SELECTING_COLOR;
                EXPECT_EQ(tile->SelectingLetterColor(), BoardTileViewModel::NORMAL_COLOR);
            }
    EXPECT_GT(tiles, 9);
    EXPECT_EQ(white, 0);
    Play("release\nwait 30\n");
}

TEST_F(ColorBlindBoardTest, OverTheFirstSafeLineABlueOneTheSelectedLettersStayWhite) {
    ScreenManager::Get().MoveToScreen(ScreenType::SCREEN_GAME, ViewData{GameType::WORD_SEARCH});
    Play("wait-level\nwait 60\nhold-next-word\nwait 5\n");
    auto* view = dynamic_cast<WordSearchGameViewModel*>(GameScreenViewModel::Get().GameView());
    ASSERT_NE(view, nullptr);
    int white = 0;
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y)
            if (const BoardTileViewModel* tile = view->Board()->GetBoardTileViewModelByPos(x, y))
                white += tile->Letter()->color == BoardTileViewModel::SELECTING_COLOR;
    EXPECT_GE(white, 2);
    Play("release\nwait 30\n");
}

TEST_F(ColorBlindBoardTest, TheWordStackSelectionTakesTheSafeColour) {
    ScreenManager::Get().MoveToScreen(ScreenType::SCREEN_GAME, ViewData{GameType::WORD_STACK});
    Play("wait 60\nws-wait\nwait 2s\nws-wait\nws-hold\nwait 20\n");
    int selected = 0;
    std::function<void(Node&)> walk = [&](Node& n) {
        if (auto* tile = n.GetComponent<WSLetterTileViewModel>(); tile && n.ActiveInHierarchy())
            if (tile->BackgroundColor() == Safe(MeaningPalettes::COLOR_BLIND_SAFE.stackSelected))
                ++selected;
        for (const auto& child : n.Children())
            walk(*child);
    };
    walk(scene().Root());
    EXPECT_GE(selected, 1);
    Play("release\nws-wait\n");
}
