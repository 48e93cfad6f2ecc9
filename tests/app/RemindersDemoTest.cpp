// The reminders demo played by the game binary: going to the background writes one set of reminders to
// the data folder, and with reminders switched off the schedule is emptied.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "foundation/Json.h"
#include "platform/FileSystem.h"
#include "platform/IClock.h"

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
    // Full again in at most two refill intervals from the run's start (local time, so allow a day either
    // way).
    const std::int64_t at = energy["deliveryTime"];
    EXPECT_GT(at, started - 86'400'000);
    EXPECT_LT(at, started + 86'400'000);
    EXPECT_TRUE(fs::exists(folder / "shots" / "reminders-1-energy-spent.png"));

    ASSERT_EQ(RunScript(folder, "reminders-off.txt"), 0)
        << FileSystem::ReadText(folder / "output.txt").value_or("");
    schedule = Schedule(folder);
    EXPECT_TRUE(schedule["pending"].empty()) << schedule.dump(1);
    fs::remove_all(folder);
}
