// The word-stack board on screen: entrance, touches, the action queue and its animations, centring, and the
// drawn board agreeing with the model after every batch.
#include "tests/wordstack_views/WordStackViewFixture.h"

#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "wordstack/views/WSConnectingWordViewModel.h"

using Type = WSPuzzleActionType;

TEST_F(WordStackViewTest, ANewBoardWaitsASecondThenDropsInAndTakesTouches) {
    Start({"cat", "dog"}, {"cat", "dog"});
    EXPECT_EQ(Board().State(), WSPuzzleBoardState::NONE);
    Seconds(0.9f);
    EXPECT_EQ(Board().State(), WSPuzzleBoardState::NONE);
    EXPECT_EQ(Board().GetNode().GetComponent<CanvasGroup>()->alpha, 0);
    Settle();
    EXPECT_TRUE(Idle());
    Seconds(1);  // the boost buttons come in one after another
    EXPECT_EQ(host.transitionsIn, 1);
    EXPECT_EQ(Board().DrawnPicture(), ModelPicture());
    // Each tile rests on its cell: row 0 at the bottom, higher rows above.
    const Vec2 bottom = *Board().TileCanvasCenter(0, 0);
    const Vec2 top = *Board().TileCanvasCenter(0, 1);
    EXPECT_GT(bottom.y, top.y);
    EXPECT_NEAR(bottom.x, top.x, 0.01f);
    const auto* tile = Board().GetWSLetterTileViewModelByPos(0, 1);
    EXPECT_EQ(tile->LetterText()->GetText(), "C");
    EXPECT_EQ(Board().GetWSLetterTileViewModelByPos(3, 0), nullptr);  // outside the board
}

TEST_F(WordStackViewTest, ADragSpellsAWordAndEveryBatchLeavesTheDrawnBoardAsTheModel) {
    Start({"cat", "dog", "sun"}, {"sun", "cat", "dog"});
    Settle();
    std::vector<std::string> letters;
    Subscription sub = Board().OnUpdateSelectedLetters.Subscribe(
        [&](const std::string& l, ConnectActionStatus, const std::string&) { letters.push_back(l); });
    Drag(0, 1, 2, 1);
    EXPECT_EQ(Game().FoundWords(), std::vector<std::string>{"cat"});
    EXPECT_EQ(letters.back(), "");  // the label empties on release
    EXPECT_NE(std::find(letters.begin(), letters.end(), "cat"), letters.end());
    EXPECT_FALSE(Idle());  // the vanish and the fall play
    Settle();
    EXPECT_EQ(Board().DrawnPicture(), ModelPicture());
    EXPECT_EQ(ModelPicture(), (std::vector<std::string>{"...", "sun", "dog"}));
    // The fallen row is drawn where row 1 is.
    EXPECT_NEAR(Board().TileCanvasCenter(0, 1)->y,
                Board().GetWSLetterTileViewModelByPos(0, 1)->GetNode().WorldCenter().y, 0.01f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0],
              (std::pair<ConnectActionStatus, std::string>{ConnectActionStatus::CORRECT_WORD, "cat"}));

    // A wrong word does not reach the host; an already found word and a bonus word do.
    Drag(0, 0, 1, 0);
    Drag(2, 1, 0, 1);  // "nus" backwards along sun: a bonus word
    Settle();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[1].first, ConnectActionStatus::CORRECT_BONUS_WORD);
    EXPECT_EQ(Game().BonusWords(), std::vector<std::string>{"nus"});

    Drag(0, 0, 2, 0);
    Settle();
    Drag(0, 0, 2, 0);
    Settle();
    EXPECT_EQ(Board().State(), WSPuzzleBoardState::WIN);
    EXPECT_EQ(ends, std::vector<GameStatus>{GameStatus::WIN});
    EXPECT_EQ(log.Count("WIN++++++"), 1);
}

