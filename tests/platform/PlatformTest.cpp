// Base64, randomness, shuffles, weighted choice, files, breadcrumbs and the log file.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <set>

#include "platform/Base64.h"
#include "platform/FakePlatform.h"
#include "platform/Log.h"
#include "platform/RandomAndTime.h"

// Checks the platform layer one service at a time: text encoding, random numbers, the utilities
// built on them, files, crash notes, the fake clock and the log file. Tests of the utilities
// create a FakePlatform first; WordSearch::Utils then takes its draws and its time from that
// object without being handed it, so a test can queue a draw or set the clock. Tests that touch
// files work below a TempFileSystem folder. Checks on chance results compare counts over many
// draws with a tolerance.
TEST(Base64, RoundTripAndRejectsGarbage) {
    const std::string json = R"({"UNLOCK_DAILY_GIFT_LEVEL": 12, "text": "caf\u00e9 ✓"})";
    const std::string long_text(5000, 'q');
    // Lengths 0, 1 and 2 cover the empty text and both kinds of padding; the 5000 characters
    // encode to 6668, long enough to expose an encoder that wraps its lines.
    for (const std::string& s : {std::string(), std::string("a"), std::string("ab"), json, long_text}) {
        const std::string encoded = Base64::Encode(s);
        EXPECT_EQ(encoded.find('\n'), std::string::npos);
        EXPECT_EQ(Base64::Decode(encoded), s);
    }
    EXPECT_EQ(Base64::Encode("hello"), "aGVsbG8=");
    // Decoding is more lenient than encoding: a line break inside the text is skipped, though
    // Encode does not write one.
    EXPECT_EQ(Base64::Decode("aGVs\nbG8="), "hello");
    EXPECT_EQ(Base64::Decode("{\"a\":1}"), std::nullopt);
    // Seven characters are not a whole number of groups of four, so missing padding is refused
    // rather than filled in. The next case has its padding in the middle.
    EXPECT_EQ(Base64::Decode("aGVsbG8"), std::nullopt);
    EXPECT_EQ(Base64::Decode("aG=sbG8="), std::nullopt);
}

// Integer ranges leave out the upper bound while float ranges may return it, hence LT for one and
// LE for the other. Range(2, 5) can give 2, 3 and 4, so the set must end with three values.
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

TEST(Random, IntegerRangesHoldAtTheirEdges) {
    UniformRandom r(3);
    constexpr int MIN = std::numeric_limits<int>::min();
    constexpr int MAX = std::numeric_limits<int>::max();
    // The upper bound b is exclusive, so {0, 1} can only give 0. An empty or reversed range gives
    // a: {9, 2} yields 9. The case from MIN to MAX has a width that does not fit an int.
    const struct {
        int a, b, low, high;  // every draw within [low, high]
    } cases[] = {{0, 1, 0, 0},
                 {-4, -3, -4, -4},
                 {MAX - 1, MAX, MAX - 1, MAX - 1},
                 {MIN, MIN + 1, MIN, MIN},
                 {MIN, MAX, MIN, MAX - 1},
                 {7, 7, 7, 7},
                 {9, 2, 9, 9},
                 {-5, 5, -5, 4}};
    for (const auto& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 500; ++i) {
            const int v = r.Range(c.a, c.b);
            ASSERT_GE(v, c.low) << c.a << " " << c.b;
            ASSERT_LE(v, c.high) << c.a << " " << c.b;
            seen.insert(v);
        }
        // Widened before subtracting, because the full range holds 2^32 - 1 values and would
        // overflow an int.
        const std::int64_t values = std::int64_t{c.high} - c.low + 1;
        // 500 draws can be expected to hit every value only in a small range; the widest one
        // checked here, -5 to 4, has ten.
        if (values <= 16) {
            EXPECT_EQ(static_cast<std::int64_t>(seen.size()), values) << c.a << " " << c.b;
        }
    }
}

