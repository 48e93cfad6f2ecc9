// Chapter lookup on the shipped chapter files and on missing or broken ones.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/FakePlatform.h"
#include "platform/Log.h"
#include "tests/wordstack/WSTestSupport.h"
#include "wordstack/WSChapterFile.h"
#include "wordstack/WSChapterManager.h"

namespace {
// A content folder of its own, removed afterwards.
struct TempContent {
    // The folder is created by the constructor and deleted by the destructor, so a platform or
    // manager that reads from it must be declared after it and so be destroyed first. Both tests
    // that use it keep that order.
    std::filesystem::path root;
    TempContent() {
        // The running test's name is part of the folder name, so tests with different names do not
        // write into each other's content. current_test_info() is null outside a running test, so
        // this type can be built only inside a test body.
        root = std::filesystem::temp_directory_path() /
               ("ws_content_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root / WSChapterManager::CHAPTER_FOLDER);
    }
    ~TempContent() { std::filesystem::remove_all(root); }
    void Write(const std::string& name, const std::string& text) const {
        FileSystem::WriteText(root / WSChapterManager::CHAPTER_FOLDER / name, text);
    }
};
}  // namespace

TEST(WSChapterManager, ChapterNumbersAndNames) {
    // The expected chapter is the level divided by 20 and rounded up: 20 / 20 gives 1, 21 / 20
    // gives 2, and -19 / 20 rounds up to 0. The largest int is here because adding 19 before
    // dividing would overflow. The smallest one is written as a subtraction because 2147483648 is
    // not an int literal.
    const std::vector<std::pair<int, int>> cases = {{1, 1},
                                                    {20, 1},
                                                    {21, 2},
                                                    {40, 2},
                                                    {41, 3},
                                                    {0, 0},
                                                    {-19, 0},
                                                    {1'263'225'660, 63'161'283},
                                                    {2'147'483'647, 107'374'183},
                                                    {-2'147'483'647 - 1, -107'374'182}};
    for (const auto& [level, chapter] : cases)
        EXPECT_EQ(WSChapterManager::GetChapterForWordStackLevel(level), chapter) << level;
    EXPECT_EQ(WSChapterManager::GetChapterName(3), "ws_chapter_3");
}

TEST(WSChapterManager, TheLastLevelNumberIsLookedUpLikeAnyOther) {
    FakePlatform platform(GAME_SOURCE_DIR "/content");
    WSChapterManager chapters;
    EXPECT_FALSE(chapters.GetLevel(2'147'483'647));  // no such chapter file yet: the coming-soon notice
    // A failed lookup leaves no chapter name behind, and the next lookup on the same manager still
    // works.
    EXPECT_EQ(chapters.LoadedChapterName(), "");
    EXPECT_TRUE(chapters.GetLevel(1));
}

TEST(WSChapterManager, FindsShippedLevelsAndOpensAChapterOnce) {
    FakePlatform platform(GAME_SOURCE_DIR "/content");
    WSChapterManager chapters;
    EXPECT_EQ(WSChapterManager::Instance, &chapters);
    LogCapture log;

    const auto first = chapters.GetLevel(1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Id, "WS_001");
    EXPECT_TRUE(log.Contains(LogLevel::INFO, "load level WS_001"));
    // Level 20 is the last of chapter 1, so it comes from the chapter that level 1 already opened
    // and the open count stays at 1. Level 21 is the first that needs another chapter.
    const auto twentieth = chapters.GetLevel(20);
    ASSERT_TRUE(twentieth);
    EXPECT_EQ(twentieth->Id, "WS_020");
    EXPECT_EQ(chapters.OpenCount(), 1);
    EXPECT_EQ(chapters.LoadedChapterName(), "ws_chapter_1");

    const auto next = chapters.GetLevel(21);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->Id, "WS_021");
    EXPECT_EQ(chapters.GetLevel(40)->Id, "WS_040");
    EXPECT_EQ(chapters.OpenCount(), 2);
    EXPECT_EQ(chapters.LoadedChapterName(), "ws_chapter_2");
    // A level taken earlier stays valid after its chapter was closed.
    EXPECT_EQ(first->Title, "Pets");

    // Both numbers round up to chapter 0, which has no file.
    EXPECT_FALSE(chapters.GetLevel(0));
    EXPECT_FALSE(chapters.GetLevel(-5));
}

TEST(WSChapterManager, NoChapterFileMeansNoLevel) {
    FakePlatform platform(GAME_SOURCE_DIR "/content");
    WSChapterManager chapters;
    // Level 100 closes chapter 5 and level 101 would start chapter 6, so these two lines sit on
    // either side of the end of the shipped chapters.
    EXPECT_TRUE(chapters.GetLevel(100));
    EXPECT_FALSE(chapters.GetLevel(101));
    EXPECT_FALSE(chapters.GetLevel(10000));
    // The chapter that is still open serves its levels again.
    EXPECT_TRUE(chapters.GetLevel(1));
}

TEST(WSChapterManager, BrokenChapterFilesAreLoggedAndGiveNoLevel) {
    TempContent content;
    WSChapterDataModel shortChapter;
    shortChapter.Chapter = 2;
    // The chapter holds level 21 alone. Asking for level 22 therefore reaches a well-formed file
    // and record and fails only at the search for the level, while level 21 still has to load.
    shortChapter.LevelModels.push_back(wstest::Level({"cat"}, {}, 21));
    WSChapterFile shortFile;
    shortFile.Add("ws_chapter_2", shortChapter);
    WSChapterFile misnamed;
    // This container is valid, but it is saved below as ws_chapter_3 while its one record is named
    // ws_chapter_9, so the lookup by record name finds nothing.
    misnamed.Add("ws_chapter_9", shortChapter);

    content.Write("ws_chapter_1", "this is not a chapter file");
    content.Write("ws_chapter_2", shortFile.Write());
    content.Write("ws_chapter_3", misnamed.Write());
    // The record header announces 50 characters but only five follow.
    content.Write("ws_chapter_4", "WSCHAPTERS 1\nws_chapter_4\t50\n{\"Cha");
    // Here the announced 18 is the true length of the JSON text, so the record is read whole and
    // the failure comes from the parser, which meets a string where the chapter number belongs.
    content.Write("ws_chapter_5", "WSCHAPTERS 1\nws_chapter_5\t18\n{\"Chapter\":\"five\"}\n");
    WSChapterDataModel wordless;
    wordless.Chapter = 6;
    // Levels 101 and 102 cannot be played, the first having no words and the second an empty one.
    // Level 103 in the same chapter is sound, which shows that a bad level does not take its
    // neighbours with it.
    wordless.LevelModels.push_back(wstest::Level({}, {}, 101));
    wordless.LevelModels.push_back(wstest::Level({"cat", ""}, {}, 102));
    wordless.LevelModels.push_back(wstest::Level({"cat"}, {}, 103));
    WSChapterFile wordlessFile;
    wordlessFile.Add("ws_chapter_6", wordless);
    content.Write("ws_chapter_6", wordlessFile.Write());

    FakePlatform platform(content.root);
    WSChapterManager chapters;
    // Each pair is a level to ask for and a piece of the log line it must cause. The levels are
    // picked so that dividing by 20 and rounding up leads to the intended file: 41 to chapter 3,
    // 61 to chapter 4, 81 to chapter 5.
    const std::vector<std::pair<int, std::string>> broken = {
        {1, "not a chapter container"},
        {22, "has no level 22"},
        {41, "no record ws_chapter_3"},
        {61, "broken record header"},
        {81, "does not parse"},
        {101, "level 101 that cannot be played: no words"},
        {102, "level 102 that cannot be played: an empty word"}};
    for (const auto& [level, line] : broken) {
        // A fresh capture for each level keeps a line logged for an earlier level from satisfying
        // this one.
        LogCapture log;
        EXPECT_FALSE(chapters.GetLevel(level)) << level;
        EXPECT_TRUE(log.Contains(line)) << level << " should log " << line;
    }
    EXPECT_TRUE(chapters.GetLevel(21));
    EXPECT_TRUE(chapters.GetLevel(103));
}

TEST(WSChapterManager, AChapterFileMissingBeforeTheLastIsDamageAndPastTheLastIsTheEnd) {
    const std::filesystem::path shipped = GAME_SOURCE_DIR "/content/WordStacks/Android";
    struct Case {
        const char* name;
        std::vector<int> chapters;  // the shipped chapter files the content holds
        int level;
        bool found;
        const char* problem;  // empty: no damage
    };
    // With chapters 1 and 3 present, level 25 belongs to chapter 2, which lies before the last
    // file and so counts as damage. Level 61 belongs to chapter 4, past the last file, and is
    // simply the end of the content.
    const Case cases[] = {
        {"a chapter in the middle missing", {1, 3}, 25, false, "the chapter file ws_chapter_2 is missing"},
        {"the first chapter missing", {2, 3}, 1, false, "the chapter file ws_chapter_1 is missing"},
        {"no chapter at all", {}, 1, false, "there is no chapter file in WordStacks/Android"},
        {"the chapter after the last", {1, 3}, 61, false, ""},
        {"the last level of the last chapter", {1, 3}, 60, true, ""},
        {"a chapter after a gap", {1, 3}, 41, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempContent content;
        // Only the listed chapters are copied from the shipped content. The result of ReadText is
        // dereferenced unchecked, so each listed chapter must exist there.
        for (int chapter : c.chapters)
            content.Write(WSChapterManager::GetChapterName(chapter),
                          *FileSystem::ReadText(shipped / WSChapterManager::GetChapterName(chapter)));
        FakePlatform platform(content.root);
        WSChapterManager chapters;
        LogCapture log;
        EXPECT_EQ(chapters.GetLevel(c.level).has_value(), c.found);
        // An empty expected text is found at position 0 of any string, so the search on the next
        // line proves nothing for the cases without damage. This comparison is what checks them.
        EXPECT_EQ(chapters.Problem().empty(), !*c.problem);
        EXPECT_NE(chapters.Problem().find(c.problem), std::string::npos) << chapters.Problem();
        if (*c.problem)
            EXPECT_TRUE(log.Contains(LogLevel::ERROR, c.problem));
        else
            EXPECT_FALSE(log.Contains(LogLevel::ERROR, "chapter"));
    }
}
