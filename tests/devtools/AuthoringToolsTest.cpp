// The authoring tools on their own screens: the layout editor over a sheet in the data folder (each level
// on the word-stack game view, a board saved into its line only, a line that is not a level named, the
// board not playable), the downloader's screen on the scripted network, and the binary's headless download
// of a range from a loopback server.
#include "tests/support/AppFixture.h"

#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "devtools/WordStackLayoutEditorViewModel.h"
#include "devtools/WordStackLevelDownloaderViewModel.h"
#include "foundation/KeyConstants.h"
#include "platform/FileSystem.h"
#include "platform/Services.h"
#include "tests/support/LocalHttpServer.h"
#include "wordstack/WSLevelSheet.h"
#include "wordstack/WSSolver.h"
#include "wordstack/views/WSLetterBoardViewModel.h"
#include "wordstack/views/WSLetterTileViewModel.h"
#include "wordstack/views/WordStackGameViewModel.h"

namespace fs = std::filesystem;

namespace {
const std::string SHEET_HEADER = "level_id\tword_list\tprefix_layout\ttheme";

// An unreadable fixture comes back as empty text, so it shows up as a failed expectation in the
// test that uses it.
std::string Fixture(const std::string& name) {
    return FileSystem::ReadText(std::string(GAME_SOURCE_DIR) + "/tests/wordstack/fixtures/" + name)
        .value_or("");
}

// The first five shipped levels, the third without its fixed layout.
std::vector<std::string> ShippedLines() {
    const auto text = FileSystem::ReadText(std::string(GAME_SOURCE_DIR) + "/content/WordStacks/Levels.tsv");
    std::vector<std::string> lines;
    // Reading starts after the first line break, which skips the header.
    std::size_t start = text->find('\n') + 1;
    for (int level = 1; level <= 5; ++level) {
        const std::size_t end = text->find('\n', start);
        std::string line = text->substr(start, end - start);
        if (level == 3) {
            // The inner find gives the first tab and the outer one the second, so a is the tab
            // just before the prefix_layout column.
            const std::size_t a = line.find('\t', line.find('\t') + 1);
            // Only the text between the second and third tabs goes. Both tabs stay, so the theme
            // is still the fourth column and the layout reads as empty.
            line.erase(a + 1, line.find('\t', a + 1) - a - 1);
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// Ends every line with a line break, the last one too, so a test can compare the whole saved file
// with the lines it expects.
std::string Sheet(const std::vector<std::string>& lines) {
    std::string text = SHEET_HEADER + "\n";
    for (const auto& l : lines)
        text += l + "\n";
    return text;
}
}  // namespace

class ToolScreenTest : public AppTest {
protected:
    // Replaces the fixture's game with a tool's screen on the same fake services.
    void OpenTool(const std::string& tool, const std::string& sheet = "") {
        // The old App is destroyed before the next is built, so two applications never share the
        // services.
        app.reset();
        auto options = FakeAppOptions();
        options.tool = tool;
        app = std::make_unique<App>(options);
        if (!sheet.empty()) {
            // Written after the App is constructed, because SheetPath() asks the running services
            // for the data folder, and before the first frame the tool's screen runs.
            const fs::path path = SheetPath();
            FileSystem::CreateDirectories(path.parent_path());
            ASSERT_TRUE(FileSystem::WriteText(path, sheet));
        }
        Frames(2);
    }
    fs::path SheetPath() { return Services::Get().Files().DataFolder() / "WordStackLevels/Levels.tsv"; }
    // The marker tells a file that is not there from an empty one when a comparison fails.
    std::string ReadSheet() { return FileSystem::ReadText(SheetPath()).value_or("<missing>"); }
    WordStackLayoutEditorViewModel& Editor() {
        return *Find("WordStackLayoutEditorPrefab")->GetComponent<WordStackLayoutEditorViewModel>();
    }
};

TEST_F(ToolScreenTest, TheEditorShowsEachLevelAndSavesTheBoardShownIntoItsLineOnly) {
    auto lines = ShippedLines();
    OpenTool("layout-editor", Sheet(lines));
    EXPECT_EQ(Find("HomeScreenPrefab"), nullptr) << "the tool's screen, not the game's";
    EXPECT_EQ(TextOf("LevelText"), "WS_001 - Pets");
    ASSERT_NE(Editor().GameView(), nullptr);

    Tap("NextButton");
    Tap("NextButton");
    Frames(2);
    // A copy, because the test still needs the words and title after it has moved the editor on.
    const WSLevelModel level = *Editor().Model().CurrentLevelParser()->LevelModel;
    EXPECT_EQ(level.Id, "WS_003");
    EXPECT_FALSE(level.HasPrefixLayout());
    WordStackGameViewModel& shown = *Editor().GameView();
    const WSLayoutDataModel board = shown.SaveCurrentLayout();
    ASSERT_FALSE(board.Rows.empty());

    // The board is only for looking: a press on a tile starts nothing and nothing is saved for the player.
    auto* tiles = shown.LetterBoard();
    ASSERT_NE(tiles, nullptr);
    Seconds(3);  // the board's entrance is over
    WSLetterTileViewModel* tile = tiles->GetWSLetterTileViewModelByPos(0, 0);
    ASSERT_NE(tile, nullptr);
    // The centre of the tile at (0, 0), where a press in a real game would start a selection.
    const Vec2 at = tile->GetNode().WorldCenter();
    scene().GetInput().PointerDown(0, at);
    Frames(2);
    EXPECT_EQ(shown.GetConnectWordTextUI()->GetText(), "") << "no selection starts";
    scene().GetInput().PointerUp(0, at);
    Frames(2);
    EXPECT_FALSE(Services::Get().Store().HasKey(KeyConstants::WORD_STACK_GAME_PLAY));

    Tap("SaveButton");
    EXPECT_EQ(TextOf("StatusText"), "Saved the board as the layout of line 3");
    lines[2] = fmt::format("3\t{}\t{}\t{}", WSLevelParser::WordListText(level.WordList), board.ToJsonText(),
                           level.Title);
    EXPECT_EQ(ReadSheet(), Sheet(lines));

    // Back to the level: its fixed layout now, the same board.
    Tap("LevelInput");
    Tap("DebugKey3");
    Tap("MoveButton");
    Frames(2);
    EXPECT_EQ(Editor().GameView()->SaveCurrentLayout().ToJsonText(), board.ToJsonText());
    EXPECT_FALSE(Shown("KeypadPanel")) << "the keypad goes once the field is done with";

    const auto rows = WSLevelSheet::Read(ReadSheet());
    ASSERT_EQ(rows.size(), 5u);
    // The saved layout must also be winnable when it is read without the editor.
    EXPECT_TRUE(WSSolver::Solve(rows[2].level).won);
    const fs::path out = Services::Get().Files().DataFolder() / "chapters";
    // The paths are quoted in case the data folder holds a space, and the tool's output is dropped
    // because only its exit code counts here.
    const std::string command =
        fmt::format("\"{}\" --sheet \"{}\" --out \"{}\" --verify --seeds 2 > /dev/null 2>&1",
                    WS_CHAPTER_TOOL_PATH, SheetPath().string(), out.string());
    EXPECT_EQ(std::system(command.c_str()), 0) << "the chapter tool accepts the sheet";
}

TEST_F(ToolScreenTest, ALineThatIsNotALevelIsNamedAndNothingCanBeSavedOverIt) {
    const std::string text = SHEET_HEADER + "\n1\t[\"cat\",\"dog\",\"owl\"]\t\tPets\n2\t[]\t\tEmpty\n";
    OpenTool("layout-editor", text);
    Tap("NextButton");
    EXPECT_EQ(TextOf("StatusText"), "Levels.tsv line 2: word_list has no words");
    EXPECT_EQ(Editor().GameView(), nullptr) << "no board of another level stays on show";
    Tap("SaveButton");
    EXPECT_EQ(TextOf("StatusText"), "No level is shown: nothing saved");
    // One step past the last line is reported with the sheet's size, and the refused save before
    // it must have left the file as it was.
    Tap("NextButton");
    EXPECT_EQ(TextOf("StatusText"), "Levels.tsv line 3: there is no such line, the sheet has 2 levels");
    EXPECT_EQ(ReadSheet(), text);

    OpenTool("layout-editor", "id\twords\n1\t[\"cat\"]\t\tPets\n");
    EXPECT_NE(TextOf("StatusText").find("line 0: the header"), std::string::npos) << TextOf("StatusText");
}

// The 40-letter word finds no room, so the board stands with the other words only. Saving is
// refused because a board that lacks a listed word cannot be won.
TEST_F(ToolScreenTest, ABoardBuiltWithoutAWordItCouldNotHoldIsShownButNeverSaved) {
    const std::string text =
        SHEET_HEADER + "\n1\t[\"cat\",\"dog\",\"" + std::string(40, 'q') + "\"]\t\tPets\n";
    OpenTool("layout-editor", text);
    ASSERT_NE(Editor().GameView(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "Init WSLetterBoardManager failed"));
    Tap("SaveButton");
    EXPECT_NE(TextOf("StatusText").find("Levels.tsv line 1: the board cannot be won"), std::string::npos)
        << TextOf("StatusText");
    EXPECT_EQ(ReadSheet(), text);
}

TEST_F(ToolScreenTest, TheDownloaderScreenFetchesTheRangeTypedAndListsEachLevel) {
    setenv("WORDGAME_WS_LEVEL_URL", "http://answers.test/level-", 1);
    unsetenv("WORDGAME_SECOND_SITE_URL");
    OpenTool("downloader");
    // The address is gone from the environment before the download starts, so the requests below
    // prove that the screen took it while it opened.
    unsetenv("WORDGAME_WS_LEVEL_URL");
    // The cast holds because OpenTool() starts the App on the fake services, whose HTTP client is
    // the scripted one.
    auto& http = static_cast<ScriptedHttpClient&>(Services::Get().Http());
    HttpResponse page;
    page.status = 200;
    // The page of another level answers for level 1, so the number in the saved line has to come
    // from the range and not from the page.
    page.body = Fixture("wordstack_level_12.html");
    http.SetResponse("http://answers.test/level-1", page);
    HttpResponse missing;
    missing.status = 404;
    http.SetResponse("http://answers.test/level-2", missing);
    EXPECT_EQ(TextOf("SecondSiteText"), "Site 2: not set (WORDGAME_SECOND_SITE_URL)");

    // The first digit goes in without a tap on a field, as the start of the range has the keypad
    // when the screen opens.
    Tap("DebugKey1");
    Tap("ToInput");
    Tap("DebugKey3");
    Tap("FirstSiteButton");
    Frames(5);
    EXPECT_EQ(TextOf("ProgressText"), "Levels 1 to 3: 1 saved, 2 failed");
    // Level 3 has no scripted answer, which the client reports as a failed connection. A failure
    // does not end the run: level 3 is still asked for after the 404 of level 2.
    EXPECT_EQ(TextOf("ResultsText"),
              "Level 1: saved\nLevel 2: HTTP status 404\nLevel 3: Couldn't connect to server");
    EXPECT_EQ(http.RequestedUrls(),
              (std::vector<std::string>{"http://answers.test/level-1", "http://answers.test/level-2",
                                        "http://answers.test/level-3"}));
    EXPECT_NE(ReadSheet().find("\n1\t[\"cod\",\"salt\",\"batter\",\"vinegar\"]\t\tFish & Chips\n"),
              std::string::npos);

    Tap("SecondSiteButton");
    EXPECT_EQ(TextOf("ProgressText"), "That site has no address: set it and start again");
}

TEST(DownloadCommand, TheBinaryFetchesARangeHeadlessAndSaysHowItWent) {
    const std::string good = Fixture("wordstack_level_12.html");  // outlives the server that serves it
    LocalHttpServer site;
    // The number captured from the path picks the answer: 404 for level 2 and the same good page
    // for the others.
    site.server().Get(R"(/level-(\d+))", [&](const httplib::Request& req, httplib::Response& res) {
        if (req.matches[1] == "2")
            res.status = 404;
        else
            res.set_content(good, "text/html");
    });
    site.Start();
    // mkdtemp writes the final name over the X characters, so the pattern has to be a writable
    // string.
    std::string pattern = (fs::temp_directory_path() / "wordgame-download-XXXXXX").string();
    const fs::path folder = mkdtemp(pattern.data());
    // Runs the binary through the shell with env set for that one command. Each run overwrites
    // out.txt, so the output has to be read before the next call.
    auto run = [&](const std::string& env, const std::string& args) {
        const std::string command = env + " " + GAME_WORDGAME_PATH + " --tool downloader --data-dir " +
                                    (folder / "data").string() + " " + args + " > " +
                                    (folder / "out.txt").string() + " 2>&1";
        const int status = std::system(command.c_str());
        // system() returns a wait status, not the exit code. A process ended by a signal has no
        // code and gives -1, which matches none of the expected values.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    const std::string address = "WORDGAME_WS_LEVEL_URL=" + site.Url("/level-");
    EXPECT_EQ(run(address, "--from 1 --to 3"), 1) << "a level failed";
    const std::string output = FileSystem::ReadText(folder / "out.txt").value_or("");
    EXPECT_NE(output.find("Levels 1 to 3 from the first site: 2 saved, 1 failed"), std::string::npos)
        << output;
    EXPECT_NE(output.find("level 2: HTTP status 404"), std::string::npos) << output;
    const auto rows =
        WSLevelSheet::Read(FileSystem::ReadText(folder / "data/WordStackLevels/Levels.tsv").value_or(""));
    // The levels that worked are kept although the run exits with 1. The second row still carries
    // number 3, not its place in the list.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].line, 3);

    EXPECT_EQ(run(address, "--from 1 --to 1"), 0);
    // Exit code 2 is for a run that cannot start, here a range below level 1 and then an empty
    // address, as opposed to 1 for levels that failed.
    EXPECT_EQ(run(address, "--from 0 --to 3"), 2);
    EXPECT_EQ(run("WORDGAME_WS_LEVEL_URL=", "--from 1 --to 3"), 2) << "no default site";
    fs::remove_all(folder);
}
