// The level downloader over a loopback server: good, missing, broken, slow and huge pages, both sites'
// addresses and headers, and the sheet it writes.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "platform/CurlHttpClient.h"
#include "platform/FakePlatform.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "tests/support/LocalHttpServer.h"
#include "wordstack/WSLevelSheet.h"
#include "wordstack/tools/WSLevelSheetFile.h"
#include "wordstack/tools/WordStackLevelDownloader.h"

namespace {
// Runs the level downloader with a real HTTP client against a loopback server that picks its
// answer by the level number in the address. A test builds a downloader with Make once the
// settings are as it wants them, starts a range, and calls Run to poll the client until no request
// is left. It then compares the summary, the requests the server recorded and the sheet on disk.
// Handlers run on the server's own threads, so the record is kept under a mutex. The tests without
// the fixture use a fake client or call the row, title and sheet code directly.
std::string Fixture(const std::string& name) {
    auto text = FileSystem::ReadText(std::string(GAME_SOURCE_DIR) + "/tests/wordstack/fixtures/" + name);
    EXPECT_TRUE(text) << name;
    return text.value_or("");
}

// Replaces the first match only. A text that is not found fails the test, so a changed fixture
// page cannot quietly turn a bad page into a good one.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Answer pages by level: 1 and 6 good, 2 missing, 3 without markers, 4 slower than the client waits, 5 huge;
// the second site has levels 7 and 8.
struct AnswerSites : LocalHttpServer {
    AnswerSites() {
        // The handlers are registered before Start, so the server has its pages from the first
        // request on. The bracketed digits of the pattern arrive as matches[1].
        server().Get(R"(/stack-answers/level-(\d+))",
                     [this](const httplib::Request& req, httplib::Response& res) {
                         const int level = std::stoi(req.matches[1]);
                         // Recorded before the answer is chosen, so a page that fails or comes too
                         // late still counts as requested.
                         Record(req, level);
                         switch (level) {
                             case 2:
                                 res.status = 404;
                                 break;
                             case 3:
                                 res.set_content(Fixture("no_markers.html"), "text/html");
                                 break;
                             case 4:
                                 // 2.5 seconds against the client's limit of 1 second: the good
                                 // page that follows comes too late.
                                 std::this_thread::sleep_for(std::chrono::milliseconds(2500));
                                 res.set_content(good, "text/html");
                                 break;
                             case 5:
                                 // 5 << 20 is 5,242,880 spaces after a page that is good in
                                 // itself, so its size is the only thing to refuse it for.
                                 res.set_content(good + std::string(5 << 20, ' ') + "</html>", "text/html");
                                 break;
                             case 9:  // a word no board can hold
                                 res.set_content(Replace(good, "COD", std::string(40, 'Q')), "text/html");
                                 break;
                             case 10:  // a title that is not UTF-8
                                 // The byte \xff cannot occur in UTF-8, and the words of the page
                                 // stay as they were, so only the title is at fault.
                                 res.set_content(Replace(good, "Fish &amp;", "Fish \xff"), "text/html");
                                 break;
                             case 11:  // the longest word a board's line holds
                                 res.set_content(Replace(good, "COD", std::string(13, 'Q')), "text/html");
                                 break;
                             case 12:  // one letter more
                                 res.set_content(Replace(good, "COD", std::string(14, 'Q')), "text/html");
                                 break;
                             default:
                                 res.set_content(good, "text/html");
                         }
                     });
        server().Get(R"(/level-(\d+)-answers/)", [this](const httplib::Request& req, httplib::Response& res) {
            const int level = std::stoi(req.matches[1]);
            Record(req, level);
            // There is a fixture for each level asked for. A level without one fails the test
            // inside Fixture.
            res.set_content(Fixture("secondsite_level_" + std::to_string(level) + ".html"), "text/html");
        });
        Start();
    }
    // A slow page may still be answering: the server stops before the pages it serves go.
    ~AnswerSites() { Stop(); }
    // Called on a server thread. The levels add up in order of arrival, while the headers are
    // those of the latest request only.
    void Record(const httplib::Request& req, int level) {
        std::lock_guard lock(mutex);
        levels.push_back(level);
        headers = req.headers;
    }
    // Returns a copy made under the lock, so the caller can compare it while a handler is still
    // running.
    std::vector<int> Levels() {
        std::lock_guard lock(mutex);
        return levels;
    }

