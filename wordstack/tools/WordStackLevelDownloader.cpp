// Fetching a range of answer pages, one at a time, and storing each parsed level in its site's sheet.
#include "wordstack/tools/WordStackLevelDownloader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>

#include "platform/Log.h"
#include "wordstack/HtmlText.h"
#include "wordstack/WSLetterBoardManager.h"
#include "wordstack/WSLevelParser.h"
#include "wordstack/tools/WSLevelSheetFile.h"

namespace {
// getenv gives null for an unset variable, and a std::string must not be built from null. An unset
// variable and one set to nothing therefore both read as empty.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // The search resumes after the inserted text, so a replacement that contains `from` is not
    // replaced again. `from` must not be empty: it would match at each position and the loop would
    // not end.
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

// The columns of a sheet line, split at tabs.
std::vector<std::string_view> Columns(std::string_view line) {
    // The columns are views into the line's own storage and must not outlive it. A line with n
    // tabs gives n + 1 columns, empty ones included: "5\t\t\t" gives "5" and three empty columns,
    // and an empty line gives one empty column.
    std::vector<std::string_view> columns;
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find('\t', start);
        columns.push_back(line.substr(start, tab == std::string_view::npos ? line.npos : tab - start));
        if (tab == std::string_view::npos)
            return columns;
        start = tab + 1;
    }
}

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates, nothing past U+10FFFF.
bool IsValidUtf8(std::string_view text) {
    // Each turn checks one character and moves `i` past it. For the bytes C3 A9 the lead gives 3,
    // the next byte makes it (3 << 6) | 0x29 = 0xE9, and `i` moves on by 2.
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // C0 and C1 are left out because as leads they could only begin overlong forms; the last
        // range below stops at F4 because a higher lead would pass U+10FFFF.
        if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            code = lead & 0x07;
        } else {
            return false;
        }
        // `i + extra` is the index of the character's last byte, so it has to lie inside the text
        // before the loop below reads up to it.
        if (i + static_cast<std::size_t>(extra) >= text.size())
            return false;  // cut short
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        // The smallest code that needs this many bytes. E0 80 AF decodes to 0x2F, which is under
        // 0x800 and so an overlong form. The upper limit is still needed after the lead check, as
        // an F4 lead can reach 0x13FFFF.
        const char32_t least = extra == 1 ? 0x80 : extra == 2 ? 0x800 : 0x10000;
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

const char* SiteName(LevelSite site) {
    return site == LevelSite::WORD_STACK ? "the first site" : "the second site";
}
}  // namespace

WordStackLevelDownloader::Settings WordStackLevelDownloader::Settings::FromEnvironment() {
    Settings s;
    s.WORD_STACK_DOWNLOAD_LEVEL_URL = Environment("WORDGAME_WS_LEVEL_URL");
    s.SECOND_SITE_DOWNLOAD_LEVEL_URL = Environment("WORDGAME_SECOND_SITE_URL");
    s.SECOND_SITE_GAME_TITLE = Environment("WORDGAME_SECOND_SITE_TITLE");
    return s;
}

int WordStackLevelDownloader::Summary::Saved() const {
    return static_cast<int>(std::count_if(levels.begin(), levels.end(), [](auto& l) { return l.saved; }));
}

// Counted from the results so far, not from the width of the range: with 4 results of a range of
// 10, 3 of them saved, this is 1.
int WordStackLevelDownloader::Summary::Failed() const {
    return static_cast<int>(levels.size()) - Saved();
}

std::string WordStackLevelDownloader::Summary::Describe() const {
    std::string line = fmt::format("Levels {} to {} from {}: {} saved, {} failed, sheet {}", from, to,
                                   SiteName(site), Saved(), Failed(), sheet.string());
    for (const auto& l : levels)
        if (!l.saved)
            line += fmt::format("\n  level {}: {}", l.level, l.error);
    return line;
}

// `_self` is a shared cell holding a pointer to this object. Requests keep a weak_ptr to the cell
// instead of `this`, so an answer can tell whether the downloader still exists.
WordStackLevelDownloader::WordStackLevelDownloader(IHttpClient& http, std::filesystem::path dataFolder,
                                                   Settings settings)
    : _http(http),
      _dataFolder(std::move(dataFolder)),
      _settings(std::move(settings)),
      _self(std::make_shared<WordStackLevelDownloader*>(this)) {
    // FromEnvironment leaves the title empty when its variable is unset; the second site's parser
    // then supplies the title. The addresses get no such fallback.
    if (_settings.SECOND_SITE_GAME_TITLE.empty())
        _settings.SECOND_SITE_GAME_TITLE = SecondSiteLevelParser::SECOND_SITE_GAME_TITLE;
}

