// The daily puzzle demo played by the game binary: two days' boards free of energy, each paid once, the
// second try on one day refused, the streak and the statistics; the records read back from the store.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "foundation/Json.h"
#include "foundation/KeyConstants.h"
#include "platform/FileSystem.h"
#include "platform/SqliteKeyValueStore.h"

namespace fs = std::filesystem;

TEST(DailyPuzzleDemo, TwoDaysPlayedOncePaidOnceAndKept) {
    std::string pattern = (fs::temp_directory_path() / "wordgame-daily-XXXXXX").string();
    const fs::path folder = mkdtemp(pattern.data());
    const std::string command =
        "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(GAME_WORDGAME_PATH) +
        " --headless --size 540x960 --data-dir " + (folder / "data").string() +
        " --script " GAME_SOURCE_DIR "/scripts/demo/daily-puzzle.txt --screenshot-dir " +
        (folder / "shots").string() + " > " + (folder / "output.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << FileSystem::ReadText(folder / "output.txt").value_or("");
    for (const char* shot : {"daily-1-popup.png", "daily-3-solved.png", "daily-5-streak.png"})
        EXPECT_TRUE(fs::exists(folder / "shots" / shot)) << shot;

    std::string error;
    auto store = SqliteKeyValueStore::Open(folder / "data" / "store.db", error);
    ASSERT_NE(store, nullptr) << error;
    const Json daily = Json::parse(store->FindString("dpz").value_or("{}"));
    EXPECT_EQ(daily.value("CurrentStreak", -1), 2);
    ASSERT_TRUE(daily["PlayedDays"].is_array());
    EXPECT_EQ(daily["PlayedDays"].size(), 2u);
    EXPECT_EQ(daily["PlayedDays"][1].get<std::int64_t>() - daily["PlayedDays"][0].get<std::int64_t>(), 1);
    // The account's own level never moved and no energy was spent on the daily boards.
    const Json pd = Json::parse(store->FindString(KeyConstants::PLAYER_DATA).value_or("{}"));
    EXPECT_EQ(pd.value("level", -1), 1);
    const Json inventory = Json::parse(store->FindString(KeyConstants::INVENTORY).value_or("{}"));
    for (const Json& item : inventory["items"]) {
        if (item.value("type", -1) == 0) {
            EXPECT_EQ(item.value("quantity", -1), 5);
        }
        if (item.value("type", -1) == 4) {
            EXPECT_EQ(item.value("quantity", -1), 400);  // 200 at the start and 100 a day
        }
    }
}
