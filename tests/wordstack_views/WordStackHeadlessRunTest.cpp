// The game binary played headless from the home screen by touch: word-stack levels won one after another
// with bonus words and every boost, a level quit half-way and resumed by a second run on the same data
// folder, and the coming-soon notice once the last level is won.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "profile/AccountManager.h"
#include "tests/support/AppFixture.h"

namespace fs = std::filesystem;

namespace {
// Levels `first` to `last` from the home screen; with `quitAt` the script stops after two words of that
// level; with `resumed` the first level must come back with two words found.
std::string LevelsScript(int first, int last, int quitAt = 0, bool resumed = false) {
    std::ostringstream s;
    s << "wait 2s\n";
    // From word-stack level 10 on, coming home opens the day's gift wheel: spun and collected first.
    s << "if-shown PopupDailyGiftPrefab\n  wait-for CollectButton 900\n  wait 40\n  tap CollectButton\n  "
         "wait 100\nend\n";
    for (int n = first; n <= last; ++n) {
        s << "wait-for WordStackButton\ntap WordStackButton\nwait 1s\nws-wait\nws-expect-level " << n << "\n";
        if (n == first && resumed)
            s << "ws-expect-found 2\n";
        if (n % 4 == 1)
            s << "ws-bonus\nws-wait\n";
        if (n == 2)
            s << "wait-for ShuffleButton\ntap ShuffleButton\nws-wait\n";
        if (n >= 3 && n <= 5)
            s << "wait-for HintButton\ntap HintButton\nwait 1s\nws-wait\n";
        if (n == 6)
            s << "wait-for ClearButton\ntap ClearButton\nwait 1.2s\nws-wait\n";
        if (n == quitAt) {
            s << "ws-solve 2\nws-wait\nws-expect-found 2\n";
            return s.str();
        }
        s << "ws-solve\nws-wait\nws-expect-won\nwait 2.5s\nwait-for HomeButton\ntap HomeButton\nwait 1s\n";
    }
    return s.str();
}

int RunGame(const fs::path& dataDir, const std::string& script, const std::string& name) {
    const fs::path file = dataDir.parent_path() / (name + ".txt");
    std::ofstream(file) << script;
    const std::string command = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \"") +
                                GAME_WORDGAME_PATH + "\" --headless --size 270x480 --data-dir \"" +
                                dataDir.string() + "\" --script \"" + file.string() + "\" > \"" +
                                (dataDir.parent_path() / (name + ".log")).string() + "\" 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct TempDir {
    fs::path path =
        fs::temp_directory_path() / ("wordstack_run_" + std::to_string(::getpid()) + "_" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    TempDir() {
        fs::remove_all(path);
        fs::create_directories(path / "data");
    }
    ~TempDir() { fs::remove_all(path); }
};
}  // namespace

TEST(WordStackHeadlessRun, LevelsArePlayedByTouchAndALevelQuitHalfWayResumesAfterARestart) {
    TempDir dir;
    EXPECT_EQ(RunGame(dir.path / "data", LevelsScript(1, 7, 7), "first"), 0)
        << std::ifstream(dir.path / "first.log").rdbuf();
    EXPECT_EQ(RunGame(dir.path / "data", LevelsScript(7, 8, 0, true), "second"), 0)
        << std::ifstream(dir.path / "second.log").rdbuf();
}

TEST(WordStackHeadlessRun, TheLastLevelWonTheButtonShowsTheComingSoonNotice) {
    TempDir dir;
    {
        // The player has reached the last shipped level (a run on the real store of the data folder).
        AppOptions options = FakeAppOptions();
        options.fakeServices = false;
        options.dataDir = (dir.path / "data").string();
        App app(options);
        AccountManager::Get().MoveToWordStackLevel(100);
    }
    const std::string script = LevelsScript(100, 100) +
                               "expect WordStackButton/Label Coming soon\n"
                               "tap WordStackButton\nwait 10\nexpect Toasts Coming soon\n";
    EXPECT_EQ(RunGame(dir.path / "data", script, "last"), 0) << std::ifstream(dir.path / "last.log").rdbuf();
}
