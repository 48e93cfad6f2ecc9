// The board view on the headless engine: sizes, touches, two fingers, lines and their colours, resumed
// levels, sounds, and a whole generated 15 x 15 level solved by the headless driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/Audio.h"
#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/GameAudio.h"
#include "engine/Image.h"
#include "engine/Prefab.h"
#include "engine/Text.h"
#include "headless/HeadlessDriver.h"
#include "shell/LayoutHelpers.h"
#include "shell/ViewRegistry.h"
#include "tests/engine/EngineFixture.h"
#include "tests/wordsearch/WordSearchFixture.h"
#include "wordsearch/views/BoardTileViewModel.h"
#include "wordsearch/views/BoardViewModel.h"
#include "wordsearch/views/ConnectLineSpriteViewModel.h"
#include "wordsearch/views/ConnectingWordViewModel.h"
#include "wordsearch/views/WordSearchViews.h"

namespace {
// The first level of the table with a 15 x 15 board in the normal mode.
int FirstFullSizeLevel(PuzzleGeneratorManager& generator) {
    // The table is read only when the generator does not hold it yet. If it cannot be read the
    // answer is level 1, so the caller has to check the board size it gets.
    if (!generator.LevelData() && !generator.LoadLevelData())
        return 1;
    // The search stops at level 4999, so a table without a matching row ends in the fallback below
    // instead of looping on.
    for (int level = 1; level < 5000; ++level) {
        const LevelDataModel row = generator.LevelParameters(level);
        if (row.BoardSize >= 15 && PuzzleGeneratorManager::ParseLevelMode(row.GameMode) == GameMode::NORMAL)
            return level;
    }
    return 1;
}

// A 15 x 15 board with a word of four letters at the start of every row and one down the last column.
HandBoard SixteenWords() {
    HandBoard b;
    for (int y = 0; y < 15; ++y) {
        std::string row;
        // The letter depends on both coordinates. Row 0 starts "adgj" (0, 3, 6, 9) and row 1
        // "hlpt" (7, 11, 15, 19). The first letters step by 7 modulo 26, which shares no factor
        // with 26, so the fifteen row words all start differently and none counts as found before
        // its turn.
        for (int x = 0; x < 15; ++x)
            row += static_cast<char>('a' + (y * 7 + x * 3 + (x * y) % 5) % 26);
        b.rows.push_back(row);
    }
    for (int y = 0; y < 15; ++y)
        b.words.push_back({b.rows[static_cast<std::size_t>(y)].substr(0, 4), {0, y}, WordDirection::RIGHT});
    std::string down;
    for (int y = 0; y < 4; ++y)
        down += b.rows[static_cast<std::size_t>(y)][14];
    // The sixteenth word, at index 15, reads "qbhn". It lies in column 14 while the row words
    // cover columns 0 to 3, so no tile belongs to two words.
    b.words.push_back({down, {14, 0}, WordDirection::BOTTOM});
    return b;
}

// The sounds the views ask for, by identifier (the shell's audio manager is not part of this fixture).
class RecordingAudio final : public IGameAudio {
public:
    // Registers itself as the one audio instance. The fixture declares it last, so it is destroyed
    // first and Instance is already null when the engine and its nodes are torn down.
    RecordingAudio() { Instance = this; }
    ~RecordingAudio() override { Instance = nullptr; }
    // Keeps the identifiers in call order, repeats included, so a test can check both which sounds
    // came and when. Music requests are dropped.
    void PlayAudioSFX(AudioID id, bool) override { played.push_back(id); }
    void PlayAudioBGM(AudioID, bool, float) override {}
    void StopAllAudioBGM(float) override {}
    std::vector<AudioID> played;
};

// An 8 x 8 board with "cat" in row 0 and "dog" in row 2. All other tiles are x, so any drag along
// row 1 is a wrong word. Most tests of the view use it because its positions are easy to follow.
HandBoard Small() {
    HandBoard b;
    b.rows = {"catxxxxx", "xxxxxxxx", "dogxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx"};
    b.words = {{"cat", {0, 0}, WordDirection::RIGHT}, {"dog", {0, 2}, WordDirection::RIGHT}};
    return b;
}
}  // namespace

// Runs the real board view on a headless engine. Tests queue pointer events through In(), and
// these take effect when Frames() updates the scene, so the number of frames between two events is
// part of what is tested.
class BoardViewTest : public ::testing::Test {
protected:
    BoardViewTest() {
        engine = MakeHeadlessTestEngine();
        RegisterShellComponents();
        RegisterWordSearchViews();
        RegisterViews(views);
    }

    // Builds the board from its prefab, centred in the scene, and initialises it without a host.
    // The scene owns the node; the reference is good until the node is destroyed. A test may call
    // Init again on the same view to change the model, host or letter size.
    BoardViewModel& MakeBoard(BaseGamePlayModel& model, LetterSize size = LetterSize::SMALL) {
        auto node = Prefabs::Instantiate("BoardViewModelPrefab");
        Node& placed = engine->GetScene().Root().AddChild(std::move(node));
        placed.rect.anchorMin = placed.rect.anchorMax = {0.5f, 0.5f};
        auto* board = placed.GetComponent<BoardViewModel>();
        board->Init(model, nullptr, size);
        return *board;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->GetScene().Update(Engine::FRAME_STEP);
    }
    Input& In() { return engine->GetScene().GetInput(); }
    Vec2 Tile(BoardViewModel& b, int x, int y) { return b.TileCanvasPosition(x, y); }
    // Press on one tile, drag to another, release.
    void Drag(BoardViewModel& b, int x1, int y1, int x2, int y2) {
        // The press gets a frame of its own, then the finger moves in four equal steps with a
        // frame after each. A drag from column 0 to column 2 therefore stops at 0.5, 1, 1.5 and 2
        // tiles, so the selection grows tile by tile as under a real finger.
        In().PointerDown(0, Tile(b, x1, y1));
        Frames(1);
        for (int i = 1; i <= 4; ++i) {
            In().PointerMove(0, Vec2::Lerp(Tile(b, x1, y1), Tile(b, x2, y2), static_cast<float>(i) / 4.f));
            Frames(1);
        }
        In().PointerUp(0, Tile(b, x2, y2));
        Frames(1);
    }

