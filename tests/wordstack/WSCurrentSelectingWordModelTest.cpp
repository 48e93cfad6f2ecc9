// Straight-run selection on the word-stack board, driven through the plain grid geometry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/FakePlatform.h"
#include "tests/wordstack/WSTestSupport.h"
#include "wordstack/WSCurrentSelectingWordModel.h"
#include "wordstack/WSGridBoardGeometry.h"
#include "wordstack/WordStackGameManager.h"

using Direction = WSCurrentSelectingWordModel::WordDirection;

namespace {
// A whole game with a selection model on top and three recorders for its events. Members are built
// in the order they are declared, and each of game, geometry and selection relies on the ones
// above it. The subscriptions come last so that they are destroyed first, while the selection and
// the recording vectors still exist.
struct Board {
    FakePlatform platform;
    WordStackGameManager game;
    WSGridBoardGeometry geometry{game.LetterBoardManager(), 540};
    WSCurrentSelectingWordModel selection{geometry};
    // Each cell is stored with the number the event passes along, which is the length of the
    // selection after the tile joined: 1 for the root, 2 for the next one.
    std::vector<std::pair<WSCell, int>> selected;
    // Two events report a tile leaving. This list takes the tiles lost while the finger is still
    // dragging, and the one below takes those let go when the finger is lifted.
    std::vector<WSCell> droppedDuringDrag;
    std::vector<WSCell> released;
    SubscriptionBag subscriptions;

    // Layout rows are written from the top down while y counts from the bottom. In the default
    // board {0, 0} is the n of "nope", {2, 1} is the c of "tac.", and column 0 reads "ntus"
    // upwards.
    explicit Board(std::vector<std::string> words = {"nope", "cat"},
                   const std::vector<std::string>& layout = {"s...", "u...", "tac.", "nope"})
        : game(wstest::Level(std::move(words), layout), nullptr, nullptr, nullptr) {
        subscriptions += selection.OnTileSelected.Subscribe([this](WSCell c, int i, bool) {
            selected.push_back({c, i});
        });
        subscriptions += selection.OnTileDeselectedWithSound.Subscribe(
            [this](WSCell c, ConnectActionStatus, int) { droppedDuringDrag.push_back(c); });
        subscriptions += selection.OnTileDeselected.Subscribe(
            [this](WSCell c, ConnectActionStatus, Direction) { released.push_back(c); });
    }
    // A finger at `degrees` clockwise from straight up, `distance` units from the tile's centre.
    WSVec2 Finger(WSCell from, float degrees, float distance) const {
        const WSVec2 c = geometry.CellCentre(from);
        const double r = degrees * 3.14159265358979 / 180.0;
        // Sine goes to x and cosine to y because the angle starts at straight up and runs
        // clockwise. At 90 degrees the finger is straight to the right; at 30 degrees and 250
        // units it is 125 to the right and about 216.5 up.
        return {c.x + static_cast<float>(std::sin(r) * distance),
                c.y + static_cast<float>(std::cos(r) * distance)};
    }
};
}  // namespace

TEST(WSCurrentSelectingWordModel, AngleIsClockwiseFromUp) {
    Board b;
    // The angle is measured from the root tile, so a selection has to be started before it can be
    // asked for. The finger distance of 120 plays no part in the expected values.
    b.selection.StartConnectTile({1, 1});
    const std::vector<std::pair<float, float>> cases = {{0, 0},     {30, 30},   {90, 90},
                                                        {180, 180}, {270, 270}, {350, 350}};
    for (const auto& [degrees, expected] : cases)
        EXPECT_NEAR(b.selection.GetAngelBetweenRootTile(b.Finger({1, 1}, degrees, 120)), expected, 0.01)
            << degrees;
}

TEST(WSCurrentSelectingWordModel, DirectionSectorsAreNinetyDegreesAroundEachAxis) {
    // The lower bound of a sector belongs to it and the upper one to the next: 44.9 is still TOP,
    // 45 is already RIGHT. TOP is the sector that wraps around, covering 315 up to 360 and 0 up to
    // 45.
    const std::vector<std::pair<float, Direction>> cases = {
        {0, Direction::TOP},        {44.9f, Direction::TOP},   {45, Direction::RIGHT},
        {134.9f, Direction::RIGHT}, {135, Direction::BOTTOM},  {224.9f, Direction::BOTTOM},
        {225, Direction::LEFT},     {314.9f, Direction::LEFT}, {315, Direction::TOP},
        {359.9f, Direction::TOP},
    };
    for (const auto& [angle, direction] : cases)
        EXPECT_EQ(WSCurrentSelectingWordModel::GetDirectionByAngle(angle), direction) << angle;
}

