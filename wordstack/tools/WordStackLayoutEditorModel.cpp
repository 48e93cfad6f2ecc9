// Loading a sheet line as the level on show and writing its board back as the fixed layout.
#include "wordstack/tools/WordStackLayoutEditorModel.h"

#include <fmt/format.h>

#include "platform/Log.h"
#include "wordstack/WSSolver.h"
#include "wordstack/tools/WSLevelSheetFile.h"
#include "wordstack/tools/WordStackLevelDownloader.h"

// Edits one sheet level at a time: LoadLevel parses a line and keeps both the parser and the raw
// text of that line, and Save turns a new board into a row for the same line. The kept text ties
// the two together, since Save reads the sheet again and goes on only while the line still equals
// it. A load must succeed before a save, as a failed one leaves no parser. Failures pass through
// Fail, which logs the message, keeps it for Error() and returns false.
WordStackLayoutEditorModel::WordStackLayoutEditorModel(const std::filesystem::path& dataFolder)
    : csvFilePath(dataFolder / SHEET) {}

bool WordStackLayoutEditorModel::Fail(std::string message) {
    _error = std::move(message);
    Log::Error("WordStackLayoutEditor: " + _error);
    return false;
}

std::string WordStackLayoutEditorModel::LevelText() const {
    if (!currentLevelParser || !currentLevelParser->LevelModel)
        return {};
    return currentLevelParser->LevelModel->Id + " - " + currentLevelParser->LevelModel->Title;
}

bool WordStackLayoutEditorModel::OnClickMoveButton(std::string_view text) {
    return LoadLevel(WordStackLevelDownloader::ReadNumber(text));
}

bool WordStackLayoutEditorModel::LoadLevel(int level) {
    // Set before anything can fail, so Next counts on from the number asked for: after a failed
    // load of 7 it tries 8.
    _levelToLoad = level;
    currentLevelParser.reset();
    _loadedLine.clear();
    _error.clear();
    const std::string name = csvFilePath.filename().string();
    std::string error;
    const auto sheet = WSLevelSheetFile::Load(csvFilePath, &error);
    if (!sheet)
        return Fail(error);
    const auto line = sheet->Line(level);
    if (!line) {
        if (level < 1)
            return Fail(fmt::format("{}: there is no level {}; levels start at 1", name, level));
        return Fail(fmt::format("{} line {}: there is no such line, the sheet has {} levels", name, level,
                                sheet->LevelCount()));
    }
    auto parser = std::make_unique<WordStackLevelParser>(level, *line, true);
    if (!parser->LevelModel)
        return Fail(fmt::format("{} line {}: {}", name, level, parser->Error()));
    currentLevelParser = std::move(parser);
    // The sheet is a local that goes at the end of this call, so the line is copied into a string
    // of its own.
    _loadedLine = std::string(*line);
    Log::Infof("WordStackLayoutEditor load level {}", LevelText());
    return true;
}

bool WordStackLayoutEditorModel::Save(const WSLayoutDataModel& layout) {
    _error.clear();
    if (!currentLevelParser || !currentLevelParser->LevelModel)
        return Fail("no level is loaded; nothing saved");
    const int level = currentLevelParser->Level();
    const std::string name = csvFilePath.filename().string();
    if (layout.Rows.empty() || layout.Width() < 1)
        return Fail(fmt::format("{} line {}: the board is empty; nothing saved", name, level));

    std::string error;
    auto sheet = WSLevelSheetFile::Load(csvFilePath, &error);
    if (!sheet)
        return Fail(error);
    const auto line = sheet->Line(level);
    // Just this line is compared. Edits made to other lines in the meantime do not stop the save,
    // and they are kept because the sheet was read afresh above.
    if (!line || *line != _loadedLine)
        return Fail(
            fmt::format("{} line {}: changed since it was loaded; load the level again", name, level));

    WSLevelModel& current = *currentLevelParser->LevelModel;
    // The new layout goes into the live model because the row and the solver are both made from
    // it. Every failure from here on must put `before` back, or the level on show would carry a
    // board that was not saved.
    const std::optional<WSLayoutDataModel> before = current.PrefixLayout;
    current.PrefixLayout = layout;
    const std::string row = currentLevelParser->ParseLevelToJsonString();
    // The row must read back as the same level with this layout before it replaces a good one.
    WordStackLevelParser check(level, row, true);
    if (!check.LevelModel || check.LevelModel->WordList != current.WordList ||
        !check.LevelModel->HasPrefixLayout()) {
        current.PrefixLayout = before;
        return Fail(fmt::format("{} line {}: the new row does not read back; nothing saved", name, level));
    }
    // The board must hold every word and be won as a player plays it: one built without a word it could not
    // take (a word too long for it) would put a level nobody can finish into the sheet.
    const WSSolveResult solved = WSSolver::Solve(current);
    if (!solved.won) {
        current.PrefixLayout = before;
        return Fail(fmt::format("{} line {}: the board cannot be won ({}); nothing saved", name, level,
                                solved.failure));
    }
    if (!sheet->SetLine(level, row)) {
        current.PrefixLayout = before;
        return Fail(fmt::format("{} line {}: past the sheet's last level; nothing saved", name, level));
    }
    if (!sheet->Save(&error)) {
        current.PrefixLayout = before;
        return Fail(error);
    }
    // The new row becomes the text to compare with. Without this, a second save of the same level
    // would find the line changed by the first and be refused.
    _loadedLine = row;
    Log::Infof("WordStackLayoutEditor saved the layout of {} to {}", current.Id, csvFilePath.string());
    return true;
}
