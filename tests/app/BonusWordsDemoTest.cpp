// The bonus-words demo played by the game binary: word-stack levels with the board's bonus words spelled,
// the twentieth paying once through the popup, and the jar's count kept after it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/Json.h"
#include "foundation/KeyConstants.h"
#include "platform/FileSystem.h"
#include "platform/SqliteKeyValueStore.h"

namespace fs = std::filesystem;

TEST(BonusWordsDemo, TheTwentiethBonusWordOfRealPlayPaysOnceThroughThePopup) {
    std::string pattern = (fs::temp_directory_path() / "wordgame-bonus-XXXXXX").string();
    const fs::path folder = mkdtemp(pattern.data());
    const std::string command =
        "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(GAME_WORDGAME_PATH) +
        " --headless --size 540x960 --data-dir " + (folder / "data").string() +
        " --script " GAME_SOURCE_DIR "/scripts/demo/bonus-words.txt --screenshot-dir " +
        (folder / "shots").string() + " > " + (folder / "output.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << FileSystem::ReadText(folder / "output.txt").value_or("");
    for (const char* shot : {"bonus-02-jar-full.png", "bonus-03-reward.png", "bonus-04-jar-count.png"})
        EXPECT_TRUE(fs::exists(folder / "shots" / shot)) << shot;

    // One reward of 25 coins for the full jar, and the words after it counted towards the next.
    int paid = 0;
    int bonusWords = 0;
    std::ifstream in(folder / "data" / "analytics" / "game.jsonl");
    for (std::string line; std::getline(in, line);) {
        const Json event = Json::parse(line, nullptr, false);
        if (event.is_object() && event.value("event", "") == "resource" &&
            event.value("itemId", "") == "bonus_word") {
            ++paid;
            EXPECT_EQ(event.value("amount", 0), 25);
            EXPECT_EQ(event.value("currency", ""), "COIN");
        }
    }
    EXPECT_EQ(paid, 1);
    std::string error;
    auto store = SqliteKeyValueStore::Open(folder / "data" / "store.db", error);
    ASSERT_NE(store, nullptr) << error;
    const Json pd = Json::parse(store->FindString(KeyConstants::PLAYER_DATA).value_or("{}"));
    bonusWords = pd.value("bonusWordCount", -1);
    EXPECT_GE(bonusWords, 0);
    EXPECT_LT(bonusWords, 20);
    store.reset();
    fs::remove_all(folder);
}
