// Two real runs of the game binary on one data folder: the second is refused while the first lives, and a
// first run killed with SIGKILL leaves the folder free for the next.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The game, headless, for `frames` frames on `data`; its output goes to `log`.
pid_t StartGame(const fs::path& data, const std::string& frames, const fs::path& log) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const std::string dataArg = data.string();
    std::vector<char*> argv{const_cast<char*>(GAME_WORDGAME_PATH),
                            const_cast<char*>("--headless"),
                            const_cast<char*>("--data-dir"),
                            const_cast<char*>(dataArg.c_str()),
                            const_cast<char*>("--frames"),
                            const_cast<char*>(frames.c_str()),
                            nullptr};
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    pid_t pid = -1;
    const int error = posix_spawn(&pid, GAME_WORDGAME_PATH, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

int WaitFor(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

}  // namespace

TEST(DataFolderLock, ASecondRunIsRefusedWhileTheFirstLivesAndAKilledRunLeavesTheFolderFree) {
    std::string pattern = (fs::temp_directory_path() / "wordgame-lock-XXXXXX").string();
    const fs::path folder = mkdtemp(pattern.data());
    const fs::path data = folder / "data";

    // The first run plays on (far more frames than the test waits) until it is killed.
    const pid_t first = StartGame(data, "100000000", folder / "first.txt");
    ASSERT_GT(first, 0);
    const std::string firstPid = std::to_string(first);
    // It holds the folder once its pid is in the lock file, and has started once the log says so.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (ReadAll(folder / "first.txt").find("Start-up:") == std::string::npos &&
           std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_EQ(ReadAll(data / "store.db.lock"), firstPid + "\n") << ReadAll(folder / "first.txt");

    const pid_t second = StartGame(data, "5", folder / "second.txt");
    ASSERT_GT(second, 0);
    EXPECT_EQ(WaitFor(second), 4);
    const std::string refusal = "The data folder " + data.string() +
                                " is in use by another run of the game (process " + firstPid + ")";
    EXPECT_NE(ReadAll(folder / "second.txt").find(refusal), std::string::npos)
        << ReadAll(folder / "second.txt");
    EXPECT_NE(ReadAll(data / "game.log").find(refusal), std::string::npos);
    EXPECT_EQ(ReadAll(folder / "second.txt").find("Start-up:"), std::string::npos)
        << "the second run started";

    kill(first, SIGKILL);
    EXPECT_EQ(WaitFor(first), -SIGKILL);

    // The kernel dropped the dead run's lock: the next run starts, plays its frames and ends normally.
    const pid_t third = StartGame(data, "5", folder / "third.txt");
    ASSERT_GT(third, 0);
    EXPECT_EQ(WaitFor(third), 0) << ReadAll(folder / "third.txt");
    EXPECT_EQ(ReadAll(folder / "third.txt").find("in use"), std::string::npos);
    EXPECT_NE(ReadAll(folder / "third.txt").find("Start-up:"), std::string::npos);
    fs::remove_all(folder);
}