TEST(Random, IntegerDrawsAreUniformEvenForSpansNearTheGeneratorsRange) {
    UniformRandom r(11);
    // Six faces: every count within 4.4 standard deviations of 10000.
    std::array<int, 6> faces{};
    for (int i = 0; i < 60000; ++i)
        ++faces[static_cast<std::size_t>(r.Range(0, 6))];
    for (int count : faces)
        EXPECT_NEAR(count, 10000, 400);
    // A span of 3 * 2^30 is three quarters of the 32-bit draw: a modulo gives the lowest third of the values
    // half of the draws, and a multiply without rejection gives every third value half of the draws.
    constexpr std::int64_t span = 3ll << 30;
    constexpr int a = std::numeric_limits<int>::min();
    // The sum is -2^31 + 3 * 2^30 = 2^30, which fits an int although the span itself does not.
    const int b = static_cast<int>(a + span);
    int lowThird = 0, everyThird = 0;
    constexpr int draws = 30000;
    for (int i = 0; i < draws; ++i) {
        // The subtraction needs 64 bits: offsets reach 3 * 2^30 - 1, beyond the largest int.
        const std::int64_t offset = static_cast<std::int64_t>(r.Range(a, b)) - a;
        ASSERT_GE(offset, 0);
        ASSERT_LT(offset, span);
        lowThird += offset < (1ll << 30) ? 1 : 0;
        everyThird += offset % 3 == 0 ? 1 : 0;
    }
    // The standard deviation of this share is about 0.003, so 0.02 leaves room for chance yet is
    // far from the 0.5 of a biased draw.
    EXPECT_NEAR(static_cast<double>(lowThird) / draws, 1.0 / 3, 0.02);
    EXPECT_NEAR(static_cast<double>(everyThird) / draws, 1.0 / 3, 0.02);
}

TEST(Random, FloatRangesIncludeBothEnds) {
    UniformRandom r(5);
    double sum = 0;
    for (int i = 0; i < 20000; ++i) {
        const float f = r.Range(-2.0f, 6.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 6.0f);
        sum += f;
    }
    // The mean of an even spread over -2 to 6 is 2; a draw that favours one end would move it.
    EXPECT_NEAR(sum / 20000, 2.0, 0.1);
    EXPECT_EQ(r.Range(1.5f, 1.5f), 1.5f);
    EXPECT_EQ(r.Range(3.0f, 1.0f), 3.0f);
}

TEST(Random, TheSameSeedGivesTheSameSequenceAndAnotherSeedAnother) {
    UniformRandom a(42), b(42), c(43);
    // Drawing through the interface must advance and return the same sequence as drawing from the
    // concrete class.
    IRandom& viaInterface = b;
    int differ = 0;
    for (int i = 0; i < 100; ++i) {
        const int x = a.Range(0, 1000000);
        EXPECT_EQ(x, viaInterface.Range(0, 1000000));
        differ += x != c.Range(0, 1000000) ? 1 : 0;
    }
    EXPECT_GT(differ, 90);
}

TEST(Utils, RandomCharacterDrawsFromTheGivenLetters) {
    FakePlatform platform;
    std::map<char, int> counts;
    for (int i = 0; i < 3000; ++i) {
        const char c = WordSearch::Utils::RandomCharacter();
        EXPECT_TRUE(c >= 'a' && c <= 'z');
        ++counts[WordSearch::Utils::RandomCharacter("abb")];
    }
    // The size is read before the lookups below, since operator[] on a map adds a missing key.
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
    // Copied before either shuffle, so both lists start in the same order and a difference can
    // come only from the draws. Eight elements have 40320 orders, so a match by chance is rare.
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
    // The weights sum to 4, so 'a' gets a quarter of the draws and 'b', with weight 0, gets none.
    const std::vector<Item> items{{1, 'a'}, {0, 'b'}, {3, 'c'}};
    std::map<char, int> counts;
    for (int i = 0; i < 4000; ++i)
        ++counts[WordSearch::Utils::GetRandomRewardByWeight(items).id];
    EXPECT_EQ(counts['b'], 0);
    EXPECT_NEAR(counts['a'] / 4000.0, 0.25, 0.04);
    // With nothing to weigh, the choice falls to the last item instead of failing.
    const std::vector<Item> zeros{{0, 'x'}, {0, 'y'}};
    EXPECT_EQ(WordSearch::Utils::GetRandomRewardByWeight(zeros).id, 'y');
    // Scripted draws: 0 < 1 picks the first item.
    platform.random.QueueInt(0);
    EXPECT_EQ(WordSearch::Utils::GetRandomRewardByWeight(items).id, 'a');
}

