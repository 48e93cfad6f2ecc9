// Base64, randomness, shuffles, weighted choice, files, breadcrumbs and the log file.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/Base64.h"
#include "platform/FakePlatform.h"
#include "platform/Log.h"
#include "platform/RandomAndTime.h"

TEST(Base64, RoundTripAndRejectsGarbage) {
    const std::string json = R"({"UNLOCK_DAILY_GIFT_LEVEL": 12, "text": "caf\u00e9 ✓"})";
    const std::string long_text(5000, 'q');
    for (const std::string& s : {std::string(), std::string("a"), std::string("ab"), json, long_text}) {
        const std::string encoded = Base64::Encode(s);
        EXPECT_EQ(encoded.find('\n'), std::string::npos);
        EXPECT_EQ(Base64::Decode(encoded), s);
    }
    EXPECT_EQ(Base64::Encode("hello"), "aGVsbG8=");
    EXPECT_EQ(Base64::Decode("aGVs\nbG8="), "hello");
    EXPECT_EQ(Base64::Decode("{\"a\":1}"), std::nullopt);
    EXPECT_EQ(Base64::Decode("aGVsbG8"), std::nullopt);
    EXPECT_EQ(Base64::Decode("aG=sbG8="), std::nullopt);
}

TEST(Random, RangesAndSeeds) {
    UniformRandom r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.Range(2, 5);
        EXPECT_GE(v, 2);
        EXPECT_LT(v, 5);
        seen.insert(v);
        const float f = r.Range(0.5f, 1.5f);
        EXPECT_GE(f, 0.5f);
        EXPECT_LE(f, 1.5f);
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(r.Range(4, 4), 4);
    SeededRandom a(99), b(99);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(a.Next(1000), b.Next(1000));
}

TEST(Utils, RandomCharacterDrawsFromTheGivenLetters) {
    FakePlatform platform;
    std::map<char, int> counts;
    for (int i = 0; i < 3000; ++i) {
        const char c = WordSearch::Utils::RandomCharacter();
        EXPECT_TRUE(c >= 'a' && c <= 'z');
        ++counts[WordSearch::Utils::RandomCharacter("abb")];
    }
    EXPECT_EQ(counts.size(), 2u);
    EXPECT_GT(counts['b'], counts['a'] * 3 / 2);  // twice as likely, with room for chance
}

TEST(Utils, ShuffleKeepsElementsAndLeavesTinyListsAlone) {
    FakePlatform platform;
    std::vector<int> empty, one{5};
    WordSearch::Utils::Shuffle(empty);
    WordSearch::Utils::Shuffle(one);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int>{5});
    std::vector<int> v{1, 2, 3, 4, 5, 6, 7, 8};
    auto w = v;
    WordSearch::Utils::Shuffle(v);
    WordStack::Utils::Shuffle(w);
    EXPECT_TRUE(std::is_permutation(v.begin(), v.end(), w.begin()));
    EXPECT_NE(v, w);  // independent generators
}

TEST(Utils, WeightedChoiceFollowsWeights) {
    struct Item {
        int weight;
        char id;
    };
    FakePlatform platform;
    const std::vector<Item> items{{1, 'a'}, {0, 'b'}, {3, 'c'}};
    std::map<char, int> counts;
    for (int i = 0; i < 4000; ++i)
        ++counts[WordSearch::Utils::GetRandomRewardByWeight(items).id];
    EXPECT_EQ(counts['b'], 0);
    EXPECT_NEAR(counts['a'] / 4000.0, 0.25, 0.04);
    const std::vector<Item> zeros{{0, 'x'}, {0, 'y'}};
    EXPECT_EQ(WordSearch::Utils::GetRandomRewardByWeight(zeros).id, 'y');
    // Scripted draws: 0 < 1 picks the first item.
    platform.random.QueueInt(0);
    EXPECT_EQ(WordSearch::Utils::GetRandomRewardByWeight(items).id, 'a');
}

