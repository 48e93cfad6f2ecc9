// The statistics demo played by the game binary: counts from real play on two days, shown in the popup, and
// the same counts in the popup and in the stored record after a restart.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "foundation/Json.h"
#include "foundation/KeyConstants.h"
#include "platform/FileSystem.h"
#include "platform/SqliteKeyValueStore.h"

namespace fs = std::filesystem;

namespace {
// Returns the shell's status, 0 only when the game itself ended with 0. Output is appended, so a
// failure in the second run prints the first run's text too.
int RunScript(const fs::path& folder, const std::string& script) {
    const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " +
                                std::string(GAME_WORDGAME_PATH) + " --headless --size 540x960 --data-dir " +
                                (folder / "data").string() + " --script " GAME_SOURCE_DIR "/scripts/demo/" +
                                script + " --screenshot-dir " + (folder / "shots").string() + " >> " +
                                (folder / "output.txt").string() + " 2>&1";
    return std::system(command.c_str());
}
}  // namespace

TEST(StatisticsDemo, CountsFromPlayShowAndReadBackAfterARestart) {
    // mkdtemp replaces the X's in place, so it needs a writable string.
    std::string pattern = (fs::temp_directory_path() / "wordgame-stats-XXXXXX").string();
    const fs::path folder = mkdtemp(pattern.data());
    ASSERT_EQ(RunScript(folder, "statistics.txt"), 0)
        << FileSystem::ReadText(folder / "output.txt").value_or("");
    // Same folder as the run above: the new process has only the saved data to show its counts
    // from.
    ASSERT_EQ(RunScript(folder, "statistics-restart.txt"), 0)
        << FileSystem::ReadText(folder / "output.txt").value_or("");
    for (const char* shot : {"statistics-1-fresh.png", "statistics-2-after-play.png",
                             "statistics-3-next-day.png", "statistics-4-after-restart.png"})
        EXPECT_TRUE(fs::exists(folder / "shots" / shot)) << shot;

    std::string error;
    // Both game processes have ended by now, since std::system waits for them, so this reads what
    // they left on disk.
    auto store = SqliteKeyValueStore::Open(folder / "data" / "store.db", error);
    ASSERT_NE(store, nullptr) << error;
    // A missing record becomes an empty object, and a missing count then reads as -1, which no
    // real count can equal, not even 0.
    const Json stats = Json::parse(store->FindString(KeyConstants::STATISTICS).value_or("{}"));
    EXPECT_EQ(stats.value("WordStackWins", -1), 2);
    EXPECT_EQ(stats["WordSearchWins"][0], 1);
    EXPECT_EQ(stats.value("WordsFound", -1), 9);
    // Play falls on two successive days, so the days played and the best streak both reach 2.
    EXPECT_EQ(stats.value("DaysPlayed", -1), 2);
    EXPECT_EQ(stats.value("BestStreak", -1), 2);
}
