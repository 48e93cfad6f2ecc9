// Reading and writing the chapter container.
#include "wordstack/WSChapterFile.h"

#include <charconv>

#include "platform/Log.h"

namespace {
// Returns the line at `pos` without its line break and moves `pos` past it, or to text.size() when
// no break follows, so a caller can loop on `pos < text.size()`. One trailing carriage return is
// dropped, so lines with CRLF breaks match as well.
std::string_view NextLine(std::string_view text, std::size_t& pos) {
    const std::size_t end = text.find('\n', pos);
    const std::size_t stop = end == std::string_view::npos ? text.size() : end;
    std::string_view line = text.substr(pos, stop - pos);
    pos = end == std::string_view::npos ? text.size() : end + 1;
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}
}  // namespace

std::optional<WSChapterFile> WSChapterFile::Parse(std::string_view text, std::string_view source) {
    WSChapterFile file;
    file._source = std::string(source);
    std::size_t pos = 0;
    if (NextLine(text, pos) != MAGIC) {
        Log::Errorf("Chapter file {} is not a chapter container", source);
        return std::nullopt;
    }
    while (pos < text.size()) {
        const std::string_view header = NextLine(text, pos);
        if (header.empty())
            continue;
        const std::size_t tab = header.find('\t');
        std::size_t size = 0;
        const std::string_view sizeText = tab == std::string_view::npos ? "" : header.substr(tab + 1);
        const auto [end, ec] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
        // from_chars must use up the whole field, so "12x" fails although 12 was read; a missing
        // tab leaves the field empty and fails too. Comparing the size with the bytes left,
        // instead of adding it to `pos`, cannot overflow.
        if (tab == 0 || tab == std::string_view::npos || ec != std::errc() ||
            end != sizeText.data() + sizeText.size() || size > text.size() - pos) {
            Log::Errorf("Chapter file {} has a broken record header", source);
            return std::nullopt;
        }
        // The payload is cut by its byte count, so line breaks within the JSON do not end it; a
        // repeated name replaces the earlier record.
        file._records[std::string(header.substr(0, tab))] = std::string(text.substr(pos, size));
        pos += size;
        if (pos < text.size() && text[pos] == '\n')
            ++pos;
    }
    return file;
}

void WSChapterFile::Add(const std::string& name, const WSChapterDataModel& chapter) {
    _records[name] = ChapterText(chapter);
}

std::string WSChapterFile::Write() const {
    std::string out(MAGIC);
    out += '\n';
    for (const auto& [name, json] : _records) {
        out += name + '\t' + std::to_string(json.size()) + '\n';
        out += json;
        out += '\n';
    }
    return out;
}

std::optional<WSChapterDataModel> WSChapterFile::Load(const std::string& name) const {
    auto it = _records.find(name);
    if (it == _records.end()) {
        Log::Errorf("Chapter file {} has no record {}", _source, name);
        return std::nullopt;
    }
    // Parse checks the framing alone, so bad JSON shows up here, as an exception, and costs just
    // this record.
    try {
        WSChapterDataModel chapter;
        chapter.FromJson(JsonRead::ParseObject(it->second));
        return chapter;
    } catch (const std::exception& e) {
        Log::Errorf("Chapter record {} of {} does not parse: {}", name, _source, e.what());
        return std::nullopt;
    }
}

std::string WSChapterFile::ChapterText(const WSChapterDataModel& chapter) {
    std::string out = "{\"Chapter\":" + std::to_string(chapter.Chapter) + ",\"LevelModels\":[";
    for (std::size_t i = 0; i < chapter.LevelModels.size(); ++i) {
        out += i == 0 ? "\n" : ",\n";
        // An indent of -1 keeps each level on one line; `replace` puts a substitute character for
        // invalid UTF-8, where the default would throw.
        out += chapter.LevelModels[i].ToJson().dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    out += "\n]}";
    return out;
}
