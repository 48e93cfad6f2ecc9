// Sheet-row and answer-page parsing, duplicate removal and sheet-row writing.
#include "wordstack/WSLevelParser.h"

#include <fmt/format.h>
#include <algorithm>
#include <charconv>
#include <unordered_set>

#include "foundation/Json.h"
#include "platform/Log.h"
#include "wordstack/HtmlText.h"
#include "wordstack/WSLetterBoardManager.h"

namespace {
// Turns one sheet row or one answer page into a level record, or into an error text with no
// record. The derived constructors call Init, which picks ParseRSV or the site's own Parse; these
// cut the input at tabs or page markers, check the pieces and fill LevelModel. Page words are
// filtered to plain letters and capped in number and length on the way, while a row is checked as
// a finished record by WSLetterBoardManager::CheckLevel. ParseLevelToJsonString goes the other way
// and writes the record as a row.
std::vector<std::string_view> SplitTabs(std::string_view row) {
    std::vector<std::string_view> columns;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = row.find('\t', start);
        if (tab == std::string_view::npos) {
            columns.push_back(row.substr(start));
            return columns;
        }
        columns.push_back(row.substr(start, tab - start));
        start = tab + 1;
    }
}

// Changes A to Z only, whatever the locale; other bytes pass through, so PlainLetters still sees
// and refuses them.
std::string ToLowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// A page is whole when its closing html tag follows everything that was read from it.
bool EndsAfter(std::string_view page, std::size_t pos) {
    const std::size_t lower = page.rfind("</html>");
    const std::size_t upper = page.rfind("</HTML>");
    // npos is the largest size_t, so a plain std::max would let one missing spelling hide the
    // other that was found. With both present the later one counts.
    const std::size_t end = lower == std::string_view::npos   ? upper
                            : upper == std::string_view::npos ? lower
                                                              : std::max(lower, upper);
    return end != std::string_view::npos && end >= pos;
}

// A tile holds one byte: a word with anything but the letters a to z (either case when `anyCase`) cannot be
// laid on the board, so it is left out of the level with a log line.
bool PlainLetters(std::string_view word, int level, bool anyCase) {
    // An empty word passes this test, which is why the callers check for emptiness first.
    const bool plain = std::all_of(word.begin(), word.end(), [anyCase](char c) {
        return (c >= 'a' && c <= 'z') || (anyCase && c >= 'A' && c <= 'Z');
    });
    if (!plain)
        Log::Warningf("WSLevelParser== level: {} refused the word \"{}\": letters a to z only", level, word);
    return plain;
}

// A sheet column must not break the row it is written into.
std::string OneLine(std::string_view text) {
    std::string out(text);
    // Each separator becomes one space. Left in place, the tab of a title "A\tB" would make
    // ParseRSV read "A" as the theme and ignore "B" as a fifth column.
    std::replace_if(
        out.begin(), out.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return out;
}
}  // namespace

// Parse and IdPrefix are pure virtual here, so this has to run from a derived constructor's body;
// during the base constructor the overrides are not yet in place.
void WSLevelParser::Init(std::string_view raw, bool isTSV) {
    if (isTSV)
        ParseRSV(_level, raw);
    else
        Parse(_level, raw);
}

// Drops the record along with setting the error, so a parser used again never shows the level of
// an earlier parse beside a new failure.
void WSLevelParser::Fail(std::string message) {
    _error = std::move(message);
    LevelModel.reset();
    Log::Errorf("WSLevelParser=ERROR= level: {} {}", _level, _error);
}

void WSLevelParser::ParseRSV(int level, std::string_view row) {
    _level = level;
    _error.clear();
    // A row cut from a CRLF text would otherwise carry the carriage return at the end of its
    // theme.
    if (!row.empty() && row.back() == '\r')
        row.remove_suffix(1);
    // Column 0, the level id, is not read: the number comes from the argument. Columns past the
    // fourth are ignored.
    const auto columns = SplitTabs(row);
    if (columns.size() < 4)
        return Fail(fmt::format("row has {} columns, needs 4", columns.size()));
    std::vector<std::string> words;
    try {
        const Json list = Json::parse(columns[1]);
        if (!list.is_array())
            return Fail("word_list is not a JSON array");
        for (const auto& w : list) {
            if (!w.is_string())
                return Fail("word_list holds something that is not a text");
            words.push_back(w.get<std::string>());
        }
    } catch (const std::exception&) {
        // An empty column also fails to parse as JSON and lands here, so it is told apart for a
        // clearer message.
        return Fail(columns[1].empty() ? "word_list is empty" : "word_list is not JSON");
    }
    if (words.empty())
        return Fail("word_list has no words");
    if (std::any_of(words.begin(), words.end(), [](const std::string& w) { return w.empty(); }))
        return Fail("word_list has an empty word");
    try {
        // The constructor parses columns[2] as the layout and throws when it is not one; an empty
        // column means no layout.
        LevelModel.emplace(level, std::string(columns[3]), std::move(words), IdPrefix(),
                           std::string(columns[2]));
    } catch (const std::exception& e) {
        return Fail(std::string("prefix_layout is not a layout: ") + e.what());
    }
    // The check needs the complete record, so it runs after LevelModel is filled, and Fail takes
    // the record out again.
    if (auto problem = WSLetterBoardManager::CheckLevel(*LevelModel))
        return Fail(*problem);
}

