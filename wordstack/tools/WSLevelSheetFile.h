// The level sheet as a file the authoring tools rewrite: its lines kept as written, one replaced or added
// at a time, and the whole file written back atomically. It never writes over a file that is not a level
// sheet or that changed after it was read, and never writes fewer lines than it read.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class WSLevelSheetFile final {
public:
    // The highest level a sheet holds: every level below a line gets a row, so a sheet is never padded
    // without bound.
    static constexpr int MAX_LEVEL = 100000;

    // Reads `path`; a missing file is an empty sheet (the header only). Nothing (with `error` set) when the
    // file cannot be read or its first line is not the sheet header.
    static std::optional<WSLevelSheetFile> Load(const std::filesystem::path& path, std::string* error);

    const std::filesystem::path& Path() const { return _path; }
    // Levels the sheet has lines for (line n holds level n; the header is line 0).
    int LevelCount() const { return static_cast<int>(_lines.size()); }
    // The line of level `level` as written, or nothing past the end.
    std::optional<std::string_view> Line(int level) const;

    // Replaces the line of `level`, or adds it after the last line; levels in between get the row of a
    // level without record ("<n>\t\t\t") so that line n still holds level n. `row` must be one line.
    // False (nothing changed) for a level outside 1 to MAX_LEVEL.
    bool SetLine(int level, std::string row);
    // Header, the lines in order, and a closing line break.
    std::string Text() const;
    // Writes Text() through a temporary file and a rename; false (with `error`) when the file on disk is no
    // longer what was read, or the write fails.
    bool Save(std::string* error) const;

private:
    explicit WSLevelSheetFile(std::filesystem::path path) : _path(std::move(path)) {}
    // The sheet's lines after the header, without line breaks; trailing blank lines are dropped.
    static std::vector<std::string> SplitLines(std::string_view text);

    std::filesystem::path _path;
    std::vector<std::string> _lines;
    std::optional<std::string> _loadedText;  // the file as read; none when there was no file
};