TEST(Utils, WeightedChoiceDrawsOverTheWholeSumPastTwoToThe31) {
    struct Item {
        std::int32_t weight;
        char id;
    };
    FakePlatform platform;
    // Three maximal weights sum to about 6.4e9: a draw cut to 32 bits always lands in the first item.
    const std::vector<Item> items{{INT32_MAX, 'a'}, {INT32_MAX, 'b'}, {INT32_MAX, 'c'}};
    std::map<char, int> counts;
    for (int i = 0; i < 900; ++i)
        ++counts[WordSearch::Utils::GetRandomRewardByWeight(items).id];
    for (char id : {'a', 'b', 'c'})
        EXPECT_NEAR(counts[id] / 900.0, 1.0 / 3, 0.08) << id;
    // Sums that fit an int keep one draw of the int range each.
    EXPECT_EQ(WordSearch::Utils::RandomBelow(0), 0);
    platform.random.QueueInt(6);
    EXPECT_EQ(WordSearch::Utils::RandomBelow(INT32_MAX), 6);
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
    // The folder has to be made first: WriteText does not create parents, as the failing write
    // below shows.
    ASSERT_TRUE(FileSystem::CreateDirectories(p.parent_path()));
    ASSERT_TRUE(FileSystem::WriteText(p, "abc"));
    EXPECT_EQ(FileSystem::ReadText(p), "abc");
    // The text goes through a neighbouring .tmp file, which must be gone once the write has
    // succeeded.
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
    // LeaveWithMetadata is called through the interface, and each detail is appended to the note
    // as " key=value" in the order given.
    ICrashBreadcrumbs& service = crumbs;
    service.LeaveWithMetadata("AccountManager Start Complete", {{"level", "3"}, {"stackLevel", "1"}});
    EXPECT_EQ(crumbs.Recent(),
              (std::vector<std::string>{"AccountManager Start Complete level=3 stackLevel=1"}));
}

TEST(FakeClock, FrameStepsAddUpToWholeSeconds) {
    // A frame lasts 16.67 ms. Dropping the fraction at each step would give 5400 * 16 = 86,400 ms,
    // so the clock has to carry it over.
    FakeClock clock(0);
    for (int i = 0; i < 60 * 90; ++i)  // ninety seconds of frames
        clock.AdvanceSeconds(1.0 / 60.0);
    EXPECT_NEAR(clock.UtcNowMs(), 90'000, 1);
    clock.AdvanceSeconds(1.5);
    EXPECT_NEAR(clock.UtcNowMs(), 91'500, 1);
}

TEST(Log, TheLogFileRotatesAndNeverHoldsMoreThanItsFiles) {
    TempFileSystem files;
    FileSystem::CreateDirectories(files.DataFolder());
    const auto path = files.DataFolder() / "game.log";
    constexpr std::size_t FILE_BYTES = 4096;
    // The limit of 3 counts the file being written. Each of the 150 lines has at least 89
    // characters, over 13,350 bytes in all, which is more than the 12,288 that three files may
    // hold, so the oldest lines must go.
    Log::SetFile(path.string(), FILE_BYTES, 3);
    for (int i = 0; i < 150; ++i)
        Log::Info(fmt::format("line {:03} {}", i, std::string(80, 'x')));
    // The log has to let go of game.log before the sizes are read and before the temporary folder
    // goes away.
    Log::SetFile("");
    std::uintmax_t total = 0;
    for (const char* name : {"game.log", "game.1.log", "game.2.log"}) {
        const auto file = files.DataFolder() / name;
        // An assertion that ends the test, because file_size throws for a file that is not there.
        ASSERT_TRUE(std::filesystem::exists(file)) << name;
        EXPECT_LE(std::filesystem::file_size(file), FILE_BYTES) << name;
        total += std::filesystem::file_size(file);
    }
    EXPECT_FALSE(std::filesystem::exists(files.DataFolder() / "game.3.log"));
    EXPECT_LE(total, 3 * FILE_BYTES);
    EXPECT_NE(FileSystem::ReadText(path).value_or("").find("line 149"), std::string::npos)
        << "newest in front";
}

TEST(Log, ADigestNamesATextWithoutHoldingIt) {
    // Fixed expected values keep digests comparable between runs and builds.
    EXPECT_EQ(Log::Digest(""), "cbf29ce484222325");
    EXPECT_EQ(Log::Digest("a"), "af63dc4c8601ec8c");
    EXPECT_NE(Log::Digest(R"({"A":1})"), Log::Digest(R"({"A":2})"));
    EXPECT_EQ(Log::Digest(std::string(8 << 20, 'x')).size(), 16u);
}
