// Loading, editing and atomically writing the level sheet file.
#include "wordstack/tools/WSLevelSheetFile.h"

#include <fmt/format.h>

#include "platform/FileSystem.h"
#include "wordstack/WSLevelSheet.h"

namespace {
// Keeps a level sheet in memory as raw lines, lets one be replaced or appended, and writes the
// whole back only if the disk still holds what was loaded. Load stores the exact file text in
// _loadedText for that comparison and the lines after the header in _lines, where level n sits at
// index n - 1. SetLine preserves that numbering, and Save writes what Text rebuilds from the
// lines. Load and Save explain a failure through an error pointer that may be null.
bool IsBlank(std::string_view line) {
    return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

void SetError(std::string* error, std::string message) {
    if (error)
        *error = std::move(message);
}
}  // namespace

// Takes both line endings: "a\r\nb\n" gives a and b, with no empty line after the closing break.
// Blank lines in the middle stay, because a line's place is its level number. At the end, a row of
// bare tabs is dropped, while a padding row survives through its number.
std::vector<std::string> WSLevelSheetFile::SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
        start = end + 1;
    }
    while (!lines.empty() && IsBlank(lines.back()))
        lines.pop_back();
    return lines;
}

std::optional<WSLevelSheetFile> WSLevelSheetFile::Load(const std::filesystem::path& path,
                                                       std::string* error) {
    WSLevelSheetFile sheet(path);
    if (!FileSystem::Exists(path))
        return sheet;
    const auto text = FileSystem::ReadText(path);
    if (!text) {
        SetError(error, fmt::format("{} cannot be read", path.string()));
        return std::nullopt;
    }
    // Kept before the byte-order mark and carriage returns are stripped, because Save compares it
    // with the disk byte for byte.
    sheet._loadedText = *text;
    std::string_view body = *text;
    if (body.starts_with("\xEF\xBB\xBF"))
        body.remove_prefix(3);  // a byte-order mark left by a spreadsheet program
    auto lines = SplitLines(body);
    if (lines.empty())
        return sheet;  // an empty file is a sheet without levels
    if (lines.front() != WSLevelSheet::TSV_HEADER) {
        SetError(error,
                 fmt::format("{} line 0: the header is not \"level_id\\tword_list\\tprefix_layout\\ttheme\"",
                             path.string()));
        return std::nullopt;
    }
    lines.erase(lines.begin());
    sheet._lines = std::move(lines);
    return sheet;
}

std::optional<std::string_view> WSLevelSheetFile::Line(int level) const {
    if (level < 1 || level > LevelCount())
        return std::nullopt;
    return _lines[static_cast<std::size_t>(level - 1)];
}

bool WSLevelSheetFile::SetLine(int level, std::string row) {
    if (level < 1 || level > MAX_LEVEL)
        return false;
    // With two levels loaded, setting level 5 adds rows 3 and 4 here, and the new row is then
    // appended as the fifth.
    while (LevelCount() < level - 1)
        _lines.push_back(fmt::format("{}\t\t\t", LevelCount() + 1));
    if (level <= LevelCount())
        _lines[static_cast<std::size_t>(level - 1)] = std::move(row);
    else
        _lines.push_back(std::move(row));
    return true;
}

std::string WSLevelSheetFile::Text() const {
    std::string text(WSLevelSheet::TSV_HEADER);
    text += '\n';
    for (const auto& line : _lines) {
        text += line;
        text += '\n';
    }
    return text;
}

bool WSLevelSheetFile::Save(std::string* error) const {
    // Written only over the file as it was read: whatever changed it meanwhile (another tool, an editor)
    // would otherwise be lost.
    const bool exists = FileSystem::Exists(_path);
    // A _loadedText without a value means no file existed at Load, which is not the same as an
    // empty file.
    if (exists != _loadedText.has_value()) {
        SetError(error, fmt::format("{} was {} since it was read; not written", _path.string(),
                                    exists ? "created" : "removed"));
        return false;
    }
    if (exists) {
        const auto current = FileSystem::ReadText(_path);
        if (!current) {
            SetError(error, fmt::format("{} cannot be read back before writing", _path.string()));
            return false;
        }
        if (*current != *_loadedText) {
            const auto held = SplitLines(*current);
            // One line is the header; the empty case is split off because size() is unsigned and 0
            // - 1 would wrap.
            SetError(error, fmt::format("{} changed since it was read (it now holds {} levels); not written",
                                        _path.string(), held.empty() ? 0 : held.size() - 1));
            return false;
        }
    }
    // A bare file name has an empty parent path, so there is no directory to create.
    if (!_path.parent_path().empty() && !FileSystem::CreateDirectories(_path.parent_path())) {
        SetError(error, fmt::format("{} cannot be created", _path.parent_path().string()));
        return false;
    }
    if (!FileSystem::WriteText(_path, Text())) {
        SetError(error, fmt::format("{} cannot be written", _path.string()));
        return false;
    }
    return true;
}
