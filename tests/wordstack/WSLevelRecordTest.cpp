// Level records, layouts, the saved-level record and the chapter container.
#include <gtest/gtest.h>

#include "platform/FakePlatform.h"
#include "platform/Log.h"
#include "tests/wordstack/WSTestSupport.h"
#include "wordstack/WSChapterFile.h"
#include "wordstack/WSLetterBoardManager.h"
#include "wordstack/WSLevelModel.h"
#include "wordstack/WSLevelParser.h"
#include "wordstack/WSLevelProgressDataModel.h"

TEST(WSLevelModel, IdHasAtLeastThreeDigits) {
    EXPECT_EQ(WSLevelModel::FormatId("WS_", 7), "WS_007");
    EXPECT_EQ(WSLevelModel::FormatId("WS_", 12), "WS_012");
    EXPECT_EQ(WSLevelModel::FormatId("WS_", 1234), "WS_1234");
    EXPECT_EQ(WSLevelModel::FormatId("SS_", 100), "SS_100");
    // The two ends of the int range. The lowest value is written as a subtraction because
    // 2147483648 does not fit an int, so negating it would not give an int constant.
    EXPECT_EQ(WSLevelModel::FormatId("WS_", 2'147'483'647), "WS_2147483647");
    EXPECT_EQ(WSLevelModel::FormatId("WS_", -2'147'483'647 - 1), "WS_-2147483648");
}

TEST(WSLevelModel, LayoutJsonIsRowsOfLettersBottomFirst) {
    // C, A, T on the bottom row and an A above the C.
    const WSLayoutDataModel layout = wstest::Layout({"a..", "cat"});
    EXPECT_EQ(layout.ToJsonText(), R"({"Rows":[{"Letters":["c","a","t"]},{"Letters":["a","",""]}]})");
    const auto back = WSLayoutDataModel::FromJsonText(layout.ToJsonText());
    EXPECT_EQ(back.Width(), 3);
    EXPECT_EQ(back.Height(), 2);
    EXPECT_EQ(back.Rows[1].Letters[0], "a");
}

TEST(WSLevelModel, ConstructorReadsLayoutTextAndRoundTripsThroughJson) {
    WSLevelModel level(5, "Pets", {"cat", "dog"}, "WS_", R"({"Rows":[{"Letters":["c","a","t"]}]})");
    ASSERT_TRUE(level.HasPrefixLayout());
    // Empty layout text means no layout and is accepted. Text that is there but can't be read
    // throws from the constructor, so callers passing outside text must expect JsonTypeError.
    WSLevelModel none(6, "Pets", {"cat"}, "WS_", "");
    EXPECT_FALSE(none.PrefixLayout.has_value());
    EXPECT_THROW(WSLevelModel(7, "x", {"cat"}, "WS_", "[1,2"), JsonTypeError);

    const Json j = level.ToJson();
    // Compared as text, which fixes the order of the members as well as their values.
    EXPECT_EQ(j.dump(),
              R"({"Id":"WS_005","Title":"Pets","PrefixLayout":{"Rows":[{"Letters":["c","a","t"]}]},)"
              R"("WordList":["cat","dog"]})");
    WSLevelModel read;
    read.FromJson(j);
    EXPECT_EQ(read.Id, "WS_005");
    EXPECT_EQ(read.WordList, level.WordList);
    ASSERT_TRUE(read.PrefixLayout);
    EXPECT_EQ(read.PrefixLayout->ToJsonText(), level.PrefixLayout->ToJsonText());
    WSLevelModel copy;
    copy.Clone(level);
    EXPECT_EQ(copy.ToJson(), level.ToJson());
}

TEST(WSLevelProgressDataModel, WritesMembersInOrderAndReadsBack) {
    WSLevelProgressDataModel record;
    record.Id = "WS_003";
    record.Layout = wstest::Layout({"cat"});
    record.WordList = {"cat", "dog"};
    record.SolvedWords = {"dog"};
    // The same word is hinted twice with different boosts and both entries are kept in order. PosX
    // 2 is the "t" of "cat", counted from zero.
    record.HintedWords = {{"cat", 2, 0, CommodityType::BOOST_HINT},
                          {"cat", 0, 0, CommodityType::BOOST_CLEAR}};
    record.BonusWords = {"act"};
    const std::string text = record.ToJsonText();
    // The boosts are written as numbers, 1 for the hint and 2 for the clear. Renumbering
    // CommodityType would change what records saved earlier mean.
    EXPECT_EQ(text,
              R"({"Id":"WS_003","Layout":{"Rows":[{"Letters":["c","a","t"]}]},"WordList":["cat","dog"],)"
              R"("SolvedWords":["dog"],"HintedWords":[{"Word":"cat","PosX":2,"PosY":0,"BoostType":1},)"
              R"({"Word":"cat","PosX":0,"PosY":0,"BoostType":2}],"BonusWords":["act"]})");
    const auto back = WSLevelProgressDataModel::Parse(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ToJsonText(), text);
}

TEST(WSLevelProgressDataModel, RejectsRecordsThatAreNotABoard) {
    // The cases go from text that isn't JSON to a layout that isn't a rectangle, such as a row of
    // two letters above which stands a row of one. Each must also fill in the error text.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"not json", "{"},
        {"an array", "[]"},
        {"wrong type", R"({"Id":5})"},
        {"no layout", R"({"Id":"WS_001"})"},
        {"empty rows", R"({"Id":"WS_001","Layout":{"Rows":[]}})"},
        {"zero width", R"({"Id":"WS_001","Layout":{"Rows":[{"Letters":[]}]}})"},
        {"ragged rows", R"({"Id":"WS_001","Layout":{"Rows":[{"Letters":["a","b"]},{"Letters":["a"]}]}})"},
        {"hint of wrong type", R"({"Id":"WS_001","Layout":{"Rows":[{"Letters":["a"]}]},"HintedWords":[1]})"},
    };
    for (const auto& [name, text] : cases) {
        std::string error;
        EXPECT_FALSE(WSLevelProgressDataModel::Parse(text, &error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
    // Builds a single row of 65 letters. It is valid JSON and even in shape, so what is tested is
    // its width.
    std::string huge = R"({"Id":"WS_001","Layout":{"Rows":[{"Letters":[)";
    for (int i = 0; i < 65; ++i)
        huge += i ? ",\"a\"" : "\"a\"";
    huge += "]}]}}";
    EXPECT_FALSE(WSLevelProgressDataModel::Parse(huge));
}

TEST(WSChapterFile, WritesAndReadsNamedRecords) {
    WSChapterDataModel chapter;
    chapter.Chapter = 2;
    chapter.LevelModels.push_back(wstest::Level({"cat", "dog"}, {}, 21));
    // The arguments are the words, the layout rows from the top and the level number, which gives
    // WS_022. The level before it passes an empty layout.
    chapter.LevelModels.push_back(wstest::Level({"sun"}, {"sun"}, 22));
    WSChapterFile file;
    file.Add("ws_chapter_2", chapter);
    const std::string text = file.Write();
    // The container is plain text: a line with the format name and version, then for each record a
    // line with its name, a tab and its size, followed by the record itself.
    EXPECT_TRUE(text.starts_with("WSCHAPTERS 1\nws_chapter_2\t"));

    const auto read = WSChapterFile::Parse(text, "ws_chapter_2");
    ASSERT_TRUE(read);
    const auto loaded = read->Load("ws_chapter_2");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Chapter, 2);
    ASSERT_EQ(loaded->LevelModels.size(), 2u);
    EXPECT_EQ(loaded->LevelModels[1].Id, "WS_022");
    EXPECT_TRUE(loaded->LevelModels[1].HasPrefixLayout());
    LogCapture log;
    // A name that isn't in the container gives no chapter and a log line, and does not throw.
    EXPECT_FALSE(read->Load("ws_chapter_3"));
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "no record ws_chapter_3"));
}

TEST(WSChapterFile, BrokenContainersAreRejectedWithALogLine) {
    WSChapterDataModel chapter;
    chapter.Chapter = 1;
    chapter.LevelModels.push_back(wstest::Level({"cat"}));
    WSChapterFile file;
    file.Add("ws_chapter_1", chapter);
    const std::string good = file.Write();
    // Each text breaks one step of reading: the first line, the size field or the record's length.
    // In the third case 99999 is announced but only two characters follow.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"empty", ""},
        {"other magic", "PK\x03\x04 zip"},
        {"size too large", "WSCHAPTERS 1\nws_chapter_1\t99999\n{}"},
        {"size not a number", "WSCHAPTERS 1\nws_chapter_1\tten\n{}"},
        {"no size", "WSCHAPTERS 1\nws_chapter_1\n{}"},
        {"truncated", good.substr(0, good.size() / 2)},
    };
    for (const auto& [name, text] : cases) {
        LogCapture log;
        EXPECT_FALSE(WSChapterFile::Parse(text, "ws_chapter_1")) << name;
        // The empty text holds no record name, so the name in the log has to come from the second
        // argument of Parse.
        EXPECT_TRUE(log.Contains(LogLevel::ERROR, "ws_chapter_1")) << name;
    }
    // A well-formed container whose record is not a chapter: the record does not load.
    const auto odd = WSChapterFile::Parse("WSCHAPTERS 1\nws_chapter_1\t9\n[1, 2, 3]\n", "x");
    ASSERT_TRUE(odd);
    LogCapture log;
    EXPECT_FALSE(odd->Load("ws_chapter_1"));
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "does not parse"));
}

