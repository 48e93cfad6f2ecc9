// The word lists: loading, splitting, random draws and the word check.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "WordSearchFixture.h"
#include "foundation/Json.h"

TEST(DictionaryTest, SplitsUnixAndWindowsLinesAndKeepsAnUnterminatedLastWord) {
    EXPECT_EQ(DictionaryManager::SplitWords("cat\r\ndog\r\n\r\nemu"),
              (std::vector<std::string>{"cat", "dog", "emu"}));
    EXPECT_EQ(DictionaryManager::SplitWords("\n\nant\n"), (std::vector<std::string>{"ant"}));
    EXPECT_TRUE(DictionaryManager::SplitWords("").empty());
}

// Every length holds only words of that length, and enough of them that no level can starve: a level's budget
// (at most MAX_POINT_PER_LEVEL letters) could ask for that many letters' worth of words of one length, and
// the distinct draw must stay a small fraction of the list.
TEST(DictionaryTest, EveryLengthHoldsItsWordsOnlyAndFarMoreThanALevelCanAsk) {
    WordSearchWorld world;
    const int budget = world.config.ConfigDataModel().MAX_POINT_PER_LEVEL;
    for (int n = 3; n <= 10; ++n) {
        const auto& words = world.dictionary.WordsOfLength(n);
        const std::size_t mostOneLevelAsks = static_cast<std::size_t>(budget / n);
        EXPECT_GE(words.size(), 5 * mostOneLevelAsks) << n;
        EXPECT_GE(words.size(), 150u) << n;  // repeats across levels stay rare
        for (const auto& w : words) {
            ASSERT_EQ(static_cast<int>(w.size()), n) << w;
            ASSERT_TRUE(std::all_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; })) << w;
        }
    }
}

// Boards hold base forms a casual player knows; the word check also takes inflections, rarer words and both
// spellings, British and American.
TEST(DictionaryTest, BoardsHoldBaseWordsAndTheCheckAcceptsBothSpellings) {
    WordSearchWorld world;
    auto onBoards = [&](const std::string& w) {
        const auto& list = world.dictionary.WordsOfLength(static_cast<int>(w.size()));
        return std::find(list.begin(), list.end(), w) != list.end();
    };
    // Inflections, function words, adverbs of listed adjectives, British spellings, rare words: none on a
    // board, every one still a word.
    for (const char* offBoard :
         {"walked", "happier", "running", "misplaces", "slightest", "glasses", "quickly", "his", "was", "via",
          "moreover", "colour", "grey", "theatre", "sabre"}) {
        EXPECT_FALSE(onBoards(offBoard)) << offBoard;
        EXPECT_TRUE(world.dictionary.IsAWord(offBoard)) << offBoard;
    }
    for (const char* interjectionOrArchaic : {"huh", "ugh", "thee", "thous", "wive"})
        EXPECT_FALSE(onBoards(interjectionOrArchaic)) << interjectionOrArchaic;
    for (const char* plain : {"cat", "house", "walk", "happy", "apple", "news", "ceiling", "gray", "color"}) {
        EXPECT_TRUE(onBoards(plain)) << plain;
        EXPECT_TRUE(world.dictionary.IsAWord(plain)) << plain;
    }
    for (const char* either : {"grey", "colour", "theatre", "centre", "gray", "color", "theater", "center"})
        EXPECT_TRUE(world.dictionary.IsAWord(either)) << either;
}

TEST(DictionaryTest, IsAWordIsExactAndLengthBound) {
    WordSearchWorld world;
    const std::string listed = world.dictionary.WordsOfLength(5).front();
    std::string upper = listed;
    for (auto& c : upper)
        c = static_cast<char>(c - 'a' + 'A');
    EXPECT_TRUE(world.dictionary.IsAWord(listed));
    EXPECT_FALSE(world.dictionary.IsAWord(upper));
    EXPECT_FALSE(world.dictionary.IsAWord("ab"));
    EXPECT_FALSE(world.dictionary.IsAWord("abcdefghijk"));
    EXPECT_FALSE(world.dictionary.IsAWord(""));
}

TEST(DictionaryTest, BlockedWordsAreNotInTheLists) {
    WordSearchWorld world;
    // Neither on boards nor as bonus words (the wide list is filtered too).
    for (const char* w : {"ass", "bitch", "bastard", "whore", "raping", "chinks", "pussies"})
        EXPECT_FALSE(world.dictionary.IsAWord(w)) << w;
}