    // Members are destroyed in reverse order: the engine with its scene goes before the world, so
    // the managers outlive the views. Models are locals of each test and go earlier still.
    WordSearchWorld world;
    std::unique_ptr<Engine> engine;
    ViewRegistry views;
    RecordingAudio audio;
};

TEST_F(BoardViewTest, SizesFollowTheBoardSideAndLetterSetting) {
    auto big = SixteenWords().Model(GameMode::NORMAL);
    BoardViewModel& b = MakeBoard(*big);
    // Small letters take about six tenths of the tile (39 of 65, 74 of 122) and large ones about
    // seven tenths (46 of 65, 87 of 122).
    EXPECT_EQ(b.GetTileWidth(), 65);
    EXPECT_EQ(b.GetFontSize(), 39);
    EXPECT_EQ(b.GetBoardTileViewModelByPos(3, 4)->Letter()->fontSize, 39);
    // 15 is one past the last index on this board: a position outside gives null, in either
    // direction, and not a neighbouring tile.
    EXPECT_EQ(b.GetBoardTileViewModelByPos(15, 0), nullptr);
    EXPECT_EQ(b.GetBoardTileViewModelByPos(0, 15), nullptr);
    b.Init(*big, nullptr, LetterSize::LARGE);
    EXPECT_EQ(b.GetFontSize(), 46);  // 150 x 65 / 163 = 59 would touch the tile's edges

    auto small = Small().Model(GameMode::NORMAL);
    b.Init(*small, nullptr, LetterSize::SMALL);
    EXPECT_EQ(b.GetTileWidth(), 122);
    EXPECT_EQ(b.GetFontSize(), 74);
    b.Init(*small, nullptr, LetterSize::LARGE);
    EXPECT_EQ(b.GetFontSize(), 87);
    // Tiles sit where the geometry says, and are found under the finger there.
    const Vec2 p = Tile(b, 2, 5);
    EXPECT_EQ(b.TileAt(BoardViewModel::ToWorld(p))->x, 2);
    EXPECT_EQ(b.TileAt(BoardViewModel::ToWorld(p))->y, 5);
    // The distance between centres equals the tile width, so the cells touch without a gap and a
    // finger between two letters is always over one of them.
    EXPECT_NEAR(Tile(b, 3, 0).x - Tile(b, 2, 0).x, 122, 1e-3);
    EXPECT_NEAR(Tile(b, 0, 1).y - Tile(b, 0, 0).y, 122, 1e-3);  // row y counts downwards
}

TEST_F(BoardViewTest, AFoundWordKeepsItsLineAndAWrongOneShakesAndFadesWithASoftSound) {
    auto model = Small().Model(GameMode::NORMAL);
    // The model starts paused, so each test that selects letters resumes it first.
    model->ResumeGame();
    BoardViewModel& b = MakeBoard(*model);
    std::vector<ConnectActionStatus> released;
    auto sub = b.OnFingerReleasedEvent.Subscribe(
        [&](const std::string&, ConnectActionStatus s, const std::vector<BoardTileModel*>&) {
            released.push_back(s);
        });
    // Half a second for the board to come in. Clearing the record afterwards makes its first entry
    // the sound of the first tile touched.
    Frames(30);
    audio.played.clear();

    Drag(b, 0, 0, 2, 0);
    ASSERT_EQ(released, std::vector<ConnectActionStatus>{ConnectActionStatus::CORRECT_WORD});
    ASSERT_EQ(b.FoundLines().size(), 1u);
    EXPECT_EQ(b.FoundLines()[0]->BarColor(), ConnectLineSpriteViewModel::lineColorsFound[0]);
    // A reference, not a copy: the checks further down, and the counting lambda, see the list as
    // it is after each clear.
    const auto& played = audio.played;
    ASSERT_GE(played.size(), 4u);
    // One rising sound for each of the three tiles, in order. Only the first three and the last
    // entry are pinned, so other sounds may come between them.
    EXPECT_EQ(
        std::vector<AudioID>(played.begin(), played.begin() + 3),
        (std::vector<AudioID>{AudioID::TILE_CONNECT_1, AudioID::TILE_CONNECT_2, AudioID::TILE_CONNECT_3}));
    EXPECT_EQ(played.back(), AudioID::SOLVED_WORD);

    // A wrong word and a word found before: each line shakes along itself and fades with the soft sound.
    const auto countOf = [&](AudioID id) { return std::count(played.begin(), played.end(), id); };
    // Row 1 spells "xxx", which is no word. Row 0 is "cat" again, which the first drag already
    // found. The steps are written out instead of calling Drag because the line has to be looked
    // up before the finger lifts.
    for (const auto& [y, status] : {std::pair{1, ConnectActionStatus::WRONG_WORD},  // xxx
                                    std::pair{0, ConnectActionStatus::ALREADY_FOUND_WORD}}) {
        audio.played.clear();
        In().PointerDown(0, Tile(b, 0, y));
        Frames(1);
        In().PointerMove(0, Tile(b, 2, y));
        Frames(1);
        // Both references point into the line's own node. They may be used while the line shakes,
        // but not after the fade below, which removes the node.
        Node& line = b.CurrentLine()->GetNode();
        Node& bar = *line.Find("Line");
        const Vec2 rest = bar.rect.anchoredPosition;
        In().PointerUp(0, Tile(b, 2, y));
        Frames(3);
        EXPECT_EQ(released.back(), status);
        EXPECT_EQ(countOf(AudioID::WRONG_WORD), 1) << static_cast<int>(status);
        EXPECT_EQ(countOf(AudioID::SOLVED_WORD), 0);
        ASSERT_EQ(b.LinesParent().Children().size(), 2u) << "the line stays while it shakes";
        // The line node is turned towards the drag, so its own y axis runs along the line. A
        // change in y with x unchanged is a shake along the line and not across it.
        EXPECT_NE(bar.rect.anchoredPosition.y, rest.y);
        EXPECT_EQ(bar.rect.anchoredPosition.x, rest.x);
        // Delay and fade are in seconds and the engine runs 60 frames a second. The two extra
        // frames cover rounding and the removal of the node.
        Frames(static_cast<int>((ConnectLineSpriteViewModel::WRONG_FADE_DELAY +
                                 ConnectLineSpriteViewModel::WRONG_FADE_DURATION) *
                                60) +
               2);
        EXPECT_EQ(b.LinesParent().Children().size(), 1u) << "and is gone once faded";
    }
    // Finding "cat" again added no second line to the found ones.
    EXPECT_EQ(b.FoundLines().size(), 1u);

    // A tap on one letter is no word tried: no sound, the line goes at once.
    audio.played.clear();
    In().PointerDown(0, Tile(b, 5, 5));
    Frames(1);
    In().PointerUp(0, Tile(b, 5, 5));
    Frames(1);
    EXPECT_EQ(countOf(AudioID::WRONG_WORD), 0);
    EXPECT_EQ(b.LinesParent().Children().size(), 1u);
}