void WSLevelParser::FixDuplicateWords() {
    if (!LevelModel)
        return;
    // Keeps the first of equal words and their order. The parse methods do not call this, so a
    // caller that wants unique words must do so after parsing.
    auto list = CheckForDuplicated(LevelModel->WordList);
    if (list.size() < LevelModel->WordList.size())
        Log::Errorf("FixDuplicateWords found duplicate {} count {}", LevelModel->Id,
                    LevelModel->WordList.size() - list.size());
    LevelModel->WordList = std::move(list);
}

std::vector<std::string> WSLevelParser::CheckForDuplicated(const std::vector<std::string>& list) {
    std::vector<std::string> result;
    std::unordered_set<std::string> seen;
    // insert reports true only the first time a word is seen: cat, dog, cat gives cat, dog. The
    // comparison is exact, so Cat and cat both stay.
    for (const auto& word : list)
        if (seen.insert(word).second)
            result.push_back(word);
    return result;
}

std::string WSLevelParser::WordListText(const std::vector<std::string>& words) {
    std::string out = "[";
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0)
            out += ',';
        // Bytes that are not valid UTF-8 are written as the replacement character; the default
        // handler would throw.
        out += Json(words[i]).dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    return out + "]";
}

std::string WSLevelParser::ParseLevelToJsonString() const {
    if (!LevelModel)
        return fmt::format("{}\t\t\t", _level);
    // The level number comes from the id; an id of another site has none, so the parser's number is used.
    std::string number = LevelModel->Id;
    // WS_007 is reduced to 007 and read as 7. SS_007 stays whole, fails to read at its first
    // letter and falls back to _level.
    for (std::size_t at; (at = number.find(WSLevelModel::WORD_STACK_ID_PREFIX)) != std::string::npos;)
        number.erase(at, WSLevelModel::WORD_STACK_ID_PREFIX.size());
    int value = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    // The whole rest must be a number; from_chars alone would accept 12 from a text such as 12a.
    if (ec != std::errc() || end != number.data() + number.size())
        value = _level;
    const std::string layout = LevelModel->PrefixLayout ? LevelModel->PrefixLayout->ToJsonText() : "";
    return fmt::format("{}\t{}\t{}\t{}", value, WordListText(LevelModel->WordList), layout,
                       OneLine(LevelModel->Title));
}

WordStackLevelParser::WordStackLevelParser(int level, std::string_view raw, bool isTSV)
    : WSLevelParser(level) {
    Init(raw, isTSV);
}

void WordStackLevelParser::Parse(int level, std::string_view page) {
    static constexpr std::string_view TITLE_MARKER = "<h3>Hint: ";
    static constexpr std::string_view TITLE_END = "</h3>";
    static constexpr std::string_view WORD_MARKER = "class=\"btn btn-outline words\">";
    static constexpr std::string_view WORD_END = "</a>";
    _level = level;
    _error.clear();
    // Checked before any search, so an oversized page costs no scanning.
    if (page.size() > MAX_PAGE_SIZE)
        return Fail(fmt::format("page of {} bytes is too large", page.size()));
    const std::size_t titleAt = page.find(TITLE_MARKER);
    if (titleAt == std::string_view::npos)
        return Fail("page has no hint");
    const std::size_t titleStart = titleAt + TITLE_MARKER.size();
    const std::size_t titleEnd = page.find(TITLE_END, titleStart);
    if (titleEnd == std::string_view::npos)
        return Fail("page ends inside the hint");
    const std::string title = HtmlText::Decode(page.substr(titleStart, titleEnd - titleStart));

    std::vector<std::string> words;
    std::size_t pos = 0;
    // Each round looks for the next word from the closing tag of the one before. A page without
    // further markers ends the loop normally; a marker without its closing tag means the page was
    // cut off.
    for (std::size_t at; (at = page.find(WORD_MARKER, pos)) != std::string_view::npos;) {
        const std::size_t start = at + WORD_MARKER.size();
        const std::size_t end = page.find(WORD_END, start);
        if (end == std::string_view::npos)
            return Fail("page ends inside a word");
        const std::string word = ToLowerAscii(HtmlText::Trim(page.substr(start, end - start)));
        // An overlong word refuses the whole page, whereas one with other characters is merely
        // left out below.
        if (word.size() > MAX_WORD_SIZE)
            return Fail("page has a word that is too long");
        if (!word.empty() && PlainLetters(word, level, false))
            words.push_back(word);
        // Tested inside the loop, so the list never grows past MAX_WORDS + 1 entries however many
        // markers the page has.
        if (words.size() > MAX_WORDS)
            return Fail("page has too many words");
        pos = end;
    }
    if (words.empty())
        return Fail("page has no words");
    // pos is now at the closing tag of the last word, including words that were left out.
    if (!EndsAfter(page, pos))
        return Fail("page is truncated");
    // Taken before the list is moved into the record, for the log line.
    const std::size_t count = words.size();
    LevelModel.emplace(level, title, std::move(words), IdPrefix(), "");
    Log::Infof("WSLevelParser== level: {0} title: {1} wordCount: {2}", level, title, count);
}

