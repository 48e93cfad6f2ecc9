// Finger selection: direction snapping, growing and shrinking runs, the board layout and pointer input.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "WordSearchFixture.h"
#include "wordsearch/BoardLayout.h"
#include "wordsearch/BoardSelectionController.h"
#include "wordsearch/CurrentSelectingWordModel.h"
#include "wordsearch/WordSearchBot.h"

namespace {
// cat rightwards from (0, 0); "god" leftwards from (2, 3) reads d-o-g from the left; "ape" downwards.
HandBoard Board() {
    // "cat" and "ape" share the a at (1, 0), so a press there can run right or down. Rows are
    // indexed by y, then x: "dogzz" is row 3, with its g at (2, 3).
    return {{"catzz", "zpzzz", "zezzz", "dogzz", "zzzzz"},
            {{"cat", {0, 0}, WordDirection::RIGHT},
             {"god", {2, 3}, WordDirection::LEFT},
             {"ape", {1, 0}, WordDirection::BOTTOM}}};
}

// A point `distance` world units from `from`, `degrees` clockwise from straight up.
WorldPoint Toward(WorldPoint from, float degrees, float distance) {
    // Angles start at straight up, so x takes the sine and y the cosine. World y grows upwards: 90
    // degrees adds only to x, while 135 adds to x and lowers y.
    const double r = degrees * std::numbers::pi / 180.0;
    return {from.x + static_cast<float>(std::sin(r) * distance),
            from.y + static_cast<float>(std::cos(r) * distance)};
}

// Members are built in this order and destroyed in reverse: the world exists before the model is
// made and outlives it, and the controller goes before the model and layout it was given.
struct Rig {
    WordSearchWorld world;
    std::unique_ptr<BaseGamePlayModel> model;
    BoardLayout layout{5, {50.0f, 1500.0f}};
    std::unique_ptr<BoardSelectionController> input;
    explicit Rig(GameMode mode = GameMode::NORMAL, HandBoard hand = Board()) : model(hand.Model(mode)) {
        input = std::make_unique<BoardSelectionController>(*model, layout);
    }
    WorldPoint At(int x, int y) const { return layout.TileWorldPosition(x, y); }
    // Copies the positions in selection order, root first, so a test can compare a whole run by
    // value.
    std::vector<BoardPositionModel> Selected() {
        std::vector<BoardPositionModel> out;
        for (const auto* t : input->Selection().CurrentSelectedTiles())
            out.push_back(t->Position());
        return out;
    }
};
}  // namespace

TEST(SelectionTest, BoardLayoutUsesIntegerTileWidthsAndHitTestsCells) {
    // A 5-tile board is 5 * 196 = 980 units wide. The same width over 8 tiles is 122.5 and over 15
    // is 65.33; the fraction is dropped, giving 122 and 65.
    EXPECT_EQ(BoardLayout::TileWidthFor(8), 122);
    EXPECT_EQ(BoardLayout::TileWidthFor(15), 65);
    const BoardLayout layout(5, {10.0f, 0.0f});
    EXPECT_FLOAT_EQ(layout.TileWidth(), 196.0f);
    // The position is the tile's centre, hence the extra half width: column 2 gives x = 10 + 490 =
    // 500, row 3 gives y = -686.
    const WorldPoint c = layout.TileWorldPosition(2, 3);
    EXPECT_FLOAT_EQ(c.x, 10.0f + 2.5f * 196.0f);
    EXPECT_FLOAT_EQ(c.y, -3.5f * 196.0f);  // rows go down the screen
    EXPECT_EQ(layout.TileAt(c), (BoardPositionModel{2, 3}));
    // Three near misses: x = 5 is left of the origin at 10, y = 1 is above the top edge, and x =
    // 991 is one unit past the right edge. Each gives no tile instead of the nearest one.
    EXPECT_FALSE(layout.TileAt({5.0f, -10.0f}).has_value());
    EXPECT_FALSE(layout.TileAt({11.0f, 1.0f}).has_value());
    EXPECT_FALSE(layout.TileAt({10.0f + 980.0f + 1.0f, -10.0f}).has_value());
}