    // Members are initialised before the constructor's body starts the server, so the page is
    // there for the first request. It is const, and handlers read it without the lock.
    const std::string good = Fixture("wordstack_level_12.html");
    std::mutex mutex;
    std::vector<int> levels;
    httplib::Headers headers;
};

struct DownloaderTest : ::testing::Test {
    DownloaderTest() {
        CurlHttpOptions options;
        // Short enough to keep the time-out test quick, and well below the slow page's delay.
        options.timeoutSeconds = 1;
        http = std::make_unique<CurlHttpClient>(options);
        // The two addresses work differently: the level number is appended to the first and takes
        // the place of {0} in the second.
        settings.WORD_STACK_DOWNLOAD_LEVEL_URL = sites.Url("/stack-answers/level-");
        settings.SECOND_SITE_DOWNLOAD_LEVEL_URL = sites.Url("/level-{0}-answers/");
    }
    // Replaces the downloader of an earlier call, so a reference returned before must not be used
    // any more. Change the settings first, then call this.
    WordStackLevelDownloader& Make() {
        downloader = std::make_unique<WordStackLevelDownloader>(*http, data.DataFolder(), settings);
        return *downloader;
    }
    // Polls until every request finished, noting how many ran at once.
    void Run() {
        // The deadline keeps a request that never finishes from hanging the test run. The
        // assertion after the loop then reports it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (http->PendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
            // Read before Poll, so requests that finish within this round are still counted.
            mostAtOnce = std::max(mostAtOnce, http->PendingCount());
            http->Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_EQ(http->PendingCount(), 0u);
    }
    std::string Sheet(LevelSite site) {
        return FileSystem::ReadText(downloader->SheetPath(site)).value_or("");
    }

    AnswerSites sites;
    TempFileSystem data;
    std::unique_ptr<CurlHttpClient> http;
    WordStackLevelDownloader::Settings settings;
    // Declared after http, so it is destroyed before the client it was given.
    std::unique_ptr<WordStackLevelDownloader> downloader;
    std::size_t mostAtOnce = 0;
};

// Begins with the tab after the level number, so a test puts the number in front: "\n6" + GOOD_ROW
// is the row of level 6. The layout column is empty, and the page's &amp; has become a plain &.
constexpr const char* GOOD_ROW = "\t[\"cod\",\"salt\",\"batter\",\"vinegar\"]\t\tFish & Chips";
}  // namespace

