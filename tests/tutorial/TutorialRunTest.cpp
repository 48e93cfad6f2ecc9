// The game binary, twice on one fresh data folder: the first-time player's tutorial demo plays every
// tutorial of the first ten word-search levels and of the first word-stack level once and records them;
// the second run plays none.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "foundation/KeyConstants.h"
#include "platform/SqliteKeyValueStore.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {
// A returning player back home, then into the next word-stack level (the next word-search level is the
// first of a new mode, whose tutorial is still to come).
// The home tutorial and the three steps of the first game's, then nothing that saves until the kill.
constexpr const char* FIRST_GAME_THEN_KILLED = R"(wait 60
tap PlayButton
wait 4s
tap Board
wait 30
tap TutorialDim
wait 30
tap EnergyBar
wait 30
screenshot first-game-done.png
wait 600s
)";

// Back into the first level from home.
constexpr const char* FIRST_GAME_AGAIN = R"(wait 60
tap PlayButton
wait 4s
screenshot first-game-again.png
)";

constexpr const char* RETURNING_PLAYER = R"(wait 60
screenshot again-home.png
tap WordStackButton
wait 4s
screenshot again-word-stack.png
)";

class TutorialRun : public ::testing::Test {
protected:
    TutorialRun() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string pattern = (fs::temp_directory_path() / "wordgame-tutorial-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        data = folder / "data";
    }
    ~TutorialRun() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    // Runs the binary headless on the data folder with the tutorials on; its exit status.
    int Run(const fs::path& script) {
        const pid_t pid = Start(script);
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Starts the binary as Run does; its process id.
    pid_t Start(const fs::path& script) {
        std::vector<std::string> args{GAME_WORDGAME_PATH, "--headless",       "--data-dir",
                                      data.string(),      "--screenshot-dir", (folder / "shots").string(),
                                      "--script",         script.string()};
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            if (std::string_view(*e).rfind("WORDGAME_TUTORIALS=", 0) != 0)
                env.emplace_back(*e);
        env.emplace_back("WORDGAME_TUTORIALS=on");
        std::vector<char*> envp;
        for (auto& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        const std::string out = (folder / "output.txt").string();
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
        pid_t pid = -1;
        const int rc = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&files);
        EXPECT_EQ(rc, 0) << "cannot start " << argv[0];
        return pid;
    }
    std::string Output() {
        std::ifstream in(folder / "output.txt");
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The ids of the tutorials that started in the last run, in order.
    std::vector<std::string> Started() {
        const std::string out = Output();
        const std::regex line("Tutorial (\\w+) starts");
        std::vector<std::string> ids;
        for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator(); ++it)
            ids.push_back((*it)[1]);
        return ids;
    }
    std::string StoredTutorials() {
        std::string error;
        auto store = SqliteKeyValueStore::Open(data / "store.db", error);
        EXPECT_NE(store, nullptr) << error;
        return store ? store->FindString(KeyConstants::TUTORIAL).value_or("") : "";
    }

    fs::path folder;
    fs::path data;
};
}  // namespace

TEST_F(TutorialRun, AFirstTimePlayerSeesEachTutorialOnceAndARestartShowsNone) {
    const fs::path demo = fs::path(GAME_SOURCE_DIR) / "scripts/demo/tutorial.txt";
    ASSERT_EQ(Run(demo), 0) << Output();
    const std::vector<std::string> expected{
        "TutorialFirstEnterHome",      "TutorialFirstEnterGame",    "TutorialGameScreenHome",
        "TutorialBoostHint",           "TutorialGameModeButterfly", "TutorialBoostClear",
        "TutorialGameModeTimePerWord", "TutorialNewDailyQuest",     "TutorialFirstEnterWordStackGame"};
    EXPECT_EQ(Started(), expected) << Output();
    std::string joined;
    for (const auto& id : expected)
        joined += (joined.empty() ? "" : ",") + id;
    EXPECT_EQ(StoredTutorials(), joined);
    EXPECT_EQ(Output().find("Can't find object"), std::string::npos) << Output();

    const fs::path again = folder / "again.txt";
    std::ofstream(again) << RETURNING_PLAYER;
    ASSERT_EQ(Run(again), 0) << Output();
    EXPECT_TRUE(Started().empty()) << Output();
    EXPECT_EQ(StoredTutorials(), joined);
}

// A tutorial is recorded the moment it ends: the game killed right after it never shows it again.
TEST_F(TutorialRun, ATutorialEndedJustBeforeAKillIsNotShownAgain) {
    const fs::path killed = folder / "killed.txt";
    std::ofstream(killed) << FIRST_GAME_THEN_KILLED;
    const pid_t pid = Start(killed);
    const fs::path marker = folder / "shots" / "first-game-done.png";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!fs::exists(marker) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(fs::exists(marker)) << Output();
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << Output();
    EXPECT_EQ(Started(), (std::vector<std::string>{"TutorialFirstEnterHome", "TutorialFirstEnterGame"}))
        << Output();
    EXPECT_EQ(StoredTutorials(), "TutorialFirstEnterHome,TutorialFirstEnterGame");

    const fs::path again = folder / "again.txt";
    std::ofstream(again) << FIRST_GAME_AGAIN;
    ASSERT_EQ(Run(again), 0) << Output();
    EXPECT_TRUE(Started().empty()) << Output();
}