TEST(SelectionTest, FingerAnglesSnapToTheNearestOfEightDirections) {
    const WorldPoint root{100.0f, 100.0f};
    // Each direction owns 45 degrees centred on its own angle, so borders fall at 22.5, 67.5 and
    // so on. The pairs 22/23 and 67/68 straddle two of them, and 338 lies past 337.5, where the
    // range wraps round to TOP.
    const struct {
        float degrees;
        WordDirection expected;
    } cases[] = {{0, WordDirection::TOP},        {22, WordDirection::TOP},
                 {23, WordDirection::TOP_RIGHT}, {40, WordDirection::TOP_RIGHT},
                 {45, WordDirection::TOP_RIGHT}, {50, WordDirection::TOP_RIGHT},
                 {67, WordDirection::TOP_RIGHT}, {68, WordDirection::RIGHT},
                 {90, WordDirection::RIGHT},     {135, WordDirection::BOTTOM_RIGHT},
                 {180, WordDirection::BOTTOM},   {225, WordDirection::BOTTOM_LEFT},
                 {270, WordDirection::LEFT},     {315, WordDirection::TOP_LEFT},
                 {338, WordDirection::TOP},      {359, WordDirection::TOP}};
    for (const auto& c : cases) {
        // The finger point is made from the angle, so the measured angle must come back unchanged
        // before it is snapped.
        const float angle = CurrentSelectingWordModel::GetAngleBetween(root, Toward(root, c.degrees, 300.0f));
        EXPECT_NEAR(angle, c.degrees, 0.01f) << c.degrees;
        EXPECT_EQ(CurrentSelectingWordModel::GetDirectionByAngle(angle), c.expected) << c.degrees;
    }
}

TEST(SelectionTest, LineRotationPerDirection) {
    // The cast relies on the enum running clockwise from TOP in eighths of a turn; reordering its
    // values would break this formula.
    for (int d = 0; d < 8; ++d)
        EXPECT_FLOAT_EQ(CurrentSelectingWordModel::GetRotationByDirection(static_cast<WordDirection>(d)),
                        -45.0f * d);
    // The result is dropped on purpose: 12 is none of the eight directions, and the next call is
    // expected to repeat the rotation LEFT has just given, -270.
    CurrentSelectingWordModel::GetRotationByDirection(WordDirection::LEFT);
    EXPECT_FLOAT_EQ(CurrentSelectingWordModel::GetRotationByDirection(static_cast<WordDirection>(12)),
                    -270.0f);
}

TEST(SelectionTest, DiagonalDragSelectsTileAfterTileAndStopsAtTheEdge) {
    Rig rig;
    // A press alone already selects the root tile, before any move.
    ASSERT_TRUE(rig.input->PointerDown(rig.At(0, 0)));
    EXPECT_EQ(rig.Selected(), (std::vector<BoardPositionModel>{{0, 0}}));
    rig.input->PointerMove(rig.At(1, 1));
    EXPECT_EQ(rig.Selected(), (std::vector<BoardPositionModel>{{0, 0}, {1, 1}}));
    rig.input->PointerMove(rig.At(2, 2));
    EXPECT_EQ(rig.input->Selection().Direction(), WordDirection::BOTTOM_RIGHT);
    EXPECT_EQ(rig.Selected().size(), 3u);
    // Far past the corner the run ends on the last tile on the board.
    const BoardTileModel* last = rig.input->PointerMove(Toward(rig.At(0, 0), 135.0f, 5000.0f));
    // The move returns the tile the run now ends on, and the next line dereferences it.
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->Position(), (BoardPositionModel{4, 4}));
    // One diagonal step is about 277 units, so 5000 units would be some 18 steps; the board has
    // room for four beyond the root.
    EXPECT_EQ(rig.Selected().size(), 5u);
    EXPECT_EQ(rig.input->Selection().GetLastTile()->Position(), (BoardPositionModel{4, 4}));
}