TEST(DictionaryTest, RandomWordsAreDistinctAndTheFirstWordOfTheFileCanComeOut) {
    WordSearchWorld world;
    const std::string first = world.dictionary.WordsOfLength(4).front();
    world.platform.random.QueueInt(0);
    const auto words = world.dictionary.GetRandomWordsByLength(4, 5);
    ASSERT_EQ(words.size(), 5u);
    EXPECT_EQ(words[0], first);
    EXPECT_EQ(std::set<std::string>(words.begin(), words.end()).size(), 5u);
    EXPECT_TRUE(world.dictionary.GetRandomWordsByLength(4, 0).empty());
    EXPECT_TRUE(world.dictionary.GetRandomWordsByLength(4, -3).empty());
}

TEST(DictionaryTest, AskingForMoreWordsThanTheListHoldsReturnsTheWholeListShuffledAndLogs) {
    WordSearchWorld world;
    LogCapture log;
    const auto& list = world.dictionary.WordsOfLength(3);
    const auto words = world.dictionary.GetRandomWordsByLength(3, static_cast<int>(list.size()) + 10);
    EXPECT_EQ(words.size(), list.size());
    EXPECT_EQ(std::set<std::string>(words.begin(), words.end()),
              std::set<std::string>(list.begin(), list.end()));
    EXPECT_NE(words, list);
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "GetRandomWordsByLength"));
    EXPECT_TRUE(world.dictionary.GetRandomWordsByLength(2, 1).empty());
}

// The committed lists are what the builder script makes from the installed SCOWL lists and the blocklist.
TEST(DictionaryTest, CommittedListsMatchTheBuilderScript) {
    if (!std::filesystem::exists("/usr/share/dict/scowl") || !std::filesystem::exists("/usr/share/wordnet") ||
        std::system("python3 --version > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "scowl, wordnet-base or python3 is not installed";
    TempFileSystem scratch;
    const auto out = scratch.DataFolder() / "Dictionary";
    const std::string command =
        std::string("python3 ") + GAME_SOURCE_DIR "/tools/dictionary/build_dictionary.py --out '" +
        out.string() + "' --themes-out '" + (out / "Themes.json").string() + "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::vector<std::string> names{"EN_Wide.txt"};
    for (int n = 3; n <= 10; ++n)
        names.push_back("EN_" + std::to_string(n) + ".txt");
    for (const auto& name : names) {
        EXPECT_EQ(FileSystem::ReadText(out / name),
                  FileSystem::ReadText(GAME_SOURCE_DIR "/content/Dictionary/" + name))
            << name;
    }
    EXPECT_EQ(FileSystem::ReadText(out / "Themes.json"),
              FileSystem::ReadText(GAME_SOURCE_DIR "/content/GameData/Themes.json"));
}

// No entry of the blocklist, in any section, is on a board, in a theme, in a word-stack level or accepted as
// a word (the builder also drops the entries' regular forms; the test above holds the lists to the builder).
TEST(DictionaryTest, ShippedContentHoldsNoBlockedWord) {
    WordSearchWorld world;
    std::set<std::string> blocked;
    std::string section;
    for (const auto& line : DictionaryManager::SplitWords(
             FileSystem::ReadText(GAME_SOURCE_DIR "/tools/dictionary/blocklist.txt").value())) {
        if (line.starts_with("##"))
            section = line;
        else if (!line.starts_with("#") && section != "## allowed")
            blocked.insert(line);
    }
    ASSERT_GT(blocked.size(), 200u);
    ASSERT_TRUE(blocked.contains("murder") && blocked.contains("gun") && blocked.contains("heroin"));

    std::set<std::string> shipped;
    for (int n = 3; n <= 10; ++n)
        for (const auto& w : world.dictionary.WordsOfLength(n))
            shipped.insert(w);
    const Json themes =
        Json::parse(FileSystem::ReadText(GAME_SOURCE_DIR "/content/GameData/Themes.json").value());
    for (const auto& theme : themes.at("items"))
        for (const auto& w : theme.at("words"))
            shipped.insert(w.get<std::string>());
    for (const auto& line : DictionaryManager::SplitWords(
             FileSystem::ReadText(GAME_SOURCE_DIR "/content/WordStacks/Levels.tsv").value())) {
        const auto tab = line.find('\t');
        if (tab == std::string::npos || line.starts_with("level_id"))
            continue;
        const auto end = line.find('\t', tab + 1);
        for (const auto& w : Json::parse(line.substr(tab + 1, end - tab - 1)))
            shipped.insert(w.get<std::string>());
    }
    ASSERT_GT(shipped.size(), 4000u);
    for (const auto& w : blocked) {
        EXPECT_FALSE(shipped.contains(w)) << w;
        EXPECT_FALSE(world.dictionary.IsAWord(w)) << w;
    }
}