TEST_F(BoardViewTest, PressesOffTheTilesAndReleasesWithoutSelectionDoNothing) {
    auto model = Small().Model(GameMode::NORMAL);
    model->ResumeGame();
    BoardViewModel& b = MakeBoard(*model);
    int releases = 0;
    auto sub = b.OnFingerReleasedEvent.Subscribe(
        [&](const std::string&, ConnectActionStatus, const std::vector<BoardTileModel*>&) { ++releases; });
    // This point is near the corner of the canvas, outside the centred board. The press starts no
    // selection, so the lift has nothing to report and the event must stay silent.
    In().PointerDown(0, {5, 5});
    Frames(1);
    EXPECT_EQ(b.CurrentLine(), nullptr);
    In().PointerUp(0, {5, 5});
    Frames(1);
    EXPECT_EQ(releases, 0);
}

// A quick tap (a browser's touch events, a slow frame) can press and lift within one frame: the selection
// it starts ends with it, and the next drag starts its own.
TEST_F(BoardViewTest, ATapWithinOneFrameLeavesNoSelectionRunning) {
    auto model = Small().Model(GameMode::NORMAL);
    model->ResumeGame();
    BoardViewModel& b = MakeBoard(*model);
    std::vector<ConnectActionStatus> released;
    auto sub = b.OnFingerReleasedEvent.Subscribe(
        [&](const std::string&, ConnectActionStatus s, const std::vector<BoardTileModel*>&) {
            released.push_back(s);
        });
    // Both events are queued before the scene updates once, so the board meets the press and the
    // lift in the same frame.
    In().PointerDown(0, Tile(b, 1, 1));
    In().PointerUp(0, Tile(b, 1, 1));
    Frames(1);
    EXPECT_FALSE(b.Controller()->IsSelecting());
    EXPECT_EQ(b.CurrentLine(), nullptr);
    Drag(b, 0, 0, 2, 0);
    // Only the last status is checked, so the test does not care whether the tap itself reported a
    // release. What counts is that the drag after it is judged as a fresh word.
    EXPECT_EQ(released.back(), ConnectActionStatus::CORRECT_WORD);
}

// The last move and the lift can arrive in one frame: the word ends on the tile the finger lifted from.
TEST_F(BoardViewTest, TheLiftEndsTheWordWhereTheFingerIs) {
    auto model = Small().Model(GameMode::NORMAL);
    model->ResumeGame();
    BoardViewModel& b = MakeBoard(*model);
    std::vector<std::string> words;
    auto sub =
        b.OnFingerReleasedEvent.Subscribe([&](const std::string& w, ConnectActionStatus,
                                              const std::vector<BoardTileModel*>&) { words.push_back(w); });
    In().PointerDown(0, Tile(b, 0, 0));
    Frames(1);
    In().PointerMove(0, Tile(b, 1, 0));
    Frames(1);
    // No frame runs between this move and the lift. Were the lift to use the selection of the last
    // frame, the word would be "ca" instead of "cat".
    In().PointerMove(0, Tile(b, 2, 0));
    In().PointerUp(0, Tile(b, 2, 0));
    Frames(1);
    EXPECT_EQ(words, std::vector<std::string>{"cat"});
}

