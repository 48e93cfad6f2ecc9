// The reminders demo played by the game binary: going to the background writes one set of reminders to
// the data folder, and with reminders switched off the schedule is emptied.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "foundation/Json.h"
#include "platform/FileSystem.h"
#include "platform/IClock.h"
#include "platform/StampText.h"

namespace fs = std::filesystem;

namespace {
int RunScript(const fs::path& folder, const std::string& script) {
    const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " +
                                std::string(GAME_WORDGAME_PATH) + " --headless --data-dir " +
                                (folder / "data").string() + " --script " GAME_SOURCE_DIR "/scripts/demo/" +
                                script + " --screenshot-dir " + (folder / "shots").string() + " >> " +
                                (folder / "output.txt").string() + " 2>&1";
    return std::system(command.c_str());
}
Json Schedule(const fs::path& folder) {
    const auto text = FileSystem::ReadText(folder / "data" / "notifications.json");
    return text ? Json::parse(*text) : Json();
}
}  // namespace

TEST(RemindersDemo, TheBackgroundWritesOneSetOfRemindersAndSwitchedOffNone) {
    std::string pattern = (fs::temp_directory_path() / "wordgame-reminders-XXXXXX").string();
    const fs::path folder = mkdtemp(pattern.data());
    const std::int64_t started = SystemClock().LocalNowMs();
    ASSERT_EQ(RunScript(folder, "reminders.txt"), 0)
        << FileSystem::ReadText(folder / "output.txt").value_or("");
    Json schedule = Schedule(folder);
    ASSERT_TRUE(schedule.is_object());
    EXPECT_EQ(schedule["channel"]["id"], "game_channel");
    // A new player has nothing unlocked yet: only the energy, 3 of 5 after spending two.
    ASSERT_EQ(schedule["pending"].size(), 1u) << schedule.dump(1);
    const Json& energy = schedule["pending"][0];
    EXPECT_EQ(energy["title"], "Energy full");
    EXPECT_EQ(energy["group"], "game_channel");
    // Full again in at most two refill intervals of 30 minutes from the run's start, on the local clock of
    // the zone the run is in (the CTest entries run this east and west of UTC too).
    const std::int64_t at = energy["deliveryTime"];
    EXPECT_GE(at, started);
    EXPECT_LE(at, started + 2 * 1'800'000 + 600'000);
    // The readable time and the log line say that same local time, not one shifted by the zone.
    EXPECT_EQ(energy["delivery"], StampDateTimeText(at));
    EXPECT_NE(FileSystem::ReadText(folder / "data" / "game.log")
                  .value_or("")
                  .find("SendNotification ==Energy full " + StampDateTimeText(at)),
              std::string::npos);
    EXPECT_TRUE(fs::exists(folder / "shots" / "reminders-1-energy-spent.png"));

    ASSERT_EQ(RunScript(folder, "reminders-off.txt"), 0)
        << FileSystem::ReadText(folder / "output.txt").value_or("");
    schedule = Schedule(folder);
    EXPECT_TRUE(schedule["pending"].empty()) << schedule.dump(1);
    fs::remove_all(folder);
}