// Clears the cell so that whatever still holds it sees null; once its last owner is gone, the
// weak_ptr in a request no longer locks either.
WordStackLevelDownloader::~WordStackLevelDownloader() {
    *_self = nullptr;
}

// from_chars skips no leading blanks, so the text is trimmed first. It must then be used up to its
// end: "12a" stops at the "a" and gives 0, as does a number too large for int. "-5" reads as -5,
// so callers must check the range themselves.
int WordStackLevelDownloader::ReadNumber(std::string_view text) {
    text = HtmlText::Trim(text);
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return 0;
    return value;
}

bool WordStackLevelDownloader::WordStackDownloadLevelInRange(std::string_view fromText,
                                                             std::string_view toText) {
    return DownloadTypedRange(LevelSite::WORD_STACK, fromText, toText);
}

bool WordStackLevelDownloader::SecondSiteDownloadLevelInRange(std::string_view fromText,
                                                              std::string_view toText) {
    return DownloadTypedRange(LevelSite::SECOND_SITE, fromText, toText);
}

bool WordStackLevelDownloader::DownloadTypedRange(LevelSite site, std::string_view fromText,
                                                  std::string_view toText) {
    const int from = ReadNumber(fromText);
    const int to = ReadNumber(toText);
    if (from <= 0 || to <= 0) {
        Log::Infof("Wrong input from {0} to {1}", from, to);
        return false;
    }
    return DownloadRange(site, from, to);
}

std::filesystem::path WordStackLevelDownloader::SheetPath(LevelSite site) const {
    return _dataFolder / (site == LevelSite::WORD_STACK ? WORD_STACK_SHEET : SECOND_SITE_SHEET);
}

std::optional<std::string> WordStackLevelDownloader::LevelUrl(LevelSite site, int level,
                                                              std::string* error) const {
    const bool first = site == LevelSite::WORD_STACK;
    const std::string& address =
        first ? _settings.WORD_STACK_DOWNLOAD_LEVEL_URL : _settings.SECOND_SITE_DOWNLOAD_LEVEL_URL;
    auto fail = [&](std::string message) -> std::optional<std::string> {
        if (error)
            *error = std::move(message);
        return std::nullopt;
    };
    if (address.empty())
        return fail(fmt::format("no address for {}: set {}", SiteName(site),
                                first ? "WORDGAME_WS_LEVEL_URL" : "WORDGAME_SECOND_SITE_URL"));
    if (!StartsWithNoCase(address, "http://") && !StartsWithNoCase(address, "https://"))
        return fail(fmt::format("the address \"{}\" is not http or https", address));
    // Nothing is put between address and number, so the address must end with whatever comes
    // before the number: one ending in "level-" gives "level-12" for level 12.
    if (first)
        return address + std::to_string(level);
    // Without the placeholder the same page would be fetched for each level of the range. The
    // doubled braces make fmt print a plain {0}.
    if (address.find("{0}") == std::string::npos)
        return fail(fmt::format("the address \"{}\" has no {{0}} for the level number", address));
    return ReplaceAll(address, "{0}", std::to_string(level));
}

HttpHeaders WordStackLevelDownloader::RequestHeaders(LevelSite site) {
    if (site == LevelSite::WORD_STACK)
        return {{"User-Agent", std::string(USER_AGENT)}};
    return {{"Accept", "*/*"}, {"Accept-Encoding", "gzip, deflate"}, {"User-Agent", std::string(USER_AGENT)}};
}

