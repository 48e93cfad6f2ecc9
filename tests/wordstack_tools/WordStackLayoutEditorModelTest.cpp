// The layout editor's sheet work: loading a line as a level, writing a board back into that line only, the
// errors that name their line, and a written layout that the chapter tool accepts and the solver wins.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/FakePlatform.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "wordstack/WSSolver.h"
#include "wordstack/WordStackGameManager.h"
#include "wordstack/tools/WSLevelSheetFile.h"
#include "wordstack/tools/WordStackLayoutEditorModel.h"

namespace {
const std::string HEADER = "level_id\tword_list\tprefix_layout\ttheme";

// The first `count` shipped levels, with the fixed layout of level `withoutLayout` taken out.
std::vector<std::string> ShippedLines(int count, int withoutLayout) {
    const auto text = FileSystem::ReadText(std::string(GAME_SOURCE_DIR) + "/content/WordStacks/Levels.tsv");
    EXPECT_TRUE(text);
    std::vector<std::string> lines;
    // Starts behind the header's line break, so the first line cut out is level 1.
    std::size_t start = text->find('\n') + 1;
    for (int level = 1; level <= count; ++level) {
        const std::size_t end = text->find('\n', start);
        std::string line = text->substr(start, end - start);
        if (level == withoutLayout) {
            // a is the second tab and b the third. Only the text between them goes and both tabs
            // stay, so the row keeps four columns: in "7\tW\tL\tT" a is 3 and b is 5, and erase(4,
            // 1) leaves "7\tW\t\tT".
            const std::size_t a = line.find('\t', line.find('\t') + 1);
            const std::size_t b = line.find('\t', a + 1);
            line.erase(a + 1, b - a - 1);
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// Ends every line with a line break, the last one too. The same helper builds the sheet written
// and the sheet expected, so a test compares them byte for byte.
std::string Join(const std::vector<std::string>& lines) {
    std::string text = HEADER + "\n";
    for (const auto& l : lines)
        text += l + "\n";
    return text;
}

struct EditorTest : ::testing::Test {
    std::filesystem::path SheetPath() const {
        return platform.files.DataFolder() / "WordStackLevels/Levels.tsv";
    }
    void WriteSheet(const std::string& text) {
        FileSystem::CreateDirectories(SheetPath().parent_path());
        // A fatal assertion leaves only this helper, not the test that called it.
        ASSERT_TRUE(FileSystem::WriteText(SheetPath(), text));
    }
    // A sheet that is not there reads as a text no test expects, so the comparison fails with a
    // readable message.
    std::string ReadSheet() const { return FileSystem::ReadText(SheetPath()).value_or("<missing>"); }

    FakePlatform platform;
};
}  // namespace

TEST_F(EditorTest, SavingALevelRewritesItsLineOnlyAndTheBoardComesBackTheSame) {
    // Level 7 is followed by one more line, so the test sees rows kept on both sides of the one it
    // saves.
    auto lines = ShippedLines(8, 7);
    WriteSheet(Join(lines));
    WordStackLayoutEditorModel editor(platform.files.DataFolder());
    ASSERT_TRUE(editor.LoadLevel(7)) << editor.Error();
    // A copy, so the board and the expected row below are built from the level as it was loaded,
    // whatever the editor holds after Save.
    const WSLevelModel level = *editor.CurrentLevelParser()->LevelModel;
    EXPECT_EQ(editor.LevelText(), level.Id + " - " + level.Title);
    ASSERT_FALSE(level.HasPrefixLayout());

    WordStackGameManager shown(level, nullptr, nullptr,
                               nullptr);  // the board the editor's game view generates
    const WSLayoutDataModel board = shown.SaveCurrentLayout();
    ASSERT_TRUE(editor.Save(board)) << editor.Error();

    // Index 6 is level 7, as the vector has no header. Only the third column differs from the line
    // loaded: the layout's JSON now stands where it was empty.
    lines[6] = fmt::format("7\t{}\t{}\t{}", WSLevelParser::WordListText(level.WordList), board.ToJsonText(),
                           level.Title);
    EXPECT_EQ(ReadSheet(), Join(lines)) << "header, the other seven lines and their order as they were";

    // Loads from the file again, so the layout compared below has been through its written form.
    ASSERT_TRUE(editor.LoadLevel(7));
    const WSLevelModel saved = *editor.CurrentLevelParser()->LevelModel;
    ASSERT_TRUE(saved.HasPrefixLayout());
    WordStackGameManager again(saved, nullptr, nullptr, nullptr);
    EXPECT_EQ(again.SaveCurrentLayout().ToJsonText(), board.ToJsonText())
        << "the next load shows the same board";

    EXPECT_TRUE(WSSolver::Solve(saved).won);
    const auto out = platform.files.DataFolder() / "chapters";
    // The tool runs as a process of its own and reads the saved sheet from disk. The quotes keep
    // paths with spaces in one argument.
    const std::string command = fmt::format("\"{}\" --sheet \"{}\" --out \"{}\" --verify --seeds 2",
                                            WS_CHAPTER_TOOL_PATH, SheetPath().string(), out.string());
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_TRUE(FileSystem::Exists(out / "ws_chapter_1"));
}

TEST_F(EditorTest, ABoardThatDoesNotHoldEveryWordIsNeverSaved) {
    // Line 2 has a word no board can hold: the board is built of the other words.
    const std::string tooLong(40, 'q');
    const std::string sheet = HEADER + "\n1\t[\"cod\",\"salt\",\"batter\"]\t\tFish\n2\t[\"cod\",\"salt\",\"" +
                              tooLong + "\"]\t\tFish\n";
    WriteSheet(sheet);
    WordStackLayoutEditorModel editor(platform.files.DataFolder());
    ASSERT_TRUE(editor.LoadLevel(2)) << editor.Error();
    const WSLevelModel level = *editor.CurrentLevelParser()->LevelModel;
    WordStackGameManager shown(level, nullptr, nullptr, nullptr);
    const WSLayoutDataModel board = shown.SaveCurrentLayout();
    // An empty board would be refused for another reason, so the test first makes sure that some
    // words were placed.
    ASSERT_FALSE(board.Rows.empty()) << "the other words are on the board";
    EXPECT_FALSE(editor.Save(board));
    EXPECT_NE(editor.Error().find("Levels.tsv line 2: the board cannot be won"), std::string::npos)
        << editor.Error();
    // The whole file is compared, so a refused save may not even rewrite the sheet in another
    // form.
    EXPECT_EQ(ReadSheet(), sheet);
    EXPECT_FALSE(editor.CurrentLevelParser()->LevelModel->HasPrefixLayout())
        << "the level shown is unchanged";

    // A board missing a word's letters is refused the same way; the whole board of line 1 is taken.
    ASSERT_TRUE(editor.LoadLevel(1));
    const WSLevelModel good = *editor.CurrentLevelParser()->LevelModel;
    // Built from level 1, while partial still comes from level 2's game. Both are offered to the
    // same loaded level, and only the one with batter's letters is accepted.
    WordStackGameManager full(good, nullptr, nullptr, nullptr);
    WSLayoutDataModel partial = shown.SaveCurrentLayout();  // cod and salt only: no batter
    EXPECT_FALSE(editor.Save(partial));
    EXPECT_EQ(ReadSheet(), sheet);
    EXPECT_TRUE(editor.Save(full.SaveCurrentLayout())) << editor.Error();
}

TEST_F(EditorTest, LinesThatAreNotLevelsAreErrorsNamingTheLineAndNothingIsWritten) {
    // Each bad row breaks a different rule: an empty word array, empty columns, a column too few,
    // and a layout whose Rows is a number.
    const std::string text = HEADER + "\n" +
                             "1\t[\"cat\",\"dog\",\"owl\"]\t\tPets\n"
                             "2\t[]\t\tNo words\n"
                             "3\t\t\t\n"
                             "4\t[\"cat\"]\tPets\n"
                             "5\t[\"cat\"]\t{\"Rows\":7}\tBroken\n";
    WriteSheet(text);
    const std::vector<std::pair<int, std::string>> cases = {
        {2, "Levels.tsv line 2: word_list has no words"},
        {3, "Levels.tsv line 3: word_list is empty"},
        {4, "Levels.tsv line 4: row has 3 columns"},
        {5, "Levels.tsv line 5: prefix_layout is not a layout"},
        {6, "Levels.tsv line 6: there is no such line, the sheet has 5 levels"},
        {0, "there is no level 0"},
    };
    WordStackLayoutEditorModel editor(platform.files.DataFolder());
    // A valid board made from a row that is in no file, so the refusals below cannot be blamed on
    // a failed load of this board's level.
    const WSLayoutDataModel board =
        WordStackGameManager(*WordStackLevelParser(1, "1\t[\"cat\"]\t\tx", true).LevelModel, nullptr, nullptr,
                             nullptr)
            .SaveCurrentLayout();
    for (const auto& [level, message] : cases) {
        // Each case starts from a level that did load. The checks after the bad load then prove
        // that the old parser and its label were dropped, not that they were never set.
        ASSERT_TRUE(editor.LoadLevel(1));
        LogCapture log;
        EXPECT_FALSE(editor.LoadLevel(level)) << level;
        EXPECT_NE(editor.Error().find(message), std::string::npos) << editor.Error();
        EXPECT_TRUE(log.Contains(LogLevel::ERROR, message)) << level;
        EXPECT_EQ(editor.CurrentLevelParser(), nullptr) << level;
        EXPECT_EQ(editor.LevelText(), "") << level;
        EXPECT_FALSE(editor.Save(board)) << "level 1's board must not land in line " << level;
    }
    EXPECT_EQ(ReadSheet(), text);

    WriteSheet("id\twords\n1\t[\"cat\"]\t\tPets\n");
    EXPECT_FALSE(editor.LoadLevel(1));
    EXPECT_NE(editor.Error().find("line 0: the header"), std::string::npos) << editor.Error();
}

TEST_F(EditorTest, ASheetChangedUnderTheEditorIsNotOverwritten) {
    const std::string one = "1\t[\"cat\",\"dog\",\"owl\"]\t\tPets";
    WriteSheet(HEADER + "\n" + one + "\n");
    WordStackLayoutEditorModel editor(platform.files.DataFolder());
    ASSERT_TRUE(editor.LoadLevel(1));
    const WSLevelModel level = *editor.CurrentLevelParser()->LevelModel;
    // The board is taken before the file changes, as it would be with an editor left open.
    const auto board = WordStackGameManager(level, nullptr, nullptr, nullptr).SaveCurrentLayout();

    // A level added meanwhile (the downloader) is kept.
    const std::string two = "2\t[\"cow\",\"pig\",\"hen\"]\t\tFarm";
    WriteSheet(HEADER + "\n" + one + "\n" + two + "\n");
    ASSERT_TRUE(editor.Save(board)) << editor.Error();
    // The line breaks on both sides make this match the complete row, not a part of a longer one.
    EXPECT_NE(ReadSheet().find("\n" + two + "\n"), std::string::npos);

    // The level's own line edited meanwhile: saving would undo that edit.
    const std::string edited = HEADER + "\n1\t[\"cat\",\"dog\"]\t\tPets\n" + two + "\n";
    // Level 1 has lost "owl" here, so its row matches neither the one loaded nor the one just
    // saved, and the board in hand belongs to the older words.
    WriteSheet(edited);
    EXPECT_FALSE(editor.Save(board));
    EXPECT_NE(editor.Error().find("line 1: changed since it was loaded"), std::string::npos)
        << editor.Error();
    EXPECT_EQ(ReadSheet(), edited);
}

TEST_F(EditorTest, TheSheetFileIsOnlyWrittenOverWhatItRead) {
    WriteSheet(HEADER + "\n1\t[\"cat\"]\t\tPets\n");
    std::string error;
    auto sheet = WSLevelSheetFile::Load(SheetPath(), &error);
    ASSERT_TRUE(sheet) << error;
    // Changes the sheet in memory only. The file stays as it was until Save.
    sheet->SetLine(1, "1\t[\"dog\"]\t\tPets");
    const std::string grown = HEADER + "\n1\t[\"cat\"]\t\tPets\n2\t[\"cow\"]\t\tFarm\n";
    WriteSheet(grown);
    EXPECT_FALSE(sheet->Save(&error));
    EXPECT_NE(error.find("changed since it was read (it now holds 2 levels)"), std::string::npos) << error;
    EXPECT_EQ(ReadSheet(), grown);

    sheet = WSLevelSheetFile::Load(SheetPath(), &error);
    sheet->SetLine(4, "4\t[\"ant\"]\t\tBugs");  // a gap gets the row of a level without record
    EXPECT_TRUE(sheet->Save(&error)) << error;
    EXPECT_EQ(ReadSheet(), grown + "3\t\t\t\n4\t[\"ant\"]\t\tBugs\n");
}
