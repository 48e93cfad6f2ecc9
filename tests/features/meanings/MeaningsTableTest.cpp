// The meanings table: exact look-ups in any case, the first and last words, words it does not hold, and
// lines it must leave out.
#include <gtest/gtest.h>

#include "features/meanings/MeaningsTable.h"

namespace {

// Builds a MeaningsTable from tab-separated text and looks words up in it. A line holds the word,
// its part of speech, a lemma that may be empty, and one or more senses. The words must stand in
// ascending order; the second test shows what happens to lines that break this or have no sense.
const char* const TABLE =
    "apple\tnoun\t\tfruit with red or yellow or green skin\tnative Eurasian tree\n"
    "cats\tnoun\tcat\tfeline mammal\r\n"
    "run\tverb\t\tmove fast by using one's feet\tstand as a candidate\n"
    "zebra\tnoun\t\tAfrican equine with black and white stripes\n";

TEST(MeaningsTableTest, FindsEveryWordInAnyCaseAndNothingElse) {
    const MeaningsTable table(TABLE);
    EXPECT_EQ(table.Size(), 4u);
    struct Case {
        const char* asked;
        const char* pos;
        const char* lemma;
        std::size_t senses;
    } found[] = {{"apple", "noun", "", 2},
                 {"ZEBRA", "noun", "", 1},
                 {"Cats", "noun", "cat", 1},
                 {"run", "verb", "", 2}};
    for (const auto& c : found) {
        const auto m = table.Find(c.asked);
        ASSERT_TRUE(m) << c.asked;
        EXPECT_EQ(m->partOfSpeech, c.pos) << c.asked;
        EXPECT_EQ(m->lemma, c.lemma) << c.asked;
        EXPECT_EQ(m->senses.size(), c.senses) << c.asked;
    }
    EXPECT_EQ(table.Find("cats")->senses[0], "feline mammal");  // no carriage return left on the sense
    EXPECT_EQ(table.Find("run")->senses[1], "stand as a candidate");
    // Prefixes and extensions of held words, plus words sorting before the first and after the
    // last, so a search that stops at a neighbour is noticed.
    for (const char* missing : {"", "a", "appl", "apples", "ca", "zebras", "zzz", "aardvark"})
        EXPECT_FALSE(table.Find(missing)) << missing;
    EXPECT_FALSE(table.Find(std::string(200, 'a')));
    EXPECT_FALSE(MeaningsTable().Find("apple"));
}

TEST(MeaningsTableTest, LinesOutOfOrderOrWithoutASenseAreLeftOut) {
    const MeaningsTable table(
        "bee\tnoun\t\tinsect\n"
        "ant\tnoun\t\tout of order\n"
        "bee\tnoun\t\ta second bee\n"
        "cow\tnoun\t\t\n"
        "dog\tnoun\t\tdomestic animal\n"
        "eel\tnoun\n");
    // Only "bee" and "dog" stay: "ant" sorts below the line before it, the second "bee" equals the
    // first, "cow" has an empty sense and "eel" has none.
    EXPECT_EQ(table.Size(), 2u);
    EXPECT_EQ(table.Find("bee")->senses[0], "insect");
    EXPECT_FALSE(table.Find("ant"));
    EXPECT_FALSE(table.Find("cow"));
    EXPECT_TRUE(table.Find("dog"));
    EXPECT_FALSE(table.Find("eel"));
}

}  // namespace