TEST_F(DownloaderTest, ARangeFetchesPageAfterPageAndStoresOnlyTheGoodOnes) {
    auto& d = Make();
    LogCapture log;
    std::vector<int> reported;
    // The subscription is held in a variable so that it lasts while the range runs.
    auto sub = d.OnLevelDone.Subscribe([&](const auto& r) { reported.push_back(r.level); });
    ASSERT_TRUE(d.WordStackDownloadLevelInRange("1", "6"));
    // The call only starts the range. Nothing is finished until Run polls the client.
    EXPECT_TRUE(d.IsBusy());
    Run();
    ASSERT_FALSE(d.IsBusy());

    // The failures at 2 to 5 do not stop the range: level 6 is still fetched.
    EXPECT_EQ(sites.Levels(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(mostAtOnce, 1u) << "one page at a time";
    EXPECT_EQ(reported, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    const auto& summary = *d.LastSummary();
    EXPECT_EQ(summary.Saved(), 2);
    EXPECT_EQ(summary.Failed(), 4);
    // The summary is indexed from 0, so levels[1] is level 2.
    EXPECT_EQ(summary.levels[1].error, "HTTP status 404");
    EXPECT_EQ(summary.levels[2].error, "page has no hint");
    // Only checked for not being empty, as the wording of a time-out is the HTTP library's.
    EXPECT_FALSE(summary.levels[3].error.empty()) << "time-out";
    EXPECT_NE(summary.levels[4].error.find("large"), std::string::npos) << summary.levels[4].error;
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "GetLevelFromSource ERROR: HTTP status 404"));
    EXPECT_EQ(log.Count("GetLevelFromSource ERROR: "), 2) << "the 404 and the time-out";

    // Line n holds level n: the levels without a page get the row of a level without record.
    EXPECT_EQ(Sheet(LevelSite::WORD_STACK), std::string(WSLevelSheet::TSV_HEADER) + "\n1" + GOOD_ROW +
                                                "\n2\t\t\t\n3\t\t\t\n4\t\t\t\n5\t\t\t\n6" + GOOD_ROW + "\n");
    // Reading skips the rows without a record: six lines give two levels, and rows[1] is level 6,
    // whose id is padded to three digits.
    const auto rows = WSLevelSheet::Read(Sheet(LevelSite::WORD_STACK));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].level.Id, "WS_006");
}

TEST_F(DownloaderTest, AWordNoBoardCanHoldOrATitleThatIsNotUtf8IsRefusedWithItsReason) {
    auto& d = Make();
    LogCapture log;
    // The range starts at 9, so levels[0] to levels[3] are the pages 9 to 12. Pages 11 and 12 sit
    // on both sides of the limit: 13 letters are saved, 14 are refused.
    ASSERT_TRUE(d.WordStackDownloadLevelInRange("9", "12"));
    Run();
    const auto& summary = *d.LastSummary();
    ASSERT_EQ(summary.levels.size(), 4u);
    EXPECT_EQ(summary.levels[0].error,
              "the word " + std::string(40, 'q') + " has 40 letters; a board holds at most 13 in a line");
    EXPECT_EQ(summary.levels[1].error, "the title is not valid UTF-8");
    EXPECT_TRUE(summary.levels[2].saved) << summary.levels[2].error;
    EXPECT_EQ(summary.levels[3].error,
              "the word " + std::string(14, 'q') + " has 14 letters; a board holds at most 13 in a line");
    EXPECT_TRUE(
        log.Contains(LogLevel::ERROR, "GetLevelFromSource ERROR: level 10: the title is not valid UTF-8"));
    // Only the level that can be played has its row.
    const auto rows = WSLevelSheet::Read(Sheet(LevelSite::WORD_STACK));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].level.Id, "WS_011");
}

TEST(WordStackLevelDownloader, TitlesAndWordsMustBeWellFormedUtf8) {
    // The valid "last code point" and the refused entry just above it in value test the upper
    // limit from both sides.
    const std::pair<const char*, bool> cases[] = {
        {"Fish & Chips", true},      {"Caf\xc3\xa9", true},      {"\xf0\x9f\x90\x9f fish", true},
        {"\xef\xbf\xbf", true},      {"\xf4\x8f\xbf\xbf", true},                       // the last code point
        {"Fish \xff", false},        {"Caf\xc3", false},         {"\xc0\xaf", false},  // cut short, overlong
        {"\xe0\x80\xaf", false},     {"\xed\xa0\x80", false},  // overlong, a surrogate
        {"\xf4\x90\x80\x80", false}, {"\x80 alone", false}};
    for (const auto& [title, valid] : cases) {
        WSLevelModel level;
        level.Title = title;
        // Three short words that fit a board, so the title alone decides the result.
        level.WordList = {"cod", "salt", "batter"};
        // WhyUnusable returns a reason or nothing, so a usable level is one without a value.
        EXPECT_EQ(!WordStackLevelDownloader::WhyUnusable(level).has_value(), valid) << title;
    }
}

