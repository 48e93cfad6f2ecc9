// The economy demo played by the game binary from a fresh data folder: the daily quest completed by play and
// claimed with the doubling, the gift wheel on two days and not twice on one, the rate-us prompt after
// enough time and never after "rate", and the reminders written when the game goes to the background.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "foundation/Json.h"
#include "foundation/KeyConstants.h"
#include "platform/FileSystem.h"
#include "platform/SqliteKeyValueStore.h"
#include "tests/support/DemoSupport.h"

namespace fs = std::filesystem;

namespace {
Json Record(IKeyValueStore& store, std::string_view key) {
    auto text = store.FindString(key);
    return text ? Json::parse(*text) : Json();
}
}  // namespace

TEST(EconomyDemo, QuestGiftRateUsAndRemindersThroughTheRealButtons) {
    std::string pattern = (fs::temp_directory_path() / "wordgame-economy-XXXXXX").string();
    const fs::path folder = mkdtemp(pattern.data());
    // The small surface keeps the long run quick; the screenshots of the full size come from the same script.
    const std::string command =
        "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(GAME_WORDGAME_PATH) +
        " --headless --size 540x960 --data-dir " + (folder / "data").string() +
        " --script " GAME_SOURCE_DIR "/scripts/demo/economy.txt --screenshot-dir " +
        (folder / "shots").string() + " > " + (folder / "output.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << FileSystem::ReadText(folder / "output.txt").value_or("");
    for (const char* shot :
         {"economy-03-quest-ready.png", "economy-04-quest-chest.png", "economy-06-gift-landed.png",
          "economy-07-gift-next-day.png", "economy-08-rate-us.png", "economy-09-review-sandbox.png"})
        EXPECT_TRUE(fs::exists(folder / "shots" / shot)) << shot;

    std::string error;
    auto store = SqliteKeyValueStore::Open(folder / "data" / "store.db", error);
    ASSERT_NE(store, nullptr) << error;
    // The quest of the first day was claimed; the second day's is under way.
    const Json quest = Record(*store, KeyConstants::DAILY_QUEST);
    ASSERT_TRUE(quest.is_object());
    EXPECT_EQ(quest["status"], 0);
    EXPECT_EQ(Record(*store, KeyConstants::PLAYER_DATA)["numbDailyGiftClaimed"], 2);
    const Json rate = Record(*store, KeyConstants::RATE_US);
    EXPECT_EQ(rate["Status"], 2);  // CLICK_RATE
    EXPECT_EQ(rate["ShowedCount"], 1);
    store.reset();

    // The quest's chest paid once, and once more by its advertisement; the first wheel's gift doubled too.
    const auto paid = PaidContexts(folder / "data" / "analytics" / "game.jsonl");
    EXPECT_EQ(paid.count("dailyquest_chest") ? paid.at("dailyquest_chest") : 0, 1);
    EXPECT_EQ(paid.count("dailyquest_ads") ? paid.at("dailyquest_ads") : 0, 1);
    EXPECT_EQ(paid.count("dailygift_ads") ? paid.at("dailygift_ads") : 0, 1);

    const auto schedule = FileSystem::ReadText(folder / "data" / "notifications.json");
    ASSERT_TRUE(schedule);
    std::map<std::string, int> titles;
    const Json doc = Json::parse(*schedule);
    for (const Json& n : doc["pending"])
        ++titles[n["title"].get<std::string>()];
    EXPECT_EQ(titles["Daily gift"], 7);
    EXPECT_EQ(titles["New quests"], 7);
    fs::remove_all(folder);
}