TEST(WSCurrentSelectingWordModel, TurningTheFingerRestartsFromTheRoot) {
    Board b;
    b.selection.StartConnectTile({0, 0});
    b.selection.DoUpdate(b.Finger({0, 0}, 30, 250));
    EXPECT_EQ(b.selection.Direction(), Direction::TOP);
    EXPECT_EQ(b.selection.CurrentWord(), "ntus");
    // Going from 30 to 50 degrees crosses the border at 45. The three tiles above the root are
    // dropped, nearest first, the root stays, and a new run is built along the bottom row.
    b.selection.DoUpdate(b.Finger({0, 0}, 50, 250));
    EXPECT_EQ(b.selection.Direction(), Direction::RIGHT);
    EXPECT_EQ(b.selection.CurrentWord(), "nope");
    EXPECT_EQ(b.droppedDuringDrag, (std::vector<WSCell>{{0, 1}, {0, 2}, {0, 3}}));
    ASSERT_TRUE(b.selection.RootTile());
    EXPECT_EQ(b.selection.RootTile()->cell, (WSCell{0, 0}));
    EXPECT_EQ(b.selection.GetCurrentSelectedTilesPos(),
              (std::vector<WSCell>{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
}

TEST(WSCurrentSelectingWordModel, ATileIsReachedAtItsNearestEdge) {
    Board b;
    b.selection.StartConnectTile({0, 0});
    // The edge of the next tile lies between these two distances from the root's centre. At 49 the
    // finger has not reached it and at 50.5 it has, well before it comes near that tile's centre.
    b.selection.DoUpdate(b.Finger({0, 0}, 0, 49));
    EXPECT_EQ(b.selection.CurrentWord(), "n");
    b.selection.DoUpdate(b.Finger({0, 0}, 0, 50.5f));
    EXPECT_EQ(b.selection.CurrentWord(), "nt");
    b.selection.DoUpdate(b.Finger({0, 0}, 0, 151));
    EXPECT_EQ(b.selection.CurrentWord(), "ntu");
    b.selection.DoUpdate(b.Finger({0, 0}, 0, 60));  // dragging back releases the far tiles
    EXPECT_EQ(b.selection.CurrentWord(), "nt");
    EXPECT_EQ(b.droppedDuringDrag, (std::vector<WSCell>{{0, 2}}));
    // The second tile was selected throughout the way back, so it is not reported again. The root
    // is reported too, as number 1.
    EXPECT_EQ(b.selected, (std::vector<std::pair<WSCell, int>>{{{0, 0}, 1}, {{0, 1}, 2}, {{0, 2}, 3}}));
}

TEST(WSCurrentSelectingWordModel, RunsStopAtEmptyCellsAndTheEdge) {
    Board b;
    b.selection.StartConnectTile({3, 0});
    b.selection.DoUpdate(b.Finger({3, 0}, 0, 400));  // nothing above the e
    EXPECT_EQ(b.selection.CurrentWord(), "e");
    // The selection is ended before the next one starts, so each of the three drags in this test
    // begins without tiles from the one before.
    b.selection.OnFingerReleased(ConnectActionStatus::WRONG_WORD, b.selection.Direction());

    b.selection.StartConnectTile({2, 1});
    b.selection.DoUpdate(b.Finger({2, 1}, 270, 250));
    EXPECT_EQ(b.selection.CurrentWord(), "cat");
    // The finger is far beyond the left edge of the board, yet the run ends at column 0 and the
    // word is the same as at 250.
    b.selection.DoUpdate(b.Finger({2, 1}, 270, 2000));
    EXPECT_EQ(b.selection.CurrentWord(), "cat");
    EXPECT_EQ(b.selection.GetLastTile()->cell, (WSCell{0, 1}));
    b.selection.OnFingerReleased(ConnectActionStatus::CORRECT_WORD, b.selection.Direction());

    // Read to the right from the same row's other end, the run ends at the empty cell {3, 1}
    // instead of at the edge of the board.
    b.selection.StartConnectTile({0, 1});
    b.selection.DoUpdate(b.Finger({0, 1}, 90, 250));
    EXPECT_EQ(b.selection.CurrentWord(), "tac");
}

TEST(WSCurrentSelectingWordModel, ReleasingEndsTheSelection) {
    Board b;
    b.selection.StartConnectTile({1, 0});
    EXPECT_TRUE(b.selection.IsConnectingWord());
    // The word and its cells are read before the release, because releasing empties the selection.
    const std::string word = b.selection.CurrentWord();
    EXPECT_EQ(word, "o");
    const auto status = b.game.ValidateWord(word, b.selection.GetCurrentSelectedTilesPos());
    EXPECT_EQ(status, ConnectActionStatus::WRONG_WORD);
    b.selection.OnFingerReleased(status, b.selection.Direction());
    EXPECT_FALSE(b.selection.IsConnectingWord());
    EXPECT_FALSE(b.selection.RootTile());
    EXPECT_FALSE(b.selection.GetLastTile());
    // The root is let go like any other tile, so even a selection of one letter reports one
    // release.
    EXPECT_EQ(b.released, (std::vector<WSCell>{{1, 0}}));

    // A drag of a level word hands the game its cells in selection order; the direction outlives the
    // selection.
    b.selection.StartConnectTile({0, 0});
    b.selection.DoUpdate(b.Finger({0, 0}, 90, 260));
    EXPECT_EQ(b.game.ValidateWord(b.selection.CurrentWord(), b.selection.GetCurrentSelectedTilesPos()),
              ConnectActionStatus::CORRECT_WORD);
    b.selection.OnFingerReleased(ConnectActionStatus::CORRECT_WORD, b.selection.Direction());
    EXPECT_EQ(b.selection.Direction(), Direction::RIGHT);
    // Starting on a cell without a tile must leave the model idle rather than hold a root that has
    // no letter.
    b.selection.StartConnectTile({9, 9});  // no tile there: nothing starts
    EXPECT_FALSE(b.selection.IsConnectingWord());
}

// A doubled letter next to itself is two cells: each joins once, and dragging back drops only the far one.
TEST(WSCurrentSelectingWordModel, EveryCellIsSelectedOnceAlsoWithADoubledLetter) {
    struct Case {
        WSCell root;
        float degrees;
        std::vector<float> distances;  // finger distances from the root, in order
        std::string word;
        std::vector<WSCell> cells;
    };
    // Repeated distances stand for a finger resting in place: another update at the same spot must
    // not add the tile again. In the fourth case the finger reaches the t and then returns to the
    // first o, which drops the second o along with the t.
    const std::vector<Case> cases = {
        {{0, 0}, 90, {260}, "boot", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {{0, 0}, 90, {60, 60, 160, 160, 260}, "boot", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {{0, 0}, 90, {160}, "boo", {{0, 0}, {1, 0}, {2, 0}}},
        {{0, 0}, 90, {260, 60}, "bo", {{0, 0}, {1, 0}}},  // back over the second o
        {{3, 0}, 270, {260}, "toob", {{3, 0}, {2, 0}, {1, 0}, {0, 0}}},
        {{0, 1}, 0, {160, 160}, "all", {{0, 1}, {0, 2}, {0, 3}}},
        {{1, 0}, 90, {60}, "oo", {{1, 0}, {2, 0}}},  // the root's own letter next to it
    };
    for (const auto& c : cases) {
        // A new board for each case keeps the recorded events apart, since the counts below are
        // taken over the whole drag.
        Board b({"boot", "all"}, {"l...", "l...", "a...", "boot"});
        b.selection.StartConnectTile(c.root);
        for (float d : c.distances) {
            b.selection.DoUpdate(b.Finger(c.root, c.degrees, d));
            std::vector<WSCell> cells = b.selection.GetCurrentSelectedTilesPos();
            // adjacent_find compares neighbours only, so the cells are sorted first to bring a
            // repeated one next to its twin. The sort works on a copy and leaves the selection
            // order alone for the checks after the loop.
            std::sort(cells.begin(), cells.end(),
                      [](WSCell l, WSCell r) { return std::pair(l.x, l.y) < std::pair(r.x, r.y); });
            EXPECT_EQ(std::adjacent_find(cells.begin(), cells.end()), cells.end()) << c.word << " at " << d;
        }
        EXPECT_EQ(b.selection.CurrentWord(), c.word);
        // The cells must also come in the order of the drag. For the drag that goes out to 260 and
        // back to 60, four cells joined and two were dropped, which leaves the two expected here.
        EXPECT_EQ(b.selection.GetCurrentSelectedTilesPos(), c.cells) << c.word;
        // Each cell joined once per time it entered the drag.
        EXPECT_EQ(b.selected.size(), c.cells.size() + b.droppedDuringDrag.size()) << c.word;
    }
}

namespace {
// The widest levels' tiles: 28 units on a 540-wide canvas, about 21 dp on a phone.
class SmallTiles final : public IWSBoardGeometry {
public:
    static constexpr float SIZE = 28;
    // Only a reference is kept, so the geometry passed in must outlive this object.
    explicit SmallTiles(const IWSBoardGeometry& letters) : _letters(letters) {}
    std::optional<char> TileLetter(WSCell cell) const override { return _letters.TileLetter(cell); }
    // The first two numbers are the tile's lower left corner, not its centre, and the tiles touch
    // without a gap: cell {3, 0} covers x from 84 to 112. Letters still come from the real board,
    // so only the sizes differ from it.
    WSRect TileWorldRect(WSCell cell) const override {
        return {SIZE * static_cast<float>(cell.x), SIZE * static_cast<float>(cell.y), SIZE, SIZE};
    }

private:
    const IWSBoardGeometry& _letters;
};
}  // namespace

TEST(WSCurrentSelectingWordModel, AReleaseBesideSmallTilesTakesTheWordTheFingerMeant) {
    // Rows from the bottom: "nope", "tac.", "u...", "s..."; "cat" reads leftwards on the second row.
    struct Case {
        const char* what;
        WSCell press;
        WSVec2 pressOffset, release;
        std::string expected;
        bool aimed;
    };
    // Half a tile, used to turn a tile's corner into its centre.
    const float h = SmallTiles::SIZE / 2;
    // In the two radius cases the finger does not move. Pressing 5 right of the centre of {0, 0}
    // puts it at x = 19, exactly 65 from the last tile's edge at 84, and the word is taken. At
    // 18.9 the gap is 65.1 and the selection stays at the single n.
    const std::vector<Case> cases = {
        {"pressed a tile late, released on the last", {1, 0}, {0, 0}, {3 * 28 + h, h}, "nope", true},
        {"released a tile short", {0, 0}, {0, 0}, {2 * 28 + h, h}, "nope", true},
        {"the word itself stays", {0, 0}, {0, 0}, {3 * 28 + h, h}, "nope", false},
        {"released at the radius from the last tile", {0, 0}, {5, 0}, {84 - 65, h}, "nope", true},
        {"released just past the radius", {0, 0}, {4.9f, 0}, {84 - 65.1f, h}, "n", false},
        {"a word run another way is not taken", {0, 3}, {0, 0}, {h, 2 * 28 + h}, "su", false},
        {"pressed below the word, released left of it", {2, 0}, {0, 0}, {28 - 1, 28 + h}, "cat", true},
    };
    for (const Case& c : cases) {
        Board b;
        const SmallTiles tiles(b.geometry);
        // The board's own selection model works on the large tiles, so the test builds a second
        // one on the small tiles and has to subscribe to it separately.
        WSCurrentSelectingWordModel selection(tiles);
        std::vector<WSCell> released;
        SubscriptionBag subscriptions;
        subscriptions += selection.OnTileDeselected.Subscribe(
            [&](WSCell cell, ConnectActionStatus, Direction) { released.push_back(cell); });
        const WSVec2 press{SmallTiles::SIZE * static_cast<float>(c.press.x) + h + c.pressOffset.x,
                           SmallTiles::SIZE * static_cast<float>(c.press.y) + h + c.pressOffset.y};
        selection.StartConnectTile(c.press);
        selection.DoUpdate(c.release);
        // Aiming comes after the last update and before the release, because it may replace the
        // selected tiles. It answers false both when no word is near enough and when the selection
        // already is the word.
        EXPECT_EQ(selection.AimAtNearbyWord(b.game.GetRemainWords(), press, c.release), c.aimed) << c.what;
        EXPECT_EQ(selection.CurrentWord(), c.expected) << c.what;
        // The tiles the board lets go of are the word's own.
        const auto cells = selection.GetCurrentSelectedTilesPos();
        selection.OnFingerReleased(ConnectActionStatus::CORRECT_WORD, selection.Direction());
        EXPECT_EQ(released, cells) << c.what;
    }
}