TEST_F(DownloaderTest, TheSecondSiteGetsItsPatternAndHeadersAndAnswersCompressed) {
    auto& d = Make();
    // The spaces around 8 are accepted: both levels are fetched.
    ASSERT_TRUE(d.SecondSiteDownloadLevelInRange("7", " 8 "));
    Run();
    EXPECT_EQ(sites.Levels(), (std::vector<int>{7, 8}));
    EXPECT_EQ(sites.headers.find("Accept")->second, "*/*");
    EXPECT_EQ(sites.headers.find("Accept-Encoding")->second, "gzip, deflate");
    EXPECT_EQ(sites.headers.find("User-Agent")->second, WordStackLevelDownloader::USER_AGENT);
    EXPECT_EQ(d.LastSummary()->Saved(), 2) << d.LastSummary()->Describe();
    const std::string sheet = Sheet(LevelSite::SECOND_SITE);
    // This site's words keep their capitals, and the quotation marks in the title are written
    // without escapes, unlike those of the JSON word list.
    EXPECT_NE(sheet.find("\n7\t[\"Hammer\",\"saw\",\"Nail\",\"drill\"]\t\tThings in a \"Toolbox\"\n"),
              std::string::npos)
        << sheet;
    // Each site has a folder of its own, so a level 7 of one site cannot replace the other's.
    EXPECT_TRUE(FileSystem::Exists(data.DataFolder() / "SecondSiteLevels/Levels.tsv"));
    EXPECT_FALSE(FileSystem::Exists(data.DataFolder() / "WordStackLevels/Levels.tsv"));
}

TEST_F(DownloaderTest, WrongRangesFetchNothing) {
    auto& d = Make();
    // Zero, an empty field, letters, a sign, a number too big for an int and a fraction are
    // refused, whichever end of the range they are in.
    const std::vector<std::pair<std::string, std::string>> wrong = {
        {"0", "3"},
        {"", "3"},
        {"2", "abc"},
        {"-1", "4"},
        {"99999999999", "2"},
        {"1.5", "2"},
        // Past the sheet's last level: the level counter would wrap, the sheet be padded without end.
        {"2147483647", "2147483647"},
        {"2147483646", "2147483647"},
        {"100001", "100001"},
        {"3", "100001"}};
    for (const auto& [from, to] : wrong) {
        // A new capture for each pair, so the message of an earlier pair cannot satisfy this one.
        LogCapture log;
        EXPECT_FALSE(d.WordStackDownloadLevelInRange(from, to)) << from << " " << to;
        EXPECT_TRUE(log.Contains("Wrong input from ")) << from << " " << to;
    }
    bool ended = false;
    // Checked before Run, so the event has to come from within the call itself. A range without
    // levels still reports its end, with an empty summary.
    auto sub = d.OnRangeDone.Subscribe([&](const auto& s) { ended = s.levels.empty(); });
    EXPECT_TRUE(d.WordStackDownloadLevelInRange("5", "3"));
    EXPECT_TRUE(ended) << "a backwards range ends at once";
    Run();
    EXPECT_TRUE(sites.Levels().empty());
    EXPECT_FALSE(FileSystem::Exists(d.SheetPath(LevelSite::WORD_STACK)));
}