SecondSiteLevelParser::SecondSiteLevelParser(int level, std::string_view raw, bool isTSV,
                                             std::string gameTitle)
    : WSLevelParser(level), _gameTitle(std::move(gameTitle)) {
    Init(raw, isTSV);
}

void SecondSiteLevelParser::Parse(int level, std::string_view page) {
    static constexpr std::string_view WORDS_MARKER = "<div class=\"soc_panel soc_panel_blue text-center\">";
    _level = level;
    _error.clear();
    if (page.size() > MAX_PAGE_SIZE)
        return Fail(fmt::format("page of {} bytes is too large", page.size()));
    // The page words its hint in one of two ways. Both markers contain the level number, so a page
    // for level 8 has no hint when level 7 is asked for.
    const std::string first = fmt::format("<b>{1} Level {0} Answers with hint: ", level, _gameTitle);
    const std::string second =
        fmt::format("<b>{1} Level {0} Answers. Hint for this level is: ", level, _gameTitle);
    std::size_t markerEnd = std::string_view::npos;
    if (const std::size_t at = page.find(first); at != std::string_view::npos)
        markerEnd = at + first.size();
    else if (const std::size_t at2 = page.find(second); at2 != std::string_view::npos)
        markerEnd = at2 + second.size();
    if (markerEnd == std::string_view::npos) {
        _error = "page has no hint";
        LevelModel.reset();
        Log::Errorf("WSLevelParser=ERROR= level: {0}", level);
        return;
    }
    const std::size_t titleEnd = page.find("</b>", markerEnd);
    if (titleEnd == std::string_view::npos)
        return Fail("page ends inside the hint");
    const std::string title = HtmlText::Decode(page.substr(markerEnd, titleEnd - markerEnd));

    // Searched from the start of the page, not from the hint, so the panel may stand before or
    // after it. That is why the truncation check at the end takes the later of the two positions.
    const std::size_t wordsAt = page.find(WORDS_MARKER);
    if (wordsAt == std::string_view::npos)
        return Fail("page has no word panel");
    const std::size_t start = wordsAt + WORDS_MARKER.size();
    const std::size_t end = page.find("</div>", start);
    if (end == std::string_view::npos)
        return Fail("page ends inside the word panel");
    std::vector<std::string> words;
    std::string_view list = page.substr(start, end - start);
    while (true) {
        const std::size_t comma = list.find(',');
        // Without a comma, substr(0, npos) takes all that is left, which is the last word.
        const std::string_view piece = HtmlText::Trim(list.substr(0, comma));
        if (piece.size() > MAX_WORD_SIZE)
            return Fail("page has a word that is too long");
        // Empty pieces are skipped, so "cat, dog,,sun" gives three words. Capital letters are
        // accepted and kept as they are.
        if (!piece.empty() && PlainLetters(piece, level, true))
            words.emplace_back(piece);
        if (words.size() > MAX_WORDS)
            return Fail("page has too many words");
        // Must come before remove_prefix: npos + 1 wraps to 0, and the same piece would be read
        // forever.
        if (comma == std::string_view::npos)
            break;
        list.remove_prefix(comma + 1);
    }
    if (words.empty())
        return Fail("page has no words");
    if (!EndsAfter(page, std::max(end, titleEnd)))
        return Fail("page is truncated");
    LevelModel.emplace(level, title, std::move(words), IdPrefix(), "");
}