// All refusals come before `_running` is touched, so a refused call leaves a running range and the
// last summary as they were. True means that the range was taken up, not that its levels were
// saved. When no level gets as far as a request, OnRangeDone has already been raised by the time
// this returns.
bool WordStackLevelDownloader::DownloadRange(LevelSite site, int from, int to) {
    if (IsBusy()) {
        Log::Warning("WordStackLevelDownloader: a range is still being fetched");
        return false;
    }
    // Past the sheet's last level the counter would wrap and a sheet be padded without end.
    if (from <= 0 || to <= 0 || from > WSLevelSheetFile::MAX_LEVEL || to > WSLevelSheetFile::MAX_LEVEL) {
        Log::Infof("Wrong input from {0} to {1}", from, to);
        return false;
    }
    std::string error;
    if (!LevelUrl(site, from, &error)) {
        // An address that is set but unusable is still tried level by level, so each says why it failed.
        const std::string& address = site == LevelSite::WORD_STACK ? _settings.WORD_STACK_DOWNLOAD_LEVEL_URL
                                                                   : _settings.SECOND_SITE_DOWNLOAD_LEVEL_URL;
        if (address.empty()) {
            Log::Errorf("GetLevelFromSource ERROR: {}", error);
            return false;
        }
    }
    Summary summary;
    summary.site = site;
    summary.from = from;
    summary.to = to;
    summary.sheet = SheetPath(site);
    // Must be set before FetchNext, which does nothing without a running range. With from 5 and to
    // 3 its loop is skipped and the range ends at once with no results.
    _running = std::move(summary);
    _next = from;
    Log::Infof("WordStackLevelDownloader: levels {} to {} from {}", from, to, SiteName(site));
    FetchNext();
    return true;
}

// Sends at most one request per call and returns; OnPage calls it again after the answer, which
// keeps the pages one at a time. For levels 3 to 4, the first call sends 3, the answer leads to a
// call that sends 4, and the next call finds `_next` at 5 and closes the range.
void WordStackLevelDownloader::FetchNext() {
    // Levels that fail before any request (a bad address) finish here without waiting for the network.
    while (_running && _next <= _running->to) {
        // The counter moves on before the request goes out, so an answer delivered inside Get
        // already finds the following level here.
        const int level = _next++;
        std::string error;
        const auto url = LevelUrl(_running->site, level, &error);
        if (!url) {
            Log::Errorf("GetLevelFromSource ERROR: {}", error);
            Finish({level, false, error});
            continue;
        }
        std::weak_ptr<WordStackLevelDownloader*> self = _self;
        _http.Get(*url, RequestHeaders(_running->site), [self, level](const HttpResponse& response) {
            const auto alive = self.lock();
            if (!alive || !*alive)
                return;
            (*alive)->OnPage(level, response);
        });
        return;
    }
    if (_running) {
        // A moved-from optional still holds a value, so without the reset IsBusy() would stay true
        // and later ranges would be refused. Both steps come before the event, so its listeners
        // find the range ended and LastSummary() filled.
        _last = std::move(_running);
        _running.reset();
        Log::Info(_last->Describe());
        OnRangeDone(*_last);
    }
}

// Once past the first check, each way out calls Finish once and then FetchNext once. A path
// without FetchNext would leave the range running for good and block later ones; one without
// Finish would leave its level out of the summary.
void WordStackLevelDownloader::OnPage(int level, const HttpResponse& response) {
    if (!_running)
        return;
    if (!response.IsSuccess()) {
        Log::Errorf("GetLevelFromSource ERROR: {}", response.Describe());
        Finish({level, false, response.Describe()});
        FetchNext();
        return;
    }
    std::unique_ptr<WSLevelParser> parser;
    // The last flag is false for a fetched page; the layout editor passes true with a line of the
    // sheet.
    if (_running->site == LevelSite::WORD_STACK)
        parser = std::make_unique<WordStackLevelParser>(level, response.body, false);
    else
        parser = std::make_unique<SecondSiteLevelParser>(level, response.body, false,
                                                         _settings.SECOND_SITE_GAME_TITLE);
    if (!parser->LevelModel) {
        Finish({level, false, parser->Error().empty() ? "the page has no level" : parser->Error()});
        FetchNext();
        return;
    }
    // Runs before the check and the save, so the words that are checked are the ones that get
    // stored.
    parser->FixDuplicateWords();
    if (const auto why = WhyUnusable(*parser->LevelModel)) {
        Log::Errorf("GetLevelFromSource ERROR: level {}: {}", level, *why);
        Finish({level, false, *why});
        FetchNext();
        return;
    }
    // An empty text means the row was written, so this one value gives both the `saved` flag and
    // the reason.
    const std::string error = SaveToTSV(level, *parser->LevelModel, _running->sheet);
    Finish({level, error.empty(), error});
    FetchNext();
}