TEST_F(DownloaderTest, AddressesThatAreNotHttpAreRefusedLevelByLevel) {
    const std::vector<std::pair<std::string, LevelSite>> bad = {
        {"ftp://127.0.0.1/level-", LevelSite::WORD_STACK},
        {"file:///etc/passwd?", LevelSite::WORD_STACK},
        {"127.0.0.1/level-", LevelSite::WORD_STACK},
        {sites.Url("/level-answers/"), LevelSite::SECOND_SITE},  // no {0}
    };
    for (const auto& [address, site] : bad) {
        (site == LevelSite::WORD_STACK ? settings.WORD_STACK_DOWNLOAD_LEVEL_URL
                                       : settings.SECOND_SITE_DOWNLOAD_LEVEL_URL) = address;
        // Made after the address was changed, so each case runs with its own settings.
        auto& d = Make();
        LogCapture log;
        // The range itself is accepted; the address is only judged level by level, and each of the
        // three levels fails and logs once.
        ASSERT_TRUE(d.DownloadRange(site, 1, 3)) << address;
        // True without any polling, because no request was ever sent.
        EXPECT_FALSE(d.IsBusy()) << address;
        EXPECT_EQ(d.LastSummary()->Failed(), 3) << address;
        EXPECT_EQ(log.Count("GetLevelFromSource ERROR: "), 3) << address;
    }
    EXPECT_TRUE(sites.Levels().empty());
    EXPECT_FALSE(FileSystem::Exists(downloader->SheetPath(LevelSite::WORD_STACK)));

    // Having no address at all is treated differently from a bad one: the call returns false for
    // the whole range, and the log names the variable to set.
    settings.WORD_STACK_DOWNLOAD_LEVEL_URL.clear();  // no default site
    auto& unset = Make();
    LogCapture log;
    EXPECT_FALSE(unset.DownloadRange(LevelSite::WORD_STACK, 1, 3));
    EXPECT_TRUE(log.Contains("set WORDGAME_WS_LEVEL_URL"));
}

TEST_F(DownloaderTest, AStoredLevelReplacesItsRowAndLeavesTheRestAsWritten) {
    const auto path = data.DataFolder() / "WordStackLevels/Levels.tsv";
    FileSystem::CreateDirectories(path.parent_path());
    const std::string layout = R"({"Rows":[{"Letters":["c","o","d"]}]})";
    // A row with a single one-letter word. It has to come through both downloads unchanged,
    // however odd it is.
    const std::string kept = "2\t[\"x\"]\t\tOdd, but the author's\n";
    // Levels 1 and 6 have the same layout. Level 1 already has the words of the good page, level 6
    // has others.
    FileSystem::WriteText(path, std::string(WSLevelSheet::TSV_HEADER) +
                                    "\n1\t[\"cod\",\"salt\",\"batter\",\"vinegar\"]\t" + layout +
                                    "\tOld theme\n" + kept + "3\t\t\t\n4\t\t\t\n5\t\t\t\n6\t[\"old\"]\t" +
                                    layout + "\tStale\n");
    auto& d = Make();
    LogCapture log;
    ASSERT_TRUE(d.DownloadRange(LevelSite::WORD_STACK, 6, 6));
    Run();
    // A second range on the same sheet, which must keep the row of level 6 that the first one
    // wrote.
    ASSERT_TRUE(d.DownloadRange(LevelSite::WORD_STACK, 1, 1));
    Run();
    EXPECT_EQ(Sheet(LevelSite::WORD_STACK),
              std::string(WSLevelSheet::TSV_HEADER) + "\n1\t[\"cod\",\"salt\",\"batter\",\"vinegar\"]\t" +
                  layout + "\tFish & Chips\n" + kept + "3\t\t\t\n4\t\t\t\n5\t\t\t\n6" + GOOD_ROW + "\n")
        << "level 1 keeps the layout made for its words; level 6's words changed, so its layout goes";
    EXPECT_TRUE(log.Contains(LogLevel::WARNING, "level 6 has new words"));
}

TEST_F(DownloaderTest, AFileThatIsNotALevelSheetIsNeverWritten) {
    const auto path = data.DataFolder() / "WordStackLevels/Levels.tsv";
    FileSystem::CreateDirectories(path.parent_path());
    // The first line is not the sheet's header, so the file must be taken for someone's own text.
    const std::string notes = "my notes\nabout levels\n";
    FileSystem::WriteText(path, notes);
    auto& d = Make();
    ASSERT_TRUE(d.DownloadRange(LevelSite::WORD_STACK, 1, 1));
    Run();
    EXPECT_EQ(d.LastSummary()->Failed(), 1);
    EXPECT_NE(d.LastSummary()->levels[0].error.find("line 0"), std::string::npos);
    EXPECT_EQ(Sheet(LevelSite::WORD_STACK), notes);
}