TEST_F(BoardViewTest, TwoFingersFreezeTheSelectionUntilOneIsLifted) {
    auto model = Small().Model(GameMode::NORMAL);
    model->ResumeGame();
    BoardViewModel& b = MakeBoard(*model);
    In().PointerDown(0, Tile(b, 0, 0));
    Frames(1);
    In().PointerMove(0, Tile(b, 1, 0));
    Frames(1);
    ASSERT_NE(b.CurrentLine(), nullptr);
    EXPECT_EQ(b.Controller()->Selection().CurrentWord(), "ca");

    // The second finger lands before the first one moves on, and three frames pass, so a selection
    // that merely lagged behind would show here.
    In().PointerDown(1, Tile(b, 5, 5));
    In().PointerMove(0, Tile(b, 2, 0));
    Frames(3);
    EXPECT_EQ(b.Controller()->Selection().CurrentWord(), "ca");  // frozen
    In().PointerUp(1, Tile(b, 5, 5));
    Frames(1);
    // The position is the same as the one sent while frozen. Sending it again after the second
    // finger has lifted must extend the word to its third letter.
    In().PointerMove(0, Tile(b, 2, 0));
    Frames(1);
    EXPECT_EQ(b.Controller()->Selection().CurrentWord(), "cat");
    In().PointerUp(0, Tile(b, 2, 0));
    Frames(1);
    EXPECT_TRUE(model->IsFoundThisWord("cat"));
}

TEST_F(BoardViewTest, ALineDraggedPastTheEdgeStopsOnTheLastTileOneLetterLonger) {
    auto model = Small().Model(GameMode::NORMAL);
    model->ResumeGame();
    BoardViewModel& b = MakeBoard(*model);
    In().PointerDown(0, Tile(b, 0, 0));
    Frames(1);
    // The finger ends 400 units beyond the last tile's centre, far off the board.
    In().PointerMove(0, Tile(b, 7, 0) + Vec2{400, 0});
    Frames(1);
    ConnectLineSpriteViewModel* line = b.CurrentLine();
    ASSERT_NE(line, nullptr);
    const float tileDistance = Tile(b, 7, 0).x - Tile(b, 0, 0).x;
    // Seven tiles of 122 units plus one letter of 74 make 928: half a letter sticks out past the
    // centre at each end, and the 400 units beyond the edge add nothing.
    EXPECT_NEAR(line->BarSize().x, tileDistance + b.GetFontSize(), 0.01f);
    EXPECT_EQ(b.Controller()->Selection().CurrentSelectedTiles().size(), 8u);
    // Thickness: 95 units at the nominal tile, scaled with the tile.
    EXPECT_NEAR(line->BarSize().y, 95.f * 122.f / 163.f, 0.01f);

    // Shrinking back: the selection and the free end follow the finger.
    In().PointerMove(0, Tile(b, 2, 0) + Vec2{20, 0});
    Frames(1);
    EXPECT_EQ(b.Controller()->Selection().CurrentWord(), "cat");
    // Just past the t's centre the bar still reaches past its letter, as at a tile end...
    EXPECT_NEAR(line->BarSize().x, Tile(b, 2, 0).x - Tile(b, 0, 0).x + b.GetFontSize(), 0.01f);
    // ...and further on, short of the next tile, the free end follows the finger.
    In().PointerMove(0, Tile(b, 2, 0) + Vec2{45, 0});
    Frames(1);
    EXPECT_EQ(b.Controller()->Selection().CurrentWord(), "cat");
    // Here the length is 244 + 45 + 37 = 326. At 20 units past the centre the same sum gives only
    // 301, less than the 244 + 74 = 318 that covers the whole letter, so the larger value held.
    // The free end starts to follow the finger at 37 units, half the font size. The next tile
    // begins at 61, so the word is still "cat".
    EXPECT_NEAR(line->BarSize().x, Tile(b, 2, 0).x + 45 - Tile(b, 0, 0).x + b.GetFontSize() / 2.f, 0.01f);
    EXPECT_EQ(line->BarColor(), ConnectLineSpriteViewModel::lineColorsConnecting[0]);
    In().PointerUp(0, Tile(b, 2, 0));
    Frames(1);
    EXPECT_TRUE(model->IsFoundThisWord("cat"));

    auto large = Small().Model(GameMode::NORMAL);
    large->ResumeGame();
    // The same view takes a second model, with large letters. Both models stay alive to the end of
    // the test.
    b.Init(*large, nullptr, LetterSize::LARGE);
    In().PointerDown(0, Tile(b, 0, 2));
    Frames(1);
    // The thickness is set from the press frame on, before the line has any length: 135 x 122 /
    // 163 is about 101 units, against 71 for small letters.
    EXPECT_NEAR(b.CurrentLine()->BarSize().y, 135.f * 122.f / 163.f, 0.01f);
}

TEST_F(BoardViewTest, TheSixthAndSixteenthWordsShareTheirColour) {
    HandBoard hand = SixteenWords();
    auto model = hand.Model(GameMode::NORMAL);
    model->ResumeGame();
    BoardViewModel& b = MakeBoard(*model);
    Frames(20);
    // Words are found from the top row down and the column last, so the index of a found line is
    // its row, and the column's line has index 15.
    for (int y = 0; y < 15; ++y)
        Drag(b, 0, y, 3, y);
    Drag(b, 14, 0, 14, 3);
    ASSERT_EQ(b.FoundLines().size(), 16u);
    // Ten colours are used in turn, by the order in which words are found: index 15 gives 15 % 10
    // = 5, the colour of index 5, and index 10 starts again at 0.
    EXPECT_EQ(b.FoundLines()[5]->BarColor(), ConnectLineSpriteViewModel::lineColorsFound[5]);
    EXPECT_EQ(b.FoundLines()[15]->BarColor(), ConnectLineSpriteViewModel::lineColorsFound[5]);
    EXPECT_EQ(b.FoundLines()[10]->BarColor(), ConnectLineSpriteViewModel::lineColorsFound[0]);
    EXPECT_NEAR(ConnectLineSpriteViewModel::lineColorsFound[5].r, 253 / 255.f, 1e-6);
    EXPECT_FLOAT_EQ(ConnectLineSpriteViewModel::lineColorsFound[5].a, 0.6f);
    EXPECT_EQ(model->CheckLevelStatus(), GameStatus::WIN);
}

