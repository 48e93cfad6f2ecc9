// The level downloader: fetches the answer pages of a range of levels from one of two outside answers sites,
// one page after another, parses each into a level record and stores its row in that site's level sheet
// in the data folder. Every failure (network, status, a page without its markers, a huge page, an address
// that is not http or https, a sheet that cannot be written) is logged for its level and the range goes on.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Event.h"
#include "platform/IHttpClient.h"
#include "wordstack/WSLevelModel.h"
#include "wordstack/WSLevelSheet.h"

enum class LevelSite { WORD_STACK, SECOND_SITE };

class WordStackLevelDownloader final {
public:
    static constexpr std::string_view TSV_HEADER = WSLevelSheet::TSV_HEADER;
    static constexpr std::string_view WORD_STACK_SHEET = "WordStackLevels/Levels.tsv";
    static constexpr std::string_view SECOND_SITE_SHEET = "SecondSiteLevels/Levels.tsv";
    // The tool says what it is rather than passing itself off as a browser.
    static constexpr std::string_view USER_AGENT = "WordPuzzle-LevelDownloader/2.0";

    // The two addresses have no default: each is set by whoever runs the tool.
    struct Settings {
        // The first site's level address; the level number in decimal is appended.
        std::string WORD_STACK_DOWNLOAD_LEVEL_URL;
        // The second site's address pattern; every {0} is the level number.
        std::string SECOND_SITE_DOWNLOAD_LEVEL_URL;
        // The title under which the second site lists the game's levels.
        std::string SECOND_SITE_GAME_TITLE;

        // WORDGAME_WS_LEVEL_URL, WORDGAME_SECOND_SITE_URL and WORDGAME_SECOND_SITE_TITLE.
        static Settings FromEnvironment();
    };

    struct LevelResult {
        int level = 0;
        bool saved = false;
        std::string error;  // why nothing was stored; empty when saved
    };
    struct Summary {
        LevelSite site = LevelSite::WORD_STACK;
        int from = 0;
        int to = 0;
        std::filesystem::path sheet;
        std::vector<LevelResult> levels;  // in the order they were fetched

        int Saved() const;
        int Failed() const;
        // One line for people: the range, the counts and each failed level with its reason.
        std::string Describe() const;
    };

    // `http` and the downloader's callers outlive it; requests still running when it goes are ignored.
    WordStackLevelDownloader(IHttpClient& http, std::filesystem::path dataFolder, Settings settings);
    ~WordStackLevelDownloader();
    WordStackLevelDownloader(const WordStackLevelDownloader&) = delete;
    WordStackLevelDownloader& operator=(const WordStackLevelDownloader&) = delete;

    // The range typed in the two inputs (a text that is not a number counts as 0), from the first or the
    // second site. Logs "Wrong input from {0} to {1}" and fetches nothing unless both are above 0.
    bool WordStackDownloadLevelInRange(std::string_view fromText, std::string_view toText);
    bool SecondSiteDownloadLevelInRange(std::string_view fromText, std::string_view toText);
    // Fetches from..to one page after another; to < from fetches nothing. False when a range is already
    // running, the numbers are not above 0 or the site has no address.
    bool DownloadRange(LevelSite site, int from, int to);

    bool IsBusy() const { return _running.has_value(); }
    // The range running now, or the last one finished.
    const std::optional<Summary>& Running() const { return _running; }
    const std::optional<Summary>& LastSummary() const { return _last; }

    // Raised after each level, and once when a range ends (also an empty one).
    Event<const LevelResult&> OnLevelDone;
    Event<const Summary&> OnRangeDone;

    std::filesystem::path SheetPath(LevelSite site) const;
    // The address of a level's page, or nothing (with `error`) when the site's address is not set, not
    // http or https, or (second site) has no {0}.
    std::optional<std::string> LevelUrl(LevelSite site, int level, std::string* error = nullptr) const;
    // The request headers of a site's pages.
    static HttpHeaders RequestHeaders(LevelSite site);
    // "{0}\t\t\t" without a record; otherwise the number of the Id with "WS_" removed (the level itself
    // for an Id of another site), the word list, an empty layout and the title.
    static std::string ParseLevelToJsonString(int level, const std::optional<WSLevelModel>& levelModel);
    // The decimal integer a typed text holds; 0 for anything else.
    static int ReadNumber(std::string_view text);
    // Why a parsed page cannot be stored as a level: a word longer than a board's longest line (the board
    // would be built without it and the level never won), a title or word that is not valid UTF-8. Nothing
    // when it can.
    static std::optional<std::string> WhyUnusable(const WSLevelModel& levelModel);

private:
    // The range typed in the two inputs, from that site (see WordStackDownloadLevelInRange).
    bool DownloadTypedRange(LevelSite site, std::string_view fromText, std::string_view toText);
    void FetchNext();
    void OnPage(int level, const HttpResponse& response);
    void Finish(LevelResult result);
    // Stores the record's row in the site's sheet; the error, or empty when it was written.
    std::string SaveToTSV(int level, const WSLevelModel& levelModel,
                          const std::filesystem::path& tsvFilePath);

    IHttpClient& _http;
    std::filesystem::path _dataFolder;
    Settings _settings;
    std::optional<Summary> _running;
    std::optional<Summary> _last;
    int _next = 0;
    // Lets a late answer find out that the downloader is gone (the HTTP client cannot cancel).
    std::shared_ptr<WordStackLevelDownloader*> _self;
};