TEST_F(WordStackViewTest, TouchesDuringAnAnimationAreIgnoredAndActionsArrivingMeanwhileWaitTheirTurn) {
    Start({"cat", "dog", "sun"}, {"sun", "cat", "dog"});
    Settle();
    Drag(0, 1, 2, 1);  // cat: vanish, then the fall
    ASSERT_EQ(Board().State(), WSPuzzleBoardState::DESTROY_GEMS);
    // A drag over "sun" while the board is busy selects nothing.
    Drag(0, 2, 2, 2, 2);
    EXPECT_EQ(Game().FoundWords().size(), 1u);
    EXPECT_FALSE(Board().IsConnectingWord());
    // A hint bought meanwhile plays after the fall.
    ASSERT_EQ(View().UseHintBoost(), UseBoostErrorCode::SUCCESS);
    EXPECT_EQ(host.paid, std::vector<CommodityType>{CommodityType::BOOST_HINT});
    EXPECT_EQ(Board().QueuedActionCount(), 2u);  // the fall, then the hint
    bool sawFall = false;
    for (int i = 0; i < 120 && Board().QueuedActionCount() > 0; ++i) {
        sawFall = sawFall || Board().State() == WSPuzzleBoardState::GEM_DROP_DOWN;
        Frames(1);
    }
    EXPECT_TRUE(sawFall);
    Settle();
    EXPECT_EQ(Board().DrawnPicture(), ModelPicture());
    const WSHintDataModel& hint = Game().LetterBoardManager().GetHintedWordData().back();
    Seconds(1);  // the token lands
    const auto* hinted = Board().GetWSLetterTileViewModelByPos(hint.PosX, hint.PosY);
    ASSERT_NE(hinted, nullptr);
    EXPECT_TRUE(hinted->IsHinted());
    EXPECT_EQ(hinted->BackgroundColor(), (Color{0x8F / 255.f, 0xE3 / 255.f, 0xB0 / 255.f, 1}));

    // A two-finger touch does nothing.
    const Vec2 a = *Board().TileCanvasCenter(0, 0);
    scene().GetInput().PointerDown(1, Vec2{10, 10});
    scene().GetInput().PointerDown(0, a);
    Frames(2);
    EXPECT_FALSE(Board().IsConnectingWord());
    scene().GetInput().PointerUp(0, a);
    scene().GetInput().PointerUp(1, Vec2{10, 10});
    Frames(1);
}

// A tap pressed and lifted within one frame ends the selection it starts; the next drag spells its own word.
TEST_F(WordStackViewTest, ATapWithinOneFrameLeavesNoSelectionRunning) {
    Start({"cat", "dog"}, {"cat", "dog"});
    Settle();
    const Vec2 a = *Board().TileCanvasCenter(2, 1);
    scene().GetInput().PointerDown(0, a);
    scene().GetInput().PointerUp(0, a);
    Frames(1);
    EXPECT_FALSE(Board().IsConnectingWord());
    Drag(0, 1, 2, 1);
    Settle();
    EXPECT_EQ(Game().FoundWords().size(), 1u);
}

// The last move and the lift can arrive in one frame: the word ends on the tile the finger lifted from.
TEST_F(WordStackViewTest, TheLiftEndsTheWordWhereTheFingerIs) {
    Start({"cat", "dog"}, {"cat", "dog"});
    Settle();
    const Vec2 a = *Board().TileCanvasCenter(0, 1);
    const Vec2 b = *Board().TileCanvasCenter(1, 1);
    const Vec2 c = *Board().TileCanvasCenter(2, 1);
    Input& input = scene().GetInput();
    input.PointerDown(0, a);
    Frames(1);
    input.PointerMove(0, b);
    Frames(1);
    input.PointerMove(0, c);
    input.PointerUp(0, c);
    Frames(1);
    Settle();
    EXPECT_EQ(Game().FoundWords().size(), 1u);
}

TEST_F(WordStackViewTest, AHintedTileKeepsItsColourAfterASelection) {
    Start({"cat", "dog"}, {"cat", "dog"});
    Settle();
    ASSERT_EQ(View().UseHintBoost(), UseBoostErrorCode::SUCCESS);
    Seconds(1.5f);
    const WSHintDataModel& hint = Game().LetterBoardManager().GetHintedWordData().back();
    auto* tile = Board().GetWSLetterTileViewModelByPos(hint.PosX, hint.PosY);
    const Color hinted = tile->BackgroundColor();
    Drag(hint.PosX, hint.PosY, hint.PosX == 0 ? 1 : hint.PosX - 1, hint.PosY);  // two letters: wrong
    Seconds(0.5f);
    EXPECT_EQ(tile->BackgroundColor(), hinted);
}