TEST_F(BoardViewTest, AResumedLevelShowsItsLinesOneFrameLaterInFoundOrder) {
    HandBoard hand = SixteenWords();
    auto model = hand.Model(GameMode::NORMAL);
    // Found earlier, in this order.
    const int order[] = {4, 0, 15, 7, 2, 9};
    // The words are given straight to the model before a view exists, as when saved progress is
    // restored. Index 15 is the column word, so it comes third.
    for (int i : order) {
        const auto& w = hand.words[static_cast<std::size_t>(i)];
        ASSERT_EQ(model->CheckThisWord(w.text, w.direction, w.start), ConnectActionStatus::CORRECT_WORD);
    }
    BoardViewModel& b = MakeBoard(*model);
    // Init alone draws no lines; they appear with the first update after it.
    EXPECT_TRUE(b.FoundLines().empty());
    Frames(1);
    ASSERT_EQ(b.FoundLines().size(), 6u);
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(b.FoundLines()[i]->BarColor(), ConnectLineSpriteViewModel::lineColorsFound[i]) << i;
    // The third found word runs down the last column: its line starts there and points down.
    ConnectLineSpriteViewModel* down = b.FoundLines()[2];
    // The line's node sits on the first letter of the word. A rotation of 180 degrees points down,
    // and the length is three tiles of 65 plus a letter of 39, which is 234.
    EXPECT_NEAR(down->GetNode().WorldPosition().x, Tile(b, 14, 0).x, 0.01f);
    EXPECT_NEAR(down->GetNode().rect.rotation, 180.f, 0.01f);
    EXPECT_NEAR(down->BarSize().x, Tile(b, 14, 3).y - Tile(b, 14, 0).y + b.GetFontSize(), 0.01f);
}

TEST_F(BoardViewTest, TheDriverFindsEveryWordOfAGenerated15x15Level) {
    auto model = world.generator.GenerateGamePlayBaseOnLevel(FirstFullSizeLevel(world.generator));
    ASSERT_NE(model, nullptr);
    // This also catches the fallback to level 1 when no full-size level was found, unless that
    // level is itself 15 wide.
    ASSERT_EQ(model->boardSize().width, 15);
    BoardViewModel& b = MakeBoard(*model);
    model->ResumeGame();
    HeadlessDriver driver(engine->GetScene());
    driver.UseLiveBoard();
    // The driver acts just before every scene update, so its pointer events are handled in the
    // same frame.
    engine->GetScene().beforeUpdate = [&](float) { driver.Step(); };
    ASSERT_TRUE(driver.Load("wait 40\nsolve\nwait 10\n"));
    // The limit of 5000 frames ends the test if the script gets stuck. The checks after it then
    // fail because words are left unsolved.
    for (int i = 0; i < 5000 && !driver.Done(); ++i)
        Frames(1);
    // The hook refers to the local driver, so it is removed before the driver goes out of scope.
    engine->GetScene().beforeUpdate = nullptr;
    EXPECT_FALSE(driver.Failed()) << driver.Error();
    EXPECT_EQ(model->GetUnsolvedWordCount(), 0);
    EXPECT_EQ(model->CheckLevelStatus(), GameStatus::WIN);
    EXPECT_EQ(b.FoundLines().size(), model->puzzleWords().size());
}

namespace {
struct HostWithHintButton final : IBoardHost {
    int boardIn = 0;
    int boardOut = 0;
    void OnBoardTransitionInComplete() override { ++boardIn; }
    void OnBoardTransitionOutBackground() override { ++boardOut; }
    std::optional<Vec2> GetBoostButtonPosition(CommodityType type) override {
        return type == CommodityType::BOOST_HINT ? std::optional<Vec2>(Vec2{540, 1800}) : std::nullopt;
    }
};
}  // namespace

TEST_F(BoardViewTest, EntranceHintTokenAndTheFlightOfAFoundLetter) {
    auto model = Small().Model(GameMode::NORMAL);
    HostWithHintButton host;
    BoardViewModel& b = MakeBoard(*model);
    // The second Init attaches the host and starts the entrance anew, so the count of one below
    // belongs to this entrance.
    b.Init(*model, &host);
    EXPECT_FALSE(b.IsTransitionInDone());
    Frames(12 + 8 * 3 + 2);  // background 0.2 s, then the wave of 8 x 0.05 s
    EXPECT_TRUE(b.IsTransitionInDone());
    EXPECT_EQ(host.boardIn, 1);

    // A hinted tile waits for the token from the hint button before it turns red.
    BoardTileModel* tile = model->boardTileModels().At(0, 0);
    tile->OnHinted();
    Frames(2);
    EXPECT_NE(engine->GetScene().Root().Find("HintProjectTilePrefab"), nullptr);
    // The model's tile is already hinted, but the view keeps the normal colour until the token
    // arrives.
    EXPECT_EQ(b.GetBoardTileViewModelByPos(0, 0)->Letter()->color, BoardTileViewModel::NORMAL_COLOR);
    Frames(90);
    EXPECT_EQ(engine->GetScene().Root().Find("HintProjectTilePrefab"), nullptr);
    EXPECT_EQ(b.GetBoardTileViewModelByPos(0, 0)->Letter()->color, BoardTileViewModel::HINTED_COLOR);

    // A found letter flies to the centre of its character in a word label, then its copy goes.
    Node& label = engine->GetScene().Root().CreateChild("WordLabel");
    label.rect.anchorMin = label.rect.anchorMax = {0, 0};
    label.rect.anchoredPosition = {300, 1700};
    label.rect.sizeDelta = {300, 60};
    auto& text = label.AddComponent<Text>();
    text.fontSize = 50;
    text.SetText("CAT");
    // The tile at column 1 holds the "a" of "cat", and index 1 is the A in the label, so the copy
    // has to aim at that character and not at the label's centre.
    b.GetBoardTileViewModelByPos(1, 0)->CloneMeAndFlyToTarget(text, 1);
    Node* flying = b.GetNode().Find("FlyingTile");
    ASSERT_NE(flying, nullptr);
    Frames(15);
    const Vec2 target = text.GetCharacterCenterWorld(1);
    EXPECT_LT(Vec2::Distance(flying->WorldPosition(), target),
              Vec2::Distance(b.TileCanvasPosition(1, 0), target));
    // After 35 frames in all the copy is gone. It is searched for by name again because the
    // earlier pointer no longer refers to a living node.
    Frames(20);
    EXPECT_EQ(b.GetNode().Find("FlyingTile"), nullptr);
}