TEST(SelectionTest, MovingBackShrinksAndEachTileReplaysItsStepSound) {
    Rig rig;
    std::vector<std::pair<BoardPositionModel, int>> selected, replayed;
    auto s1 = rig.input->Selection().OnTileSelected.Subscribe(
        [&](BoardTileModel& t, int index, bool) { selected.emplace_back(t.Position(), index); });
    auto s2 = rig.input->Selection().OnTileDeselectedWithSound.Subscribe(
        [&](BoardTileModel& t, ConnectActionStatus, int index) {
            replayed.emplace_back(t.Position(), index);
        });
    rig.input->PointerDown(rig.At(0, 0));
    rig.input->PointerMove(rig.At(4, 0));
    EXPECT_EQ(rig.input->Selection().CurrentWord(), "catzz");
    // A single move may drop several tiles. They leave from the far end inwards, so (4, 0) is
    // reported before (3, 0).
    rig.input->PointerMove(rig.At(2, 0));
    EXPECT_EQ(rig.input->Selection().CurrentWord(), "cat");
    // Tile 5 was added as the fifth (sound index 4), tile 4 as the fourth (3): each is replayed.
    EXPECT_EQ(replayed, (std::vector<std::pair<BoardPositionModel, int>>{{{4, 0}, 4}, {{3, 0}, 3}}));
    rig.input->PointerMove(rig.At(1, 0));
    EXPECT_EQ(replayed.back(),
              (std::pair<BoardPositionModel, int>{{2, 0}, 2}));  // the third tile: TILE_CONNECT_3
    // Selection indexes count from 1, the root being 1, whereas a replay carries the tile's place
    // counted from 0, which equals the number of tiles left after it goes.
    EXPECT_EQ(selected.front(), (std::pair<BoardPositionModel, int>{{0, 0}, 1}));
}

TEST(SelectionTest, ChangingDirectionRestartsFromTheRootWithoutSounds) {
    Rig rig;
    rig.input->PointerDown(rig.At(1, 0));
    rig.input->PointerMove(rig.At(3, 0));
    ASSERT_EQ(rig.input->Selection().CurrentWord(), "atz");
    std::vector<ConnectActionStatus> dropped;
    std::vector<bool> changed;
    int replays = 0;
    // Subscribing after the first drag keeps its events out, so the lists hold only what the
    // change of direction causes.
    auto s1 = rig.input->Selection().OnTileDeselected.Subscribe(
        [&](BoardTileModel&, ConnectActionStatus s) { dropped.push_back(s); });
    auto s2 = rig.input->Selection().OnTileSelected.Subscribe(
        [&](BoardTileModel&, int, bool c) { changed.push_back(c); });
    auto s3 = rig.input->Selection().OnTileDeselectedWithSound.Subscribe(
        [&](BoardTileModel&, ConnectActionStatus, int) { ++replays; });
    rig.input->PointerMove(rig.At(1, 2));
    EXPECT_EQ(rig.input->Selection().Direction(), WordDirection::BOTTOM);
    EXPECT_EQ(rig.input->Selection().CurrentWord(), "ape");
    // The root is dropped along with the other two tiles of "atz", then a, p and e are each
    // selected with the direction-changed flag set. No replay is raised, unlike when a run shrinks
    // along its own line.
    EXPECT_EQ(dropped, std::vector<ConnectActionStatus>(3, ConnectActionStatus::WRONG_WORD));
    EXPECT_EQ(changed, std::vector<bool>(3, true));
    EXPECT_EQ(replays, 0);
}

TEST(SelectionTest, WordsAreFoundOnlyFromTheirFirstLetter) {
    Rig rig;
    std::vector<std::pair<std::string, ConnectActionStatus>> released;
    std::vector<std::optional<std::string>> live;
    auto s1 = rig.input->OnFingerReleasedEvent.Subscribe(
        [&](const std::string& w, ConnectActionStatus s, const std::vector<BoardTileModel*>& tiles) {
            released.emplace_back(w, s);
            // The event passes one tile per letter of the word.
            EXPECT_EQ(tiles.size(), w.size());
        });
    auto s2 = rig.input->OnUpdateSelectedLetters.Subscribe(
        [&](const std::optional<std::string>& text, int) { live.push_back(text); });

    // "god" lies leftwards from (2, 3): dragging left from its first letter finds it...
    rig.input->PointerDown(rig.At(2, 3));
    rig.input->PointerMove(rig.At(0, 3));
    EXPECT_EQ(rig.input->PointerUp(), ConnectActionStatus::CORRECT_WORD);
    // A found word keeps how it was dragged: its direction and the column of its first letter.
    const WordModel* god = rig.model->HasThisWord("god");
    EXPECT_EQ(god->solvedDirection, WordDirection::LEFT);
    EXPECT_EQ(god->solvedStartPosX, 2);
    // ...dragging the same tiles the other way reads "dog", which is wrong.
    rig.input->PointerDown(rig.At(0, 3));
    rig.input->PointerMove(rig.At(2, 3));
    EXPECT_EQ(rig.input->PointerUp(), ConnectActionStatus::WRONG_WORD);
    // A tap is checked like any selection.
    rig.input->PointerDown(rig.At(4, 4));
    EXPECT_EQ(rig.input->PointerUp(), ConnectActionStatus::WRONG_WORD);
    EXPECT_EQ(released.size(), 3u);
    EXPECT_EQ(released[1].first, "dog");
    // Releasing ends with an update that carries no text, which tells listeners to clear the live
    // word, and the selection loses its root.
    EXPECT_EQ(live.back(), std::nullopt);
    EXPECT_FALSE(rig.input->IsSelecting());
    EXPECT_EQ(rig.input->Selection().RootTile(), nullptr);
}

