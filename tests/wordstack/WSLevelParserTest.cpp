// Sheet rows, answer pages of both sites, duplicate words and sheet-row writing.
#include <gtest/gtest.h>

#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "wordstack/WSLevelParser.h"
#include "wordstack/WSLevelSheet.h"

namespace {
// Reads a saved page from the source tree. A file that can't be read fails the test without
// stopping it and gives an empty string, so the checks that follow in the caller fail too.
std::string Fixture(const std::string& name) {
    auto text = FileSystem::ReadText(std::string(GAME_SOURCE_DIR) + "/tests/wordstack/fixtures/" + name);
    EXPECT_TRUE(text) << name;
    return text.value_or("");
}
}  // namespace

// The constructor does all the parsing, and `true` as its last argument means the text is a sheet
// row. The level number passed in decides the id: the row's first column says 99, yet the record
// becomes WS_012, or SS_012 with the other parser.
TEST(WSLevelParser, SheetRowGetsTheIdOfTheLevelItIsReadAs) {
    const std::string row = "99\t[\"cat\",\"dog\"]\t\tPets";
    WordStackLevelParser ws(12, row, true);
    ASSERT_TRUE(ws.LevelModel);
    EXPECT_EQ(ws.LevelModel->Id, "WS_012");
    EXPECT_EQ(ws.LevelModel->Title, "Pets");
    EXPECT_EQ(ws.LevelModel->WordList, (std::vector<std::string>{"cat", "dog"}));
    EXPECT_FALSE(ws.LevelModel->PrefixLayout.has_value());

    SecondSiteLevelParser ss(12, row, true);
    ASSERT_TRUE(ss.LevelModel);
    EXPECT_EQ(ss.LevelModel->Id, "SS_012");

    // The trailing carriage return stands for a sheet with Windows line ends. It must not end up
    // in the title, which is the last column.
    WordStackLevelParser withLayout(3, "3\t[\"at\"]\t{\"Rows\":[{\"Letters\":[\"a\",\"t\"]}]}\tTiny\r", true);
    ASSERT_TRUE(withLayout.LevelModel);
    EXPECT_TRUE(withLayout.LevelModel->HasPrefixLayout());
    EXPECT_EQ(withLayout.LevelModel->Title, "Tiny");
}

TEST(WSLevelParser, UnreadableSheetRowsGiveNoRecord) {
    // A readable row has four tab-separated columns: number, JSON word list, layout and title.
    // Only the layout may be blank. In the three-column case there is no blank layout column, so
    // "Pets" sits where the layout belongs.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"level without record", "4\t\t\t"},
        {"three columns", "4\t[\"cat\"]\tPets"},
        {"empty list", "4\t[]\t\tPets"},
        {"not a list", "4\t{\"a\":1}\t\tPets"},
        {"not json", "4\t[\"cat\"\t\tPets"},
        {"number in list", "4\t[\"cat\",3]\t\tPets"},
        {"empty word", "4\t[\"cat\",\"\"]\t\tPets"},
        {"broken layout", "4\t[\"cat\"]\t{\"Rows\":5}\tPets"},
    };
    for (const auto& [name, row] : cases) {
        // A fresh capture for each case, so that an error logged for one row can't satisfy the
        // check of the next.
        LogCapture log;
        WordStackLevelParser parser(4, row, true);
        EXPECT_FALSE(parser.LevelModel) << name;
        EXPECT_FALSE(parser.Error().empty()) << name;
        EXPECT_TRUE(log.Contains(LogLevel::ERROR, "WSLevelParser=ERROR= level: 4")) << name;
        // Without a record the parser still writes a row: its own level number and three blank
        // columns. That is the same text as the first case, so reading it back gives no record
        // again.
        EXPECT_EQ(parser.ParseLevelToJsonString(), "4\t\t\t") << name;
    }
}