TEST_F(BoardViewTest, TheTutorialPointerDrawsAboveTheDimLayerAndLeavesWithTransitionOut) {
    auto model = Small().Model(GameMode::NORMAL);
    BoardViewModel& b = MakeBoard(*model);
    b.PlayWordHintForTutorial();
    ASSERT_EQ(b.LinesParent().Children().size(), 1u);
    Node& pointer = *b.LinesParent().Children().front();
    EXPECT_TRUE(pointer.overrideSorting);
    EXPECT_EQ(pointer.sortOrder, 161);
    // After 0.2 s the line has reached its half opacity but not yet its full length over "cat",
    // which would be 244 + 74 = 318 units.
    Frames(12);
    auto* line = pointer.GetComponent<ConnectLineSpriteViewModel>();
    EXPECT_NEAR(line->BarColor().a, 0.5f, 1e-3);
    EXPECT_LT(line->BarSize().x, Tile(b, 2, 0).x - Tile(b, 0, 0).x + b.GetFontSize());  // still growing
    b.StopWordHintForTutorial();
    Frames(15);
    EXPECT_TRUE(b.LinesParent().Children().empty());
}

// ---------------------------------------------------------------- the end of a level and the exit

TEST_F(BoardViewTest, AtTheEndTheTilesStayForTheExitAndTheFoundPopPlaysOut) {
    auto model = Small().Model(GameMode::NORMAL);
    model->ResumeGame();
    BoardViewModel& b = MakeBoard(*model);
    Frames(30);
    Drag(b, 0, 0, 2, 0);
    // The level ends one frame after the lift, while the found letters are still scaled up. Twenty
    // frames later they must be back at scale 1 and in the normal colour, so the pop runs on after
    // the end.
    b.OnGameEnd();
    // The found tiles are mid-pop; the board keeps them to fade them out.
    BoardTileViewModel* c = b.GetBoardTileViewModelByPos(0, 0);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Tile(), model->boardTileModels().At(0, 0));
    Frames(20);
    EXPECT_FLOAT_EQ(c->LetterNode().rect.scale.x, 1.f);
    EXPECT_EQ(c->Letter()->color, BoardTileViewModel::NORMAL_COLOR);
    // An ended board takes no new selection.
    In().PointerDown(0, Tile(b, 0, 2));
    Frames(2);
    EXPECT_EQ(b.CurrentLine(), nullptr);
    EXPECT_FALSE(b.Controller()->IsSelecting());
    In().PointerUp(0, Tile(b, 0, 2));
    Frames(1);
}

TEST_F(BoardViewTest, TheExitFadesTheTileArtAndSendsTheBoostPanelOut) {
    auto model = Small().Model(GameMode::NORMAL);
    HostWithHintButton host;
    BoardViewModel& b = MakeBoard(*model);
    b.Init(*model, &host);
    Frames(60);
    auto artAlpha = [&](int i) {
        // The tile art lies in nodes of its own, apart from the letters, one for each tile.
        // Indexes 0, 9 and 63 are three tiles on the diagonal of the 8 x 8 grid, from the first
        // corner to the last.
        return b.GetNode()
            .Find("TileBacks")
            ->Children()[static_cast<std::size_t>(i)]
            ->GetComponent<CanvasGroup>()
            ->alpha;
    };
    EXPECT_FLOAT_EQ(artAlpha(0), 1.f);
    EXPECT_FLOAT_EQ(artAlpha(63), 1.f);
    b.TransitionOut();
    Frames(8 * 3 + 12 + 2);  // the wave of 8 x 0.05 s, then the last tiles' 0.2 s fade
    for (int i : {0, 9, 63})
        EXPECT_FLOAT_EQ(artAlpha(i), 0.f) << i;
    // The letters fade as well as the art, down to the last corner, which the wave reaches at its
    // end.
    EXPECT_FLOAT_EQ(b.GetBoardTileViewModelByPos(7, 7)->GetNode().GetComponent<CanvasGroup>()->alpha, 0.f);
    EXPECT_EQ(host.boardOut, 1);
}

TEST_F(BoardViewTest, TheLettersFollowThePlayersLetterSizeSetting) {
    auto model = Small().Model(GameMode::NORMAL);
    BoardViewModel& b = MakeBoard(*model);
    // MakeBoard passes a size explicitly, which wins over the setting. The Init calls below leave
    // it out, so the size comes from the account, and a changed setting shows at the next Init.
    AccountManager::Get().SetLetterSize(ToInt(LetterSize::LARGE));
    b.Init(*model, nullptr);
    EXPECT_EQ(b.GetFontSize(), 87);
    EXPECT_EQ(b.GetBoardTileViewModelByPos(0, 0)->Letter()->fontSize, 87);
    AccountManager::Get().SetLetterSize(ToInt(LetterSize::SMALL));
    b.Init(*model, nullptr);
    EXPECT_EQ(b.GetFontSize(), 74);
}

