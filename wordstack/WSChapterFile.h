// The container of word-stack chapter files: named records in one text file.
//
// Format (UTF-8 text):
//   line 1:  "WSCHAPTERS 1"                     magic and format version
//   then, once per record:
//   a line:  "<name>\t<n>"                      record name (no tab or newline) and payload size in bytes
//   n bytes: the record's JSON text             a WSChapterDataModel, one level per line
//   a line break
// A file holds one record or more; the game looks a record up by name (ws_chapter_N).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "wordstack/WSChapterDataModel.h"

class WSChapterFile final {
public:
    static constexpr std::string_view MAGIC = "WSCHAPTERS 1";

    // Reads a container; nothing (and an error line naming `source`) when it is not a well-formed one.
    static std::optional<WSChapterFile> Parse(std::string_view text, std::string_view source);

    void Add(const std::string& name, const WSChapterDataModel& chapter);
    std::string Write() const;

    bool Has(const std::string& name) const { return _records.contains(name); }
    // The named record; nothing (and an error line) when it is missing or does not parse.
    std::optional<WSChapterDataModel> Load(const std::string& name) const;

    // The JSON text of a chapter as written into a container (stable, one level per line).
    static std::string ChapterText(const WSChapterDataModel& chapter);

private:
    std::map<std::string, std::string> _records;  // name -> JSON text
    std::string _source;
};