TEST(SelectionTest, AHiddenFirstLetterShowsMaskedButIsCheckedReal) {
    HandBoard hand{{"catz", "zzzz", "zzzz", "zzzz"}, {{"cat", {0, 0}, WordDirection::RIGHT}}};
    // With this second word still open, finding "cat" does not complete the level.
    hand.words.push_back({"zzz", {0, 3}, WordDirection::RIGHT});
    Rig rig(GameMode::NORMAL, hand);
    rig.model->boardTileModels().At(0, 0)->OnHidden();
    rig.input->PointerDown(rig.At(0, 0));
    rig.input->PointerMove(rig.At(2, 0));
    // The hidden tile reads as "?" in the displayed word only; the release is matched against the
    // real letters, so "cat" still counts.
    EXPECT_EQ(rig.input->Selection().CurrentWord(), "?at");
    EXPECT_EQ(rig.input->Selection().CurrentWordRevealHiddenChar(), "cat");
    EXPECT_EQ(rig.input->PointerUp(), ConnectActionStatus::CORRECT_WORD);
}

TEST(SelectionTest, PressesOffTheBoardAndSecondFingersDoNothing) {
    Rig rig;
    // The board spans x from 50 to 1030 and y from 1500 down to 520, so (0, 0) is outside it. With
    // nothing selected, a release gives no status at all, not WRONG_WORD.
    EXPECT_FALSE(rig.input->PointerDown({0.0f, 0.0f}));
    EXPECT_EQ(rig.input->PointerUp(), std::nullopt);
    rig.input->PointerDown(rig.At(0, 0));
    rig.input->PointerMove(rig.At(1, 0));
    // A second finger freezes the run without cancelling it: the move to (2, 0) is ignored, and
    // once one finger is left the same selection grows on.
    rig.input->SetFingerCount(2);
    rig.input->PointerMove(rig.At(2, 0));
    EXPECT_EQ(rig.input->Selection().CurrentWord(), "ca");
    rig.input->SetFingerCount(1);
    rig.input->PointerMove(rig.At(2, 0));
    EXPECT_EQ(rig.input->Selection().CurrentWord(), "cat");
    EXPECT_FALSE(rig.input->PointerDown(rig.At(3, 3)));  // one selection at a time
    EXPECT_EQ(rig.input->PointerUp(), ConnectActionStatus::CORRECT_WORD);
}

TEST(SelectionTest, TheLastReleaseWinsTheLevel) {
    Rig rig;
    std::vector<GameStatus> raised;
    auto sub = rig.model->OnGameStatusChangeEvent.Subscribe([&](GameStatus s) { raised.push_back(s); });
    // The listener is already subscribed here, so expecting WIN alone also states that resuming
    // raises no status event.
    rig.model->ResumeGame();
    // The paths are worked out once, before the first word is played, so finding words does not
    // disturb the loop. Only the third word brings the WIN.
    for (const auto& path : WordSearchBot::PathsForUnfoundWords(*rig.model, rig.layout))
        EXPECT_EQ(WordSearchBot::Play(*rig.input, path), ConnectActionStatus::CORRECT_WORD);
    EXPECT_EQ(raised, (std::vector<GameStatus>{GameStatus::WIN}));
}