TEST_F(BoardViewTest, TheLineHasNoLengthOnThePressFrame) {
    auto model = Small().Model(GameMode::NORMAL);
    model->ResumeGame();
    BoardViewModel& b = MakeBoard(*model);
    In().PointerDown(0, Tile(b, 0, 0));
    Frames(1);
    ASSERT_NE(b.CurrentLine(), nullptr);
    EXPECT_FLOAT_EQ(b.CurrentLine()->BarSize().x, 0.f);
    // The first drag step gives it at least one letter's length.
    In().PointerMove(0, Tile(b, 0, 0) + Vec2{5, 0});
    Frames(1);
    // The finger is 5 units from the centre. Following it would give 5 + 37 = 42 units, so the
    // minimum of one letter, 74, applies.
    EXPECT_NEAR(b.CurrentLine()->BarSize().x, b.GetFontSize(), 0.01f);
    In().PointerUp(0, Tile(b, 0, 0));
    Frames(1);
}

TEST_F(BoardViewTest, AHintTokenGoesWithItsTileWhenTheLevelChangesOrTheBoardGoes) {
    auto model = Small().Model(GameMode::NORMAL);
    HostWithHintButton host;
    BoardViewModel& b = MakeBoard(*model);
    b.Init(*model, &host);
    Frames(60);
    model->boardTileModels().At(0, 0)->OnHinted();
    Frames(2);
    ASSERT_NE(engine->GetScene().Root().Find("HintProjectTilePrefab"), nullptr);
    // The next level recycles the tile view: the token of the old tile must not land on it.
    auto next = Small().Model(GameMode::NORMAL);
    // The token is still in flight when the view changes to the next model. It has to vanish
    // within a frame.
    b.Init(*next, &host);
    Frames(1);
    EXPECT_EQ(engine->GetScene().Root().Find("HintProjectTilePrefab"), nullptr);
    // Longer than the 92 frames within which a hint lands in the entrance test, so an arrival left
    // over from the old level would have coloured a tile by now.
    Frames(120);
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(b.GetBoardTileViewModelByPos(x, 0)->Letter()->color, BoardTileViewModel::NORMAL_COLOR) << x;

    next->boardTileModels().At(1, 0)->OnHinted();
    Frames(2);
    ASSERT_NE(engine->GetScene().Root().Find("HintProjectTilePrefab"), nullptr);
    b.GetNode().Destroy();  // the screen goes mid-flight: the token, and the arrival it would call, go too
    Frames(1);
    EXPECT_EQ(engine->GetScene().Root().Find("HintProjectTilePrefab"), nullptr);
    // Nothing is checked after these frames. They give a leftover arrival the time to fire, which
    // would then touch a destroyed tile. The board reference must not be used any more either.
    Frames(120);
}

TEST_F(BoardViewTest, APressUnderAFlyingLetterStartsAtTheTileUnderTheFinger) {
    auto model = Small().Model(GameMode::NORMAL);
    model->ResumeGame();
    BoardViewModel& b = MakeBoard(*model);
    Frames(30);
    // A found letter of the first row flies down the column over the other tiles.
    Node& label = engine->GetScene().Root().CreateChild("WordLabel");
    label.rect.anchorMin = label.rect.anchorMax = {0, 0};
    label.rect.sizeDelta = {200, 60};
    // The label is 600 units below the bottom row in the same column, so the copy passes over
    // every tile underneath its own.
    label.SetWorldPosition(Tile(b, 0, 7) + Vec2{0, 600});
    auto& text = label.AddComponent<Text>();
    text.SetText("D");
    b.GetBoardTileViewModelByPos(0, 0)->CloneMeAndFlyToTarget(text, 0);
    Frames(6);
    const Vec2 under = b.GetNode().Find("FlyingTile")->WorldPosition();
    // The expected tile comes from the layout's geometry alone, which knows nothing of the flying
    // copy.
    const auto expected = b.Layout().TileAt(BoardViewModel::ToWorld(under));
    ASSERT_TRUE(expected);
    ASSERT_NE(expected->y, 0);  // it has left its own tile
    // The press lands exactly on the copy. The selection has to start at the tile below it, and
    // not at row 0 where the copy came from.
    In().PointerDown(0, under);
    Frames(1);
    ASSERT_TRUE(b.Controller()->IsSelecting());
    EXPECT_EQ(b.Controller()->Selection().RootTile()->Position().x, expected->x);
    EXPECT_EQ(b.Controller()->Selection().RootTile()->Position().y, expected->y);
    In().PointerUp(0, under);
    Frames(1);
}

