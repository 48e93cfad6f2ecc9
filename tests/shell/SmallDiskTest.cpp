// The game binary on a 2 MB data folder (a tmpfs in a mount namespace of its own; skipped where mounting is
// not allowed): the pictures it caches never take the room its saves need.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "foundation/Json.h"
#include "platform/SqliteKeyValueStore.h"

namespace fs = std::filesystem;

namespace {
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

TEST(SmallDisk, TheRasterCacheLeavesTheSavesTheirRoom) {
    std::string pattern = (fs::temp_directory_path() / "wordgame-small-XXXXXX").string();
    const fs::path folder = mkdtemp(pattern.data());
    const fs::path disk = folder / "disk", out = folder / "out";
    fs::create_directories(disk);
    fs::create_directories(out);
    // Fifteen levels of the demo, then the store and the log copied off the small disk before it goes.
    const std::string game =
        std::string(GAME_WORDGAME_PATH) + " --headless --data-dir " + (disk / "d").string();
    const std::string inside = "mount -t tmpfs -o size=2m tmpfs " + disk.string() + " || exit 77; " + game +
                               " --frames 6000 --script " GAME_SOURCE_DIR "/scripts/demo/play.txt > " +
                               (out / "run.txt").string() + " 2>&1 || exit 1; du -sk " +
                               (disk / "d").string() + "/raster-cache > " + (out / "cache.txt").string() +
                               "; cp " + (disk / "d").string() + "/store.db* " + out.string() + "/";
    const std::string command =
        "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy WORDGAME_TUTORIALS=off "
        "unshare -m sh -c '" +
        inside + "' 2>/dev/null";
    const int status = std::system(command.c_str());
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) {
        fs::remove_all(folder);
        GTEST_SKIP() << "no tmpfs can be mounted here";
    }
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadAll(out / "run.txt");
    const std::string run = ReadAll(out / "run.txt");
    EXPECT_EQ(run.find("progress cannot be saved"), std::string::npos) << run;
    EXPECT_EQ(run.find("database or disk is full"), std::string::npos);

    std::string error;
    auto store = SqliteKeyValueStore::Open(out / "store.db", error);
    ASSERT_TRUE(store) << error;
    const Json profile = Json::parse(store->GetString("pd"), nullptr, false);
    ASSERT_TRUE(profile.is_object());
    EXPECT_GE(profile.value("level", 0), 10) << "the levels played were not saved";
    fs::remove_all(folder);
}