TEST(WSLetterBoardManager, LevelsBeyondTheBoardsLimitsAreRefused) {
    // These four sit exactly on the limits and are built from the constants. The expected messages
    // further down spell the numbers out, so changing a constant means changing those texts too.
    const std::string longest(WSLevelModel::MAX_WORD_SIZE, 'a');
    const std::vector<std::string> mostWords(WSLevelModel::MAX_WORDS, "cat");
    const std::vector<std::string> widest{std::string(WSLetterBoardManager::MAX_BOARD_WIDTH, 'a')};
    const std::vector<std::string> highest(WSLetterBoardManager::MAX_BOARD_HEIGHT, "a");
    struct Case {
        WSLevelModel level;
        std::string problem;  // empty: the board can be built
    };
    // The word list is a plain valid one, so only the layout can cause a refusal. The layout
    // doesn't have to spell the word.
    auto withLayout = [](std::vector<std::string> topFirst) { return wstest::Level({"cat"}, topFirst); };
    std::vector<std::string> tooMany = mostWords;
    tooMany.push_back("dog");
    std::vector<std::string> tooHigh = highest;
    tooHigh.push_back("a");
    // The limits are tested in pairs, the last size that passes and the first that fails: 100 and
    // 101 words, 40 and 41 letters, 10 and 11 columns, 13 and 14 rows.
    const Case cases[] = {
        {wstest::Level(mostWords), ""},
        {wstest::Level(tooMany), "101 words, at most 100"},
        {wstest::Level({longest}), ""},
        {wstest::Level({longest + "a"}), "a word of 41 letters, at most 40"},
        {wstest::Level({}), "no words"},
        {wstest::Level({"cat", ""}), "an empty word"},
        {withLayout(widest), ""},
        {withLayout({widest[0] + "a"}), "a layout of 11 x 1, at most 10 x 13"},
        {withLayout(highest), ""},
        {withLayout(tooHigh), "a layout of 1 x 14, at most 10 x 13"},
    };
    for (const auto& c : cases) {
        const auto problem = WSLetterBoardManager::CheckLevel(c.level);
        // CheckLevel returns nothing for a usable level, which is turned into an empty string here
        // to match the empty expectation.
        EXPECT_EQ(problem.value_or(""), c.problem);
    }
}

TEST(WSLevelSheet, ARowBeyondTheBoardsLimitsIsRefused) {
    std::string words = "[";
    // Runs one past the limit to make 101 words, with a comma before all but the first. The words
    // are identical, so repeats are counted when a row is read.
    for (std::size_t i = 0; i <= WSLevelModel::MAX_WORDS; ++i)
        words += std::string(i ? "," : "") + "\"cat\"";
    words += "]";
    WordStackLevelParser parser(1, "1\t" + words + "\t\tAnimals", true);
    EXPECT_FALSE(parser.LevelModel);
    // The same text that CheckLevel gives for 101 words, so a level the board can't hold is
    // already refused when the sheet is read.
    EXPECT_EQ(parser.Error(), "101 words, at most 100");
}