TEST(WSLevelParser, FixDuplicateWordsKeepsFirstOccurrences) {
    // Order matters here. The later "b" and "a" are dropped and the rest keep their places; the
    // result is not sorted.
    EXPECT_EQ(WSLevelParser::CheckForDuplicated({"b", "a", "b", "c", "a"}),
              (std::vector<std::string>{"b", "a", "c"}));
    // "sun" stands twice among three words, so one entry goes and the log reports count 1.
    LogCapture log;
    WordStackLevelParser parser(9, "9\t[\"sun\",\"moon\",\"sun\"]\t\tSky", true);
    parser.FixDuplicateWords();
    EXPECT_EQ(parser.LevelModel->WordList, (std::vector<std::string>{"sun", "moon"}));
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "FixDuplicateWords found duplicate WS_009 count 1"));
    // The first message is still in the capture, so it has to be cleared before checking that a
    // second call on the cleaned list logs nothing.
    log.Clear();
    parser.FixDuplicateWords();
    EXPECT_FALSE(log.Contains("FixDuplicateWords"));
}

TEST(WSLevelParser, SheetRowWritingRoundTrips) {
    const std::string row = "7\t[\"cat\",\"dog\"]\t{\"Rows\":[{\"Letters\":[\"c\",\"a\",\"t\"]}]}\tPets";
    WordStackLevelParser parser(7, row, true);
    // The row comes back character for character, layout included. The next row shows the
    // exception: its first column is 1, but the parser was made for level 8 and writes 8.
    EXPECT_EQ(parser.ParseLevelToJsonString(), row);
    WordStackLevelParser noLayout(8, "1\t[\"sun\"]\t\tSky", true);
    EXPECT_EQ(noLayout.ParseLevelToJsonString(), "8\t[\"sun\"]\t\tSky");

    // Texts that would break the row or its JSON are written safely.
    parser.LevelModel->Title = "Tab\there";
    // The word is stored inside JSON, so its quote can be escaped and comes back unchanged. The
    // title is a bare column where a tab would start a fifth one, so the tab is replaced by a
    // space and the title does not survive exactly.
    parser.LevelModel->WordList = {"a\"b"};
    const std::string written = parser.ParseLevelToJsonString();
    WordStackLevelParser again(7, written, true);
    ASSERT_TRUE(again.LevelModel);
    EXPECT_EQ(again.LevelModel->WordList, (std::vector<std::string>{"a\"b"}));
    EXPECT_EQ(again.LevelModel->Title, "Tab here");

    // A second-site record has no number in its id; the parser's level is written.
    SecondSiteLevelParser ss(15, "1\t[\"sun\"]\t\tSky", true);
    EXPECT_EQ(ss.ParseLevelToJsonString(), "15\t[\"sun\"]\t\tSky");
}

TEST(WSLevelParser, WordStackPageGivesLowerCaseWordsAndDecodedHint) {
    LogCapture log;
    WordStackLevelParser parser(12, Fixture("wordstack_level_12.html"), false);
    // Has to stop the test on failure, because the lines below dereference the record. Error() is
    // printed to show why the page was refused.
    ASSERT_TRUE(parser.LevelModel) << parser.Error();
    EXPECT_EQ(parser.LevelModel->Id, "WS_012");
    EXPECT_EQ(parser.LevelModel->Title, "Fish & Chips");
    EXPECT_EQ(parser.LevelModel->WordList, (std::vector<std::string>{"cod", "salt", "batter", "vinegar"}));
    EXPECT_TRUE(log.Contains(LogLevel::INFO, "WSLevelParser== level: 12 title: Fish & Chips wordCount: 4"));
}

