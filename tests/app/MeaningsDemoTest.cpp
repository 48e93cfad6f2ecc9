// The meanings demo played by the game binary: a found word on each game opens its card from the packed
// table; the table in the bundle holds the words the game can show.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "features/meanings/MeaningsTable.h"
#include "foundation/Json.h"
#include "platform/FileSystem.h"

namespace fs = std::filesystem;

// Tests the meanings from two sides that share no state. One test runs the game as a separate
// process and judges it by its exit status and the screenshots it leaves; the other reads the
// packed table directly and compares it with the source word lists in both directions, for words
// that do not belong and for words left without a meaning.
TEST(MeaningsDemo, AFoundWordOfEachGameOpensItsMeaning) {
    std::string pattern = (fs::temp_directory_path() / "wordgame-meanings-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so the pattern must be a modifiable
    // string.
    const fs::path folder = mkdtemp(pattern.data());
    const std::string command =
        "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(GAME_WORDGAME_PATH) +
        " --headless --seed 5 --size 540x960 --data-dir " + (folder / "data").string() +
        " --script " GAME_SOURCE_DIR "/scripts/demo/meanings.txt --screenshot-dir " +
        (folder / "shots").string() + " > " + (folder / "output.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << FileSystem::ReadText(folder / "output.txt").value_or("");
    for (const char* shot : {"meanings-1-word-search.png", "meanings-2-word-stack.png"})
        EXPECT_TRUE(fs::exists(folder / "shots" / shot)) << shot;
}

TEST(MeaningsDemo, TheTableHoldsTheWordStackWordsAndNoWordTheGameCannotShow) {
    // Two steps up from the bundle: a/b/c leads to a/meanings/Meanings.tsv.
    const fs::path table =
        fs::path(GAME_BUNDLE_PATH).parent_path().parent_path() / "meanings" / "Meanings.tsv";
    const auto text = FileSystem::ReadText(table);
    ASSERT_TRUE(text) << table;
    const MeaningsTable meanings(*text);
    // The game's own word lists: every word of the table is one of them.
    std::set<std::string> shown;
    // An unreadable list adds no words here, so table words found only in it would count as
    // outside below.
    for (const std::string n : {"3", "4", "5", "6", "7", "8", "9", "10", "Wide"}) {
        std::istringstream words(
            FileSystem::ReadText(fs::path(GAME_SOURCE_DIR) / "content" / "Dictionary" / ("EN_" + n + ".txt"))
                .value_or(""));
        for (std::string w; words >> w;)
            shown.insert(w);
    }
    std::istringstream sheet(
        FileSystem::ReadText(fs::path(GAME_SOURCE_DIR) / "content" / "WordStacks" / "Levels.tsv")
            .value_or(""));
    std::string line;
    std::getline(sheet, line);
    int stackWords = 0, withMeaning = 0;
    while (std::getline(sheet, line)) {
        std::istringstream cols(line);
        std::string id, list;
        // Rows without a bracketed list in the second column are skipped before the parser sees
        // them.
        if (!std::getline(cols, id, '\t') || !std::getline(cols, list, '\t') || list.empty() ||
            list[0] != '[')
            continue;
        for (const auto& w : Json::parse(list)) {
            // The set keeps a repeated word once, while both counters count it at each appearance.
            shown.insert(w.get<std::string>());
            ++stackWords;
            withMeaning += meanings.Find(w.get<std::string>()).has_value();
        }
    }
    std::istringstream lines(*text);
    std::size_t outside = 0;
    // A line without a tab is looked up whole, because substr then runs to its end.
    for (std::string l; std::getline(lines, l);)
        outside += !shown.contains(l.substr(0, l.find('\t')));
    EXPECT_EQ(outside, 0u);
    // Multiplying first matters in whole numbers, as 9 / 10 alone is 0. For 1005 words the bound
    // is 904, so 905 must be present.
    EXPECT_GT(meanings.Size(), shown.size() * 9 / 10);  // WordNet knows nine in ten of them at least
    // With no stack words read this compares 0 with 0 and fails, so an empty sheet cannot pass.
    EXPECT_GT(withMeaning, stackWords * 9 / 10);
    EXPECT_TRUE(meanings.Find("dog"));
    EXPECT_EQ(meanings.Find("welcomed")->lemma, "welcome");
}