TEST(SelectionTest, ANewSelectionKeepsThePreviousDragDirectionUntilItsFirstStep) {
    Rig rig;
    CurrentSelectingWordModel& selection = rig.input->Selection();
    rig.input->PointerDown(rig.At(0, 0));
    rig.input->PointerMove(rig.At(2, 0));
    rig.input->PointerUp();
    EXPECT_EQ(selection.Direction(), WordDirection::RIGHT);

    std::vector<std::pair<int, bool>> selected;  // (index, direction changed)
    int dropped = 0;
    auto s1 = selection.OnTileSelected.Subscribe(
        [&](BoardTileModel&, int index, bool changed) { selected.emplace_back(index, changed); });
    auto s2 = selection.OnTileDeselected.Subscribe([&](BoardTileModel&, ConnectActionStatus) { ++dropped; });
    // The same direction again: the root stays and the next tile plays its step sound.
    rig.input->PointerDown(rig.At(0, 3));
    EXPECT_EQ(selection.Direction(), WordDirection::RIGHT);
    rig.input->PointerMove(rig.At(1, 3));
    EXPECT_EQ(selected, (std::vector<std::pair<int, bool>>{{1, false}, {2, false}}));
    EXPECT_EQ(dropped, 0);
    rig.input->PointerUp();

    // Another direction on the first step: the root is dropped and taken again silently; the new tile
    // it reaches plays its step.
    selected.clear();
    dropped = 0;
    rig.input->PointerDown(rig.At(1, 0));
    rig.input->PointerMove(rig.At(1, 1));
    EXPECT_EQ(selection.Direction(), WordDirection::BOTTOM);
    EXPECT_EQ(dropped, 1);
    EXPECT_EQ(selected, (std::vector<std::pair<int, bool>>{{1, false}, {1, true}, {2, false}}));
    EXPECT_EQ(selection.CurrentWord(), "ap");
}

TEST(SelectionTest, ATileCountsOnceTheFingerIsInsideIt) {
    // "cat" rightwards from (0, 0): the finger goes right from the c, `along` tile widths (steps).
    const float enter = CurrentSelectingWordModel::ENTER_REACH;
    const struct {
        float along;
        std::string expected;
    } cases[] = {
        {1.0f - enter - 0.01f, "c"},    // still short of the a
        {1.0f - enter + 0.001f, "ca"},  // the a's near edge, with the tolerance
        {2.0f - enter - 0.01f, "ca"},
        {2.0f - enter + 0.001f, "cat"},  // the t entered but not past its centre
        {1.95f, "cat"},
        {2.0f, "cat"},
        {3.0f - enter - 0.01f, "cat"},
        {3.0f - enter + 0.001f, "catz"},
    };
    for (const auto& c : cases) {
        Rig rig;
        const float w = rig.layout.TileWidth();
        rig.input->PointerDown(rig.At(0, 0));
        rig.input->PointerMove(Toward(rig.At(0, 0), 90.0f, c.along * w));
        EXPECT_EQ(rig.input->Selection().CurrentWord(), c.expected) << c.along;
        // Back towards the root, the tile leaves at the same place.
        rig.input->PointerMove(Toward(rig.At(0, 0), 90.0f, (c.along - 0.02f) * w));
        EXPECT_LE(rig.input->Selection().CurrentWord().size(), c.expected.size()) << c.along;
    }
    // Diagonally the step is a tile's diagonal: the next tile counts from just before its corner.
    Rig rig;
    const float step = rig.layout.TileWidth() * std::numbers::sqrt2_v<float>;
    rig.input->PointerDown(rig.At(0, 0));
    rig.input->PointerMove(Toward(rig.At(0, 0), 135.0f, (1.0f - enter - 0.01f) * step));
    EXPECT_EQ(rig.input->Selection().CurrentWord(), "c");
    rig.input->PointerMove(Toward(rig.At(0, 0), 135.0f, (1.0f - enter + 0.001f) * step));
    EXPECT_EQ(rig.input->Selection().CurrentWord(), "cp");
}