TEST_F(WordStackViewTest, BoardsWithEmptyColumnsOnTheRightAreDrawnNearTheMiddle) {
    // Bottom row without tiles in its two rightmost columns: drawn one column to the right.
    struct Case {
        std::vector<std::string> layout;
        int shift;
    };
    const std::vector<Case> cases = {
        {{"cats.."}, 1},   // two empty columns on the right
        {{"cats."}, 0},    // one
        {{"cat..."}, 1},   // three: 3 / 2
        {{"cat...."}, 2},  // four
        {{".cat.."}, 0},   // one on the left, two on the right
    };
    for (const auto& c : cases) {
        Start({"cat"}, c.layout);
        Settle();
        EXPECT_EQ(Board().DrawShift(), c.shift) << c.layout.back();
        EXPECT_EQ(Board().DrawnPicture(), ModelPicture());
    }
}

TEST_F(WordStackViewTest, AShuffleSwapsTilesAndBringsInTilesFromOutsideTheBoard) {
    // "dog" has no tiles: finding cat leaves a stuck board, whose shuffle brings d, o and g in from outside.
    Start({"cat", "dog"}, {"cat"});
    Settle();
    Drag(0, 0, 2, 0);
    bool sawShuffle = false;
    for (int i = 0; i < 240 && !Idle(); ++i) {
        sawShuffle = sawShuffle || Board().State() == WSPuzzleBoardState::SHUFFLE;
        Frames(1);
    }
    EXPECT_TRUE(sawShuffle);
    EXPECT_EQ(Board().DrawnPicture(), ModelPicture());
    EXPECT_EQ(Board().BoardWidth(), Game().LetterBoardManager().Width());
    auto dog = Game().LetterBoardManager().CheatSolveOneWord();
    ASSERT_TRUE(dog);
    const WSCell a = dog->Positions.front(), b = dog->Positions.back();
    Drag(a.x, a.y, b.x, b.y);
    Settle();
    EXPECT_EQ(ends, std::vector<GameStatus>{GameStatus::WIN});

    // The shuffle boost: every tile glides to its new cell; a filler of no remaining word fades away.
    Start({"cat", "dog"}, {"g...", "o0..", "dcat"});
    Settle();
    EXPECT_EQ(Board().GetWSLetterTileViewModelByPos(1, 1)->LetterText()->GetText(), "");  // a '0' filler
    ASSERT_EQ(View().UseShuffleBoost(), UseBoostErrorCode::SUCCESS);
    EXPECT_EQ(host.paid.back(), CommodityType::BOOST_SHUFFLE);
    EXPECT_EQ(Board().State(), WSPuzzleBoardState::SHUFFLE);
    Settle();
    EXPECT_EQ(Board().DrawnPicture(), ModelPicture());
    Seconds(1);
    int drawn = 0;
    for (const auto& child : Board().GetNode().Find("BoardGrid")->Children())
        drawn += child->GetComponent<WSLetterTileViewModel>() && child->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(drawn, 6);
}

TEST_F(WordStackViewTest, BoostsThatCannotWorkAreNotPaid) {
    Start({"dog"}, {"do"});  // nothing spellable, and too small to shuffle into
    Settle();
    host.paid.clear();
    EXPECT_EQ(View().UseHintBoost(), UseBoostErrorCode::CANT_FIND_WORD);
    EXPECT_EQ(View().UseShuffleBoost(), UseBoostErrorCode::CANT_SHUFFLE);
    EXPECT_TRUE(host.paid.empty());
    // The clear boost still names the word.
    EXPECT_EQ(View().UseClearBoost(), UseBoostErrorCode::SUCCESS);
    EXPECT_EQ(host.paid, std::vector<CommodityType>{CommodityType::BOOST_CLEAR});
}

TEST_F(WordStackViewTest, TheSelectionLabelFitsItsLetters) {
    Start({"cat", "dog"}, {"cat", "dog"});
    Settle();
    auto* label = View().ConnectingWordViewModel();
    const Vec2 a = *Board().TileCanvasCenter(0, 1);
    const Vec2 b = *Board().TileCanvasCenter(2, 1);
    scene().GetInput().PointerDown(0, a);
    Frames(1);
    for (int i = 1; i <= 6; ++i) {
        scene().GetInput().PointerMove(0, Vec2::Lerp(a, b, i / 6.f));
        Frames(1);
    }
    EXPECT_EQ(label->WordText()->GetText(), "CAT");
    EXPECT_FLOAT_EQ(label->BackgroundSize().x, label->WordText()->GetPreferredWidth() + 80);
    EXPECT_FLOAT_EQ(label->BackgroundSize().y, 70);
    scene().GetInput().PointerUp(0, b);
    Frames(1);
    EXPECT_EQ(label->WordText()->GetText(), "");
    EXPECT_FLOAT_EQ(label->BackgroundSize().x, 0);
}
