// The layout editor's model: walks the level sheet line by line (line n holds level n), keeps the parser of
// the level on show, and writes a board back into that level's line as its fixed layout. A line that cannot
// be read is a clear error naming it; the sheet is only ever rewritten whole, atomically, never with fewer
// lines than it holds, and never with a line the sheet reader would refuse.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "wordstack/WSLayoutDataModel.h"
#include "wordstack/WSLevelParser.h"
#include "wordstack/WSLevelSheet.h"

class WordStackLayoutEditorModel final {
public:
    static constexpr std::string_view TSV_HEADER = WSLevelSheet::TSV_HEADER;
    static constexpr std::string_view SHEET = "WordStackLevels/Levels.tsv";

    // The sheet the editor works on: `dataFolder` joined with "WordStackLevels/Levels.tsv".
    explicit WordStackLayoutEditorModel(const std::filesystem::path& dataFolder);

    // Reads the sheet and makes line `level` the current level. False, with Error() naming the line, when
    // the sheet cannot be read, the line is past the end or cannot be read as a level; there is then no
    // current level, so a save cannot write one level's board into another's line.
    bool LoadLevel(int level);
    bool OnClickNextButton() { return LoadLevel(_levelToLoad + 1); }
    // The typed level number (a text that is not a number counts as 0).
    bool OnClickMoveButton(std::string_view text);
    // Stores `layout` as the current level's fixed layout and rewrites the sheet. False (with Error())
    // without a current level, when the board does not hold every word and win with the solver, or when the
    // sheet changed under the editor or cannot be written.
    bool Save(const WSLayoutDataModel& layout);

    int LevelToLoad() const { return _levelToLoad; }
    // The parser of the level on show; null before the first load and after a failed one.
    const WSLevelParser* CurrentLevelParser() const { return currentLevelParser.get(); }
    // "<Id> - <Title>" of the level on show; empty without one.
    std::string LevelText() const;
    // Why the last load or save failed; empty after a success.
    const std::string& Error() const { return _error; }
    const std::filesystem::path& CsvFilePath() const { return csvFilePath; }

private:
    bool Fail(std::string message);

    std::filesystem::path csvFilePath;
    int _levelToLoad = 1;
    std::unique_ptr<WordStackLevelParser> currentLevelParser;
    std::string _loadedLine;  // the line as it was read, to notice a sheet changed under the editor
    std::string _error;
};