TEST(SelectionTest, AReleaseJustShortOfAWordsEndTakesTheWord) {
    const float reach = CurrentSelectingWordModel::RELEASE_REACH;
    const struct {
        const char* name;
        float degrees, along;  // the drag from the c (rightwards is 90)
        ConnectActionStatus expected;
        std::string released;
    } cases[] = {
        {"within reach of the t", 90, 2.0f - reach + 0.001f, ConnectActionStatus::CORRECT_WORD, "cat"},
        {"just out of reach", 90, 2.0f - reach - 0.01f, ConnectActionStatus::WRONG_WORD, "ca"},
        {"the t entered", 90, 1.6f, ConnectActionStatus::CORRECT_WORD, "cat"},
        // Down from the c reads "czd", no word one letter on: nothing is added.
        {"no word on the line", 180, 2.0f - reach, ConnectActionStatus::WRONG_WORD, "cz"},
    };
    for (const auto& c : cases) {
        Rig rig;
        std::string released;
        auto sub = rig.input->OnFingerReleasedEvent.Subscribe(
            [&](const std::string& w, ConnectActionStatus, const std::vector<BoardTileModel*>& tiles) {
                released = w;
                EXPECT_EQ(tiles.size(), w.size());
            });
        rig.input->PointerDown(rig.At(0, 0));
        rig.input->PointerMove(Toward(rig.At(0, 0), c.degrees, c.along * rig.layout.TileWidth()));
        EXPECT_EQ(rig.input->PointerUp(), c.expected) << c.name;
        EXPECT_EQ(released, c.released) << c.name;
    }
    // A word found already is not reached for: "cat" found, "ca" stays "ca".
    Rig rig;
    rig.input->PointerDown(rig.At(0, 0));
    rig.input->PointerMove(rig.At(2, 0));
    ASSERT_EQ(rig.input->PointerUp(), ConnectActionStatus::CORRECT_WORD);
    rig.input->PointerDown(rig.At(0, 0));
    rig.input->PointerMove(Toward(rig.At(0, 0), 90.0f, (2.0f - reach + 0.001f) * rig.layout.TileWidth()));
    EXPECT_EQ(rig.input->PointerUp(), ConnectActionStatus::WRONG_WORD);
}

namespace {
// A 15 x 15 board drawn at the game screen's scale: tiles of 55 world units, a third of a fingertip.
// "cat" rightwards from (3, 5), "parrot" rightwards from (2, 10), "dog" downwards from (9, 2).
HandBoard LargeBoard() {
    std::vector<std::string> rows(15, std::string(15, 'z'));
    rows[5].replace(3, 3, "cat");
    rows[10].replace(2, 6, "parrot");
    rows[2][9] = 'd';
    rows[3][9] = 'o';
    rows[4][9] = 'g';
    return {rows,
            {{"cat", {3, 5}, WordDirection::RIGHT},
             {"parrot", {2, 10}, WordDirection::RIGHT},
             {"dog", {9, 2}, WordDirection::BOTTOM}}};
}
}  // namespace