// The result is added before the event is raised, so a listener that reads Running() finds this
// level already counted.
void WordStackLevelDownloader::Finish(LevelResult result) {
    if (!_running)
        return;
    _running->levels.push_back(result);
    OnLevelDone(result);
}

// The result is a tab-separated row, not JSON. Both forms keep three tabs, since SaveToTSV picks
// columns 0 to 3 of the row by index.
std::string WordStackLevelDownloader::ParseLevelToJsonString(int level,
                                                             const std::optional<WSLevelModel>& levelModel) {
    if (!levelModel)
        return fmt::format("{}\t\t\t", level);
    // An Id "WS_12" leaves "12", so 12 goes into the first column. An Id that is not a plain
    // number after the removal reads as 0, and `level` is used.
    const std::string digits = ReplaceAll(levelModel->Id, WSLevelModel::WORD_STACK_ID_PREFIX, "");
    const int number = ReadNumber(digits);
    std::string title = levelModel->Title;
    // A row is one line of text: tabs, breaks, NUL bytes and every other control character become spaces.
    std::replace_if(
        title.begin(), title.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; },
        ' ');
    return fmt::format("{}\t{}\t\t{}", number > 0 ? number : level,
                       WSLevelParser::WordListText(levelModel->WordList), title);
}

std::optional<std::string> WordStackLevelDownloader::WhyUnusable(const WSLevelModel& levelModel) {
    if (!IsValidUtf8(levelModel.Title))
        return std::string("the title is not valid UTF-8");
    // A word is spelled along one row or one column of the board.
    constexpr int LONGEST_LINE =
        std::max(WSLetterBoardManager::MAX_BOARD_WIDTH, WSLetterBoardManager::MAX_BOARD_HEIGHT);
    // The encoding is tested before the length because the length message quotes the word, which
    // then is known to be valid text. The first problem found ends the check.
    for (const auto& word : levelModel.WordList) {
        if (!IsValidUtf8(word))
            return std::string("a word is not valid UTF-8");
        if (static_cast<int>(word.size()) > LONGEST_LINE)
            return fmt::format("the word {} has {} letters; a board holds at most {} in a line", word,
                               word.size(), LONGEST_LINE);
    }
    return std::nullopt;
}

// Builds the new row, carries over a fixed layout from the old line where the words match, then
// sets the line and writes the sheet. Nothing reaches the disk before the last step, so an earlier
// return leaves the file alone.
std::string WordStackLevelDownloader::SaveToTSV(int level, const WSLevelModel& levelModel,
                                                const std::filesystem::path& tsvFilePath) {
    std::string error;
    // Read afresh for every level: the layout editor may have changed the sheet since the last one.
    auto sheet = WSLevelSheetFile::Load(tsvFilePath, &error);
    if (!sheet) {
        Log::Errorf("SaveToTSV ERROR: level {}: {}", level, error);
        return error;
    }
    std::string row = ParseLevelToJsonString(level, levelModel);
    // A fixed layout made for the same words stays; for other words it would no longer fit.
    if (const auto old = sheet->Line(level)) {
        const auto oldColumns = Columns(*old);
        auto newColumns = Columns(row);
        // The size test guards the indexes up to 3, and an empty third column means there is no
        // layout to keep. With an old line "7\tA\tL\tOld" and a new row "7\tA\t\tNew" the result
        // is "7\tA\tL\tNew".
        if (oldColumns.size() >= 4 && !oldColumns[2].empty()) {
            // The word columns are compared as text, so the same words in another order count as
            // new ones and lose the layout. `newColumns` points into `row`; that holds here
            // because the new string is complete before `row` is replaced, but the views must not
            // be used afterwards.
            if (oldColumns[1] == newColumns[1])
                row =
                    fmt::format("{}\t{}\t{}\t{}", newColumns[0], newColumns[1], oldColumns[2], newColumns[3]);
            else
                Log::Warningf("SaveToTSV: level {} has new words; its fixed layout is dropped", level);
        }
    }
    if (!sheet->SetLine(level, std::move(row)))
        return fmt::format("level {} is past the sheet's last level {}", level, WSLevelSheetFile::MAX_LEVEL);
    if (!sheet->Save(&error)) {
        Log::Errorf("SaveToTSV ERROR: level {}: {}", level, error);
        return error;
    }
    Log::Infof("SaveToTSV level {} {} to {}", level, levelModel.Id, tsvFilePath.string());
    return {};
}
