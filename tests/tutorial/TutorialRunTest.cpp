// The game binary, twice on one fresh data folder: the first-time player's tutorial demo plays every
// tutorial of the first ten word-search levels and of the first word-stack level once and records them;
// the second run plays none.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "foundation/KeyConstants.h"
#include "platform/SqliteKeyValueStore.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {
// A returning player back home, then into the next word-stack level (the next word-search level is the
// first of a new mode, whose tutorial is still to come).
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
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