TEST(WSLevelParser, SecondSitePageReadsEitherHintMarker) {
    SecondSiteLevelParser seven(7, Fixture("secondsite_level_7.html"), false);
    ASSERT_TRUE(seven.LevelModel) << seven.Error();
    EXPECT_EQ(seven.LevelModel->Id, "SS_007");
    EXPECT_EQ(seven.LevelModel->Title, "Things in a \"Toolbox\"");
    // This parser keeps the page's capitals, so "Hammer" and "saw" stand side by side.
    // WordStackLevelParser lowers them.
    EXPECT_EQ(seven.LevelModel->WordList, (std::vector<std::string>{"Hammer", "saw", "Nail", "drill"}));

    SecondSiteLevelParser eight(8, Fixture("secondsite_level_8.html"), false);
    ASSERT_TRUE(eight.LevelModel) << eight.Error();
    EXPECT_EQ(eight.LevelModel->Title, "Rainy Days");
    EXPECT_EQ(eight.LevelModel->WordList, (std::vector<std::string>{"umbrella", "puddle", "boots"}));

    // The marker names the level: the page of level 7 is not the page of level 17.
    LogCapture log;
    SecondSiteLevelParser wrong(17, Fixture("secondsite_level_7.html"), false);
    EXPECT_FALSE(wrong.LevelModel);
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "WSLevelParser=ERROR= level: 17"));
    // A refused page is written as a blank row for the requested level, 17, and not for the level
    // the page belongs to.
    EXPECT_EQ(wrong.ParseLevelToJsonString(), "17\t\t\t");
}

TEST(WSLevelParser, AnswerPagesRefuseWordsWithLettersOutsideAToZ) {
    // Three of the four words must be refused: an accented letter written as UTF-8 bytes, a hyphen
    // and a digit. When editing these literals, note that a hex escape swallows every hex digit
    // after it, so a following letter from a to f needs a separate literal.
    const std::string wsPage =
        "<h3>Hint: Food</h3><a class=\"btn btn-outline words\">CAF\xC3\x89</a>"
        "<a class=\"btn btn-outline words\">Tea</a>"
        "<a class=\"btn btn-outline words\">ice-cream</a>"
        "<a class=\"btn btn-outline words\">pie2</a></html>";
    // Here the words share one element and are split at commas. The refused ones hold an accented
    // letter and a control character.
    const std::string ssPage =
        "<b>Word Stack Level 3 Answers with hint: Food</b>"
        "<div class=\"soc_panel soc_panel_blue text-center\">Tea, na\xC3\xAFve, Pie, "
        "b\x01n</div></html>";
    LogCapture log;
    WordStackLevelParser ws(3, wsPage, false);
    ASSERT_TRUE(ws.LevelModel) << ws.Error();
    EXPECT_EQ(ws.LevelModel->WordList, std::vector<std::string>{"tea"});
    SecondSiteLevelParser ss(3, ssPage, false);
    ASSERT_TRUE(ss.LevelModel) << ss.Error();
    EXPECT_EQ(ss.LevelModel->WordList, (std::vector<std::string>{"Tea", "Pie"}));
    // One capture covers both parsers: three refusals from the first page and two from the second.
    // Refusing a word costs only that word, and the page still gives a record.
    EXPECT_EQ(log.Count("letters a to z only"), 5);
    EXPECT_TRUE(log.Contains(LogLevel::WARNING, "refused the word \"ice-cream\""));

    // A page whose every word is refused is no level.
    WordStackLevelParser none(
        3, "<h3>Hint: X</h3><a class=\"btn btn-outline words\">\xC3\xA9t\xC3\xA9</a></html>", false);
    EXPECT_FALSE(none.LevelModel);
}

TEST(WSLevelParser, PagesWithoutMarkersGiveNoRecord) {
    const std::string page = Fixture("no_markers.html");
    LogCapture log;
    WordStackLevelParser ws(5, page, false);
    SecondSiteLevelParser ss(5, page, false);
    EXPECT_FALSE(ws.LevelModel);
    EXPECT_FALSE(ss.LevelModel);
    // Each parser logs one error, which makes two. The count is taken before the next parser runs,
    // as that one is refused for the same level.
    EXPECT_EQ(log.Count("WSLevelParser=ERROR= level: 5"), 2);
    // A hint without any word is not a level either.
    WordStackLevelParser noWords(5, "<h3>Hint: Empty</h3></html>", false);
    EXPECT_FALSE(noWords.LevelModel);
}