TEST_F(BoardViewTest, OnAScaledBoardLinesAndFlyingLettersKeepTheirSizeOnScreen) {
    auto model = Small().Model(GameMode::NORMAL);
    model->ResumeGame();
    BoardViewModel& b = MakeBoard(*model);
    // The node is scaled after Init, so the view still counts in tiles of 122 units while they are
    // 61 wide on the canvas. Tile() gives canvas positions with the scale already in them.
    b.GetNode().rect.scale = {0.5f, 0.5f};
    Frames(30);
    In().PointerDown(0, Tile(b, 0, 0));
    Frames(1);
    In().PointerMove(0, Tile(b, 7, 0) + Vec2{200, 0});
    Frames(1);
    // In the board's own units the line is as long as on a board drawn at full size.
    EXPECT_NEAR(b.CurrentLine()->BarSize().x, 7 * 122 + b.GetFontSize(), 0.5f);
    In().PointerUp(0, Tile(b, 7, 0));
    Frames(1);

    // A flying letter lands at the label's size on screen.
    Node& label = engine->GetScene().Root().CreateChild("WordLabel");
    label.rect.anchorMin = label.rect.anchorMax = {0, 0};
    label.rect.anchoredPosition = {300, 1700};
    label.rect.sizeDelta = {300, 60};
    auto& text = label.AddComponent<Text>();
    text.fontSize = 50;
    text.SetText("CAT");
    b.GetBoardTileViewModelByPos(1, 0)->CloneMeAndFlyToTarget(text, 1);
    Node* flying = b.GetNode().Find("FlyingTile");
    ASSERT_NE(flying, nullptr);
    // Almost at the end of the flight, with the copy still there to measure. Its font has to be
    // near 100 in the board's units, since half of that is the label's 50 on screen; the tolerance
    // of 1 covers the last bit of the way.
    Frames(29);
    EXPECT_NEAR(flying->GetComponent<Text>()->fontSize * 0.5f, 50.f, 1.f);
}

TEST_F(BoardViewTest, ALetterTurnsWhiteOnlyOnceTheBarCoversIt) {
    auto model = Small().Model(GameMode::NORMAL);
    model->ResumeGame();
    BoardViewModel& b = MakeBoard(*model);
    const float w = static_cast<float>(b.GetTileWidth());
    In().PointerDown(0, Tile(b, 0, 0));
    Frames(1);
    const float L = b.CurrentLine()->LetterAllowance();
    // From just inside the second tile to past the fourth's centre, a tenth of a tile at a time.
    for (int step = 4; step <= 32; ++step) {
        // The extra hundredth keeps the finger off the exact border between two tiles, where
        // rounding would decide. Step 5 is at 0.51 tiles, clearly in the second tile.
        const float along = (static_cast<float>(step) / 10.f + 0.01f) * w;
        In().PointerMove(0, Tile(b, 0, 0) + Vec2{along, 0});
        Frames(1);
        // The bar starts half a letter behind the root's centre, so taking that half away leaves
        // how far it reaches beyond the centre.
        const float barEnd = b.CurrentLine()->BarSize().x - L / 2;  // from the root's centre
        for (int x = 1; x < 8; ++x) {
            const bool white =
                b.GetBoardTileViewModelByPos(x, 0)->Letter()->color == BoardTileViewModel::SELECTING_COLOR;
            if (white) {
                // The far edge of letter x is x tiles plus half a letter from the root. The check
                // works one way: a letter may turn white late, but not before the bar has reached
                // that edge.
                EXPECT_GE(barEnd, static_cast<float>(x) * w + L / 2 - 0.01f)
                    << "tile " << x << " at " << step;
            }
        }
        // The tile the finger is inside counts, before the finger reaches its centre.
        const int inside = static_cast<int>(along / w + 0.5f);
        // Adding a half before cutting to a whole number finds the cell the finger is in: at step
        // 15, 1.51 + 0.5 gives 2, so three tiles are selected with the root.
        EXPECT_EQ(b.Controller()->Selection().CurrentSelectedTiles().size(),
                  static_cast<std::size_t>(inside + 1))
            << step;
    }
    In().PointerUp(0, Tile(b, 0, 0));
    Frames(1);
}

TEST_F(BoardViewTest, LargeLettersOnAnEightByEightBoardStayInsideTheirTiles) {
    auto model = Small().Model(GameMode::NORMAL);
    BoardViewModel& b = MakeBoard(*model, LetterSize::LARGE);
    Text& letter = *b.GetBoardTileViewModelByPos(0, 0)->Letter();
    const float w = static_cast<float>(b.GetTileWidth());
    // The tile's art is 0.9 of the cell: the widest capitals (their advance) keep a margin inside it.
    for (const char* widest : {"W", "M", "Q"}) {
        letter.SetText(widest);
        const Vec2 size = letter.GetPreferredSize();
        // With a tile of 122 units the limit is 97.6, inside the art's width of about 110.
        EXPECT_LE(size.x, 0.8f * w) << widest;
        EXPECT_LE(size.y, w) << widest;
    }
}

TEST_F(BoardViewTest, TheLiveSelectionLabelReadsOnEveryLineColour) {
    auto model = Small().Model(GameMode::NORMAL);
    BoardViewModel& b = MakeBoard(*model);
    auto node = Prefabs::Instantiate("ConnectingWordPrefab");
    Node& placed = engine->GetScene().Root().AddChild(std::move(node));
    auto& label = *placed.GetComponent<ConnectingWordViewModel>();
    label.Init(b);
    const auto luminance = [](Color c) {
        auto channel = [](float v) {
            // Undoes the sRGB curve, since the luminance weights below apply to linear light.
            return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
        };
        return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
    };
    for (int index = 0; index < 10; ++index) {
        // Called directly with a colour index, so every line colour is tried without finding ten
        // words first.
        label.OnUpdateSelectedLetters(std::string("CAT"), index);
        const float a = luminance(ConnectLineSpriteViewModel::GetConnectingLineColor(index));
        const float t = luminance(label.WordText()->color);
        // The WCAG contrast ratio, with the lighter colour on top so that dark text on a light
        // line and the reverse are judged alike. It runs from 1 for equal colours to 1.05 / 0.05 =
        // 21 for black on white; 4.5 is the standard's minimum for normal text.
        const float ratio = (std::max(a, t) + 0.05f) / (std::min(a, t) + 0.05f);
        EXPECT_GE(ratio, 4.5f) << "line colour " << index;
    }
}