TEST(SelectionTest, OnSmallTilesAReleaseTakesTheWordDraggedBesideIt) {
    const float R = BoardSelectionController::TOUCH_RADIUS;
    const struct {
        const char* name;
        std::string word;
        BoardPositionModel first, last;
        WorldPoint pressOffset, liftOffset;  // from the centres of the word's first and last tiles
        std::string dragged;                 // the selection as dragged, when no word is taken
    } cases[] = {
        {"a row above the word", "cat", {3, 5}, {5, 5}, {0, 33}, {0, 33}, ""},
        {"pressed at the radius", "cat", {3, 5}, {5, 5}, {0, R - 0.5f}, {0, 20}, ""},
        {"pressed past the radius", "cat", {3, 5}, {5, 5}, {0, R + 0.5f}, {0, 20}, "zzz"},
        {"pressed on the tile before", "cat", {3, 5}, {5, 5}, {-50, 0}, {0, 0}, ""},
        {"lifted at the radius", "parrot", {2, 10}, {7, 10}, {0, 0}, {-(R - 0.5f), 0}, ""},
        {"lifted past the radius", "parrot", {2, 10}, {7, 10}, {0, 0}, {-(R + 0.5f), 0}, "parro"},
        // Half the word's length is the least drag that counts: a tap or a nudge inside a word is none.
        {"dragged under half the word", "cat", {3, 5}, {5, 5}, {0, 0}, {-56, 0}, "ca"},
    };
    for (const auto& c : cases) {
        WordSearchWorld world;
        auto model = LargeBoard().Model(GameMode::NORMAL);
        const BoardLayout layout(15, {0.0f, 0.0f}, 0.85f);
        ASSERT_NEAR(layout.TileWidth(), 55.25f, 0.01f);
        BoardSelectionController input(*model, layout);
        std::vector<BoardPositionModel> released;
        auto sub = input.OnFingerReleasedEvent.Subscribe(
            [&](const std::string&, ConnectActionStatus, const std::vector<BoardTileModel*>& tiles) {
                for (const auto* t : tiles)
                    released.push_back(t->Position());
            });
        const WorldPoint first = layout.TileWorldPosition(c.first.x, c.first.y);
        const WorldPoint last = layout.TileWorldPosition(c.last.x, c.last.y);
        ASSERT_TRUE(input.PointerDown({first.x + c.pressOffset.x, first.y + c.pressOffset.y})) << c.name;
        input.PointerMove({last.x + c.liftOffset.x, last.y + c.liftOffset.y});
        const std::string dragged = input.Selection().CurrentWordRevealHiddenChar();
        const bool taken = c.dragged.empty();
        EXPECT_EQ(input.PointerUp(),
                  taken ? ConnectActionStatus::CORRECT_WORD : ConnectActionStatus::WRONG_WORD)
            << c.name;
        if (taken) {
            EXPECT_EQ(released.size(), c.word.size()) << c.name;
            EXPECT_EQ(released.front(), c.first) << c.name;
            EXPECT_EQ(released.back(), c.last) << c.name;
            // Found at its own first letter and direction, whatever line the finger was on.
            const WordModel* found = model->HasThisWord(c.word);
            ASSERT_TRUE(found && found->isSolved) << c.name;
            EXPECT_EQ(found->solvedStartPosX, c.first.x) << c.name;
            EXPECT_EQ(found->solvedStartPosY, c.first.y) << c.name;
            EXPECT_EQ(found->solvedDirection, WordDirection::RIGHT) << c.name;
        } else {
            EXPECT_TRUE(model->FoundWords().empty()) << c.name;
            EXPECT_EQ(dragged, c.dragged) << c.name;
        }
    }
}

TEST(SelectionTest, TheAimOnSmallTilesKeepsToTheDragAndToUnfoundWords) {
    WordSearchWorld world;
    auto model = LargeBoard().Model(GameMode::NORMAL);
    const BoardLayout layout(15, {0.0f, 0.0f}, 0.85f);
    BoardSelectionController input(*model, layout);
    const WorldPoint c = layout.TileWorldPosition(3, 5), a = layout.TileWorldPosition(4, 5),
                     t = layout.TileWorldPosition(5, 5);
    // A tap on the middle letter, with both ends within reach, is no drag along the word.
    input.PointerDown(a);
    EXPECT_EQ(input.PointerUp(), ConnectActionStatus::WRONG_WORD);
    // Beside the word but the other way: the word is read from its first letter only.
    input.PointerDown({t.x, t.y + 33});
    input.PointerMove({c.x, c.y + 33});
    EXPECT_EQ(input.PointerUp(), ConnectActionStatus::WRONG_WORD);
    // Beside a word in another direction: "dog" goes down, the drag goes right.
    const WorldPoint d = layout.TileWorldPosition(9, 2);
    input.PointerDown({d.x - 30, d.y});
    input.PointerMove({d.x + 80, d.y});
    EXPECT_EQ(input.PointerUp(), ConnectActionStatus::WRONG_WORD);
    EXPECT_TRUE(model->FoundWords().empty());
    // Found once, a drag beside it is a wrong word again, not the found one taken twice.
    input.PointerDown({c.x, c.y + 33});
    input.PointerMove({t.x, t.y + 33});
    ASSERT_EQ(input.PointerUp(), ConnectActionStatus::CORRECT_WORD);
    input.PointerDown({c.x, c.y + 33});
    input.PointerMove({t.x, t.y + 33});
    EXPECT_EQ(input.PointerUp(), ConnectActionStatus::WRONG_WORD);
    EXPECT_EQ(model->FoundWords().size(), 1u);
}