TEST(WSLevelParser, TruncatedPagesNeverGiveARecord) {
    // The flag picks the parser, and the level numbers used below match the pages, so a refusal
    // can't come from asking for the wrong level.
    const std::vector<std::pair<std::string, bool>> pages = {{"wordstack_level_12.html", true},
                                                             {"secondsite_level_7.html", false}};
    for (const auto& [name, firstSite] : pages) {
        const std::string page = Fixture(name);
        const std::size_t closing = page.rfind("</html>");
        // Guards the loop: without the closing tag its bound would be npos and the views would run
        // past the end of the page.
        ASSERT_NE(closing, std::string::npos);
        // Tries every length from zero up to just before the closing tag. Even a cut that leaves
        // all the words in place must be refused, since a partly loaded page could otherwise pass
        // as a level with a shortened list.
        for (std::size_t cut = 0; cut < closing; ++cut) {
            LogCapture log;
            const std::string_view part(page.data(), cut);
            bool got = false;
            if (firstSite)
                got = WordStackLevelParser(12, part, false).LevelModel.has_value();
            else
                got = SecondSiteLevelParser(7, part, false).LevelModel.has_value();
            // Asserts rather than expects, so a failure stops at the first bad cut instead of
            // being repeated for thousands of them.
            ASSERT_FALSE(got) << name << " cut at " << cut;
            ASSERT_TRUE(log.Contains(LogLevel::ERROR, "WSLevelParser=ERROR=")) << name << " cut at " << cut;
        }
    }
}

TEST(WSLevelParser, HugePagesAndEndlessWordListsAreRefused) {
    std::string huge = "<h3>Hint: Big</h3>";
    // The filler alone reaches the limit, and the hint and closing tag push the page over it.
    huge.append(WSLevelParser::MAX_PAGE_SIZE, 'x');
    huge += "</html>";
    LogCapture log;
    EXPECT_FALSE(WordStackLevelParser(1, huge, false).LevelModel);
    EXPECT_FALSE(SecondSiteLevelParser(1, huge, false).LevelModel);
    // The page has no words and would give no record anyway, so only the log text proves that its
    // size was the reason.
    EXPECT_TRUE(log.Contains("too large"));

    std::string many = "<h3>Hint: Many</h3>";
    // The `<=` makes one link more than the limit. They all hold the same word, so repeats count
    // towards the limit.
    for (std::size_t i = 0; i <= WSLevelParser::MAX_WORDS; ++i)
        many += "<a class=\"btn btn-outline words\">word</a>";
    many += "</html>";
    EXPECT_FALSE(WordStackLevelParser(1, many, false).LevelModel);
    EXPECT_TRUE(log.Contains("too many words"));
}

TEST(WSLevelSheet, ReportsUnreadableRowsByLineAndSkipsThem) {
    const std::string sheet = std::string(WSLevelSheet::TSV_HEADER) +
                              "\r\n"
                              "1\t[\"cat\",\"dog\"]\t\tPets\r\n"
                              "2\t\t\t\n"
                              "3\t[\"sun\"]\tSky\n"
                              "4\t[\"red\",\"blue\"]\t\tColours\n"
                              "\n";
    std::vector<WSLevelSheet::Problem> problems;
    LogCapture log;
    const auto rows = WSLevelSheet::Read(sheet, &problems);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].line, 1);
    EXPECT_EQ(rows[0].level.Id, "WS_001");
    EXPECT_EQ(rows[1].line, 4);
    EXPECT_EQ(rows[1].level.Title, "Colours");
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].line, 2);
    EXPECT_EQ(problems[1].line, 3);
    EXPECT_TRUE(log.Contains(LogLevel::WARNING, "Level sheet line 2"));
    EXPECT_TRUE(log.Contains(LogLevel::WARNING, "Level sheet line 3"));

    problems.clear();
    EXPECT_EQ(WSLevelSheet::Read("id\twords\n1\t[\"a\"]\t\tA\n", &problems).size(), 1u);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].line, 0);
}