TEST(WordStackLevelDownloader, AnAnswerAfterTheDownloaderIsGoneIsDropped) {
    FakePlatform platform;
    WordStackLevelDownloader::Settings settings;
    settings.WORD_STACK_DOWNLOAD_LEVEL_URL = "http://example.invalid/level-";
    auto d = std::make_unique<WordStackLevelDownloader>(platform.http, platform.files.DataFolder(), settings);
    // Two levels are asked for but only the first request goes out, as pages are fetched one after
    // another.
    ASSERT_TRUE(d->DownloadRange(LevelSite::WORD_STACK, 1, 2));
    d.reset();
    // The request finishes with no downloader left to take it. The single address below shows that
    // the late answer did not start level 2.
    platform.http.Poll();
    EXPECT_EQ(platform.http.RequestedUrls(), (std::vector<std::string>{"http://example.invalid/level-1"}));
}

TEST(WordStackLevelDownloader, RowOfADownloadedLevel) {
    // A level without a record is its number and three tabs, so its row still has four columns.
    EXPECT_EQ(WordStackLevelDownloader::ParseLevelToJsonString(9, std::nullopt), "9\t\t\t");
    // A tab or line break in a title would split the row, so each becomes a space.
    const WSLevelModel first(7, "Tabs\tand\nbreaks", {"cat", "dog"}, WSLevelModel::WORD_STACK_ID_PREFIX, "");
    EXPECT_EQ(WordStackLevelDownloader::ParseLevelToJsonString(7, first),
              "7\t[\"cat\",\"dog\"]\t\tTabs and breaks");
    // The row starts with the bare number 12: the id prefix of the site is not written.
    const WSLevelModel second(12, "Hint", {"Saw"}, WSLevelModel::SECOND_SITE_ID_PREFIX, "");
    EXPECT_EQ(WordStackLevelDownloader::ParseLevelToJsonString(12, second), "12\t[\"Saw\"]\t\tHint");
    // The length 15 is given because the text holds a zero byte, where a plain C string would end.
    // Each control character becomes one space, so the two after "Chips" leave two.
    const WSLevelModel controls(8, std::string("Fish\0Chips\x7f\x1b[2J", 15), {"cod"},
                                WSLevelModel::WORD_STACK_ID_PREFIX, "");
    EXPECT_EQ(WordStackLevelDownloader::ParseLevelToJsonString(8, controls),
              "8\t[\"cod\"]\t\tFish Chips  [2J");
}

TEST(WordStackLevelDownloader, TheSheetTakesLevelsUpToItsLastOnly) {
    TempFileSystem data;
    std::string error;
    // There is no such file, and loading it still gives a sheet, an empty one.
    auto sheet = WSLevelSheetFile::Load(data.DataFolder() / "Levels.tsv", &error);
    ASSERT_TRUE(sheet) << error;
    EXPECT_FALSE(sheet->SetLine(WSLevelSheetFile::MAX_LEVEL + 1, "x"));
    EXPECT_FALSE(sheet->SetLine(0, "x"));
    // The two refused lines left nothing behind, not even padding.
    EXPECT_EQ(sheet->LevelCount(), 0);
    EXPECT_TRUE(sheet->SetLine(WSLevelSheetFile::MAX_LEVEL, "last"));
    // Setting the last line alone brings the count to MAX_LEVEL, as the lines before it are filled
    // in.
    EXPECT_EQ(sheet->LevelCount(), WSLevelSheetFile::MAX_LEVEL);
    EXPECT_EQ(sheet->Line(WSLevelSheetFile::MAX_LEVEL), "last");
}