TEST(Utils, ClockStampsComeFromTheService) {
    FakePlatform platform;
    platform.clock.SetUtcMs(1'000'000);
    platform.clock.SetLocalOffsetMs(3'600'000);
    EXPECT_EQ(WordSearch::Utils::GetCurrentUtcLong(), 1'000'000);
    EXPECT_EQ(WordSearch::Utils::GetCurrentLocalTimeMilliseconds(), 4'600'000);
}

TEST(FileSystem, WritesAtomicallyAndReportsFailures) {
    TempFileSystem files;
    const auto p = files.DataFolder() / "2.0.5" / "gameConfig.txt";
    ASSERT_TRUE(FileSystem::CreateDirectories(p.parent_path()));
    ASSERT_TRUE(FileSystem::WriteText(p, "abc"));
    EXPECT_EQ(FileSystem::ReadText(p), "abc");
    EXPECT_FALSE(FileSystem::Exists(p.string() + ".tmp"));
    EXPECT_EQ(FileSystem::ReadText(files.DataFolder() / "missing"), std::nullopt);
    LogCapture log;
    EXPECT_FALSE(FileSystem::WriteText(files.DataFolder() / "no" / "such" / "folder" / "f", "x"));
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "no/such/folder/f"));
}

TEST(CrashBreadcrumbs, RingKeepsTheLatestNotes) {
    TempFileSystem files;
    RingCrashBreadcrumbs crumbs(files.DataFolder() / "crash.txt", 3);
    for (const char* n : {"a", "b", "c", "d"})
        crumbs.Leave(n);
    EXPECT_EQ(crumbs.Recent(), (std::vector<std::string>{"b", "c", "d"}));
    crumbs.WriteCrashFile();
    EXPECT_EQ(FileSystem::ReadText(files.DataFolder() / "crash.txt"), "b\nc\nd\n");
}

TEST(CrashBreadcrumbs, DetailsFollowTheNoteInATextRing) {
    TempFileSystem files;
    RingCrashBreadcrumbs crumbs(files.DataFolder() / "crash.txt", 3);
    ICrashBreadcrumbs& service = crumbs;
    service.LeaveWithMetadata("AccountManager Start Complete", {{"level", "3"}, {"stackLevel", "1"}});
    EXPECT_EQ(crumbs.Recent(),
              (std::vector<std::string>{"AccountManager Start Complete level=3 stackLevel=1"}));
}

TEST(Log, TheLogFileRotatesAndNeverHoldsMoreThanItsFiles) {
    TempFileSystem files;
    FileSystem::CreateDirectories(files.DataFolder());
    const auto path = files.DataFolder() / "game.log";
    constexpr std::size_t FILE_BYTES = 4096;
    Log::SetFile(path.string(), FILE_BYTES, 3);
    for (int i = 0; i < 150; ++i)
        Log::Info(fmt::format("line {:03} {}", i, std::string(80, 'x')));
    Log::SetFile("");
    std::uintmax_t total = 0;
    for (const char* name : {"game.log", "game.1.log", "game.2.log"}) {
        const auto file = files.DataFolder() / name;
        ASSERT_TRUE(std::filesystem::exists(file)) << name;
        EXPECT_LE(std::filesystem::file_size(file), FILE_BYTES) << name;
        total += std::filesystem::file_size(file);
    }
    EXPECT_FALSE(std::filesystem::exists(files.DataFolder() / "game.3.log"));
    EXPECT_LE(total, 3 * FILE_BYTES);
    EXPECT_NE(FileSystem::ReadText(path).value_or("").find("line 149"), std::string::npos) << "newest in front";
}

TEST(Log, ADigestNamesATextWithoutHoldingIt) {
    EXPECT_EQ(Log::Digest(""), "cbf29ce484222325");
    EXPECT_EQ(Log::Digest("a"), "af63dc4c8601ec8c");
    EXPECT_NE(Log::Digest(R"({"A":1})"), Log::Digest(R"({"A":2})"));
    EXPECT_EQ(Log::Digest(std::string(8 << 20, 'x')).size(), 16u);
}
