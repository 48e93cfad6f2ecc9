// The game binary on a real data folder: the first start writes the save cascade, a later start reads it
// back, and a run killed with SIGKILL keeps everything flushed before it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/App.h"
#include "engine/Engine.h"
#include "foundation/Json.h"
#include "platform/Log.h"
#include "platform/SqliteKeyValueStore.h"
#include "profile/AccountManager.h"
#include "profile/InventoryManager.h"
#include "shell/ScreenManager.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {
// From the home screen: the settings popup, music and reminders off, large letters, then closed, and the
// game quit through the quit question.
constexpr const char* CHANGE_SETTINGS_AND_QUIT = R"(wait 30
tap SettingsButton
wait 20
tap MusicButton
tap NotificationButton
tap LetterSizeSwitch
wait 15
back
wait 30
back
wait 30
tap QuitButton
wait 600
)";

class GameRun : public ::testing::Test {
protected:
    GameRun() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string pattern = (fs::temp_directory_path() / "wordgame-run-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        data = folder / "data";
    }
    ~GameRun() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    fs::path Script(const std::string& name, const std::string& text) {
        const fs::path path = folder / name;
        std::ofstream(path) << text;
        return path;
    }
    // Starts the binary headless on the data folder; its output goes to a file beside it.
    pid_t Start(std::vector<std::string> extra) {
        std::vector<std::string> args{GAME_WORDGAME_PATH, "--headless",       "--data-dir",
                                      data.string(),      "--screenshot-dir", (folder / "shots").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        const std::string out = (folder / "output.txt").string();
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                         0644);
        posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
        pid_t pid = -1;
        const int rc = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&files);
        EXPECT_EQ(rc, 0) << "cannot start " << argv[0];
        return pid;
    }
    // Runs the binary to its end; its exit status.
    int Run(std::vector<std::string> extra) {
        const pid_t pid = Start(std::move(extra));
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string GameLog() {
        std::ifstream in(data / "game.log");
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::string Output() {
        std::ifstream in(folder / "output.txt");
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // A fresh store on the data folder, as the next start would open it.
    std::unique_ptr<SqliteKeyValueStore> OpenStore() {
        std::string error;
        auto store = SqliteKeyValueStore::Open(data / "store.db", error);
        EXPECT_NE(store, nullptr) << error;
        return store;
    }
    static Json Record(const IKeyValueStore& store, std::string_view key) {
        const auto text = store.FindString(key);
        return text ? Json::parse(*text, nullptr, false) : Json();
    }
    static std::int32_t Quantity(const Json& inventory, CommodityType type) {
        for (const auto& item : inventory.value("items", Json::array()))
            if (item.value("type", -1) == ToInt(type))
                return item.value("quantity", -1);
        return -1;
    }

    fs::path folder;
    fs::path data;
};
}  // namespace

TEST_F(GameRun, AFreshPlayersFirstStartWritesTheSaveCascade) {
    ASSERT_EQ(Run({"--frames", "90"}), 0) << Output();
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    for (const char* key : {"pd", "in", "offer", "rate"})
        EXPECT_TRUE(Record(*store, key).is_object()) << key;
    EXPECT_EQ(store->FindInt("upws"), 1);
    if (store->HasKey("dq")) {
        EXPECT_TRUE(Record(*store, "dq").is_object());
    }

    const Json pd = Record(*store, "pd");
    std::vector<std::string> members;
    for (const auto& [name, value] : pd.items())
        members.push_back(name);
    ASSERT_FALSE(members.empty());
    EXPECT_EQ(members.front(), "level");
    EXPECT_EQ(members.back(), "reducedMotion");  // the newest members come last
    EXPECT_EQ(pd["level"], 1);
    EXPECT_EQ(pd["enableMusic"], true);
    const Json in = Record(*store, "in");
    EXPECT_EQ(Quantity(in, CommodityType::ENERGY), 5);
    EXPECT_EQ(Quantity(in, CommodityType::COIN), 200);
}

TEST_F(GameRun, ALaterStartReadsBackTheSettingsEnergyAndCoins) {
    // 1. The settings changed through the popup, and the game quit through its question.
    ASSERT_EQ(Run({"--script", Script("settings.txt", CHANGE_SETTINGS_AND_QUIT).string()}), 0) << Output();
    EXPECT_NE(GameLog().find("The player quits"), std::string::npos);

    // 2. A start in this process on the same folder reads them, then spends energy and earns coins.
    {
        AppOptions o;
        o.headless = true;
        o.dataDir = data.string();
        o.bundlePath = GAME_BUNDLE_PATH;
        o.contentDir = GAME_SOURCE_DIR "/content";
        o.sound = false;
        App app(o);
        for (int i = 0; i < 120 && !ScreenManager::Get().IsStarted(); ++i)
            app.Frame(Engine::FRAME_STEP);
        ASSERT_TRUE(ScreenManager::Get().IsStarted());
        const AccountManager& account = *AccountManager::Instance;
        EXPECT_FALSE(account.EnableMusic());
        EXPECT_FALSE(account.EnableNotification());
        EXPECT_TRUE(account.EnableSound());
        EXPECT_EQ(account.LetterSize(), ToInt(LetterSize::LARGE));
        InventoryManager::Get().AdjustCommodity(CommodityType::ENERGY, -1, "play_level");
        InventoryManager::Get().AdjustCommodity(CommodityType::COIN, 75, "test");
    }  // the app saves as it ends
    Log::SetFile({});

    // 3. The binary again: the popup shows the switches as they were left, and the run saves them again.
    const std::string check = R"(wait 30
tap SettingsButton
wait 20
expect MusicButton/State Off
expect NotificationButton/State Off
expect SoundButton/State On
)";
    ASSERT_EQ(Run({"--script", Script("check.txt", check).string()}), 0) << Output();
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    const Json pd = Record(*store, "pd");
    EXPECT_EQ(pd["enableMusic"], false);
    EXPECT_EQ(pd["enableNotification"], false);
    EXPECT_EQ(pd["enableSound"], true);
    EXPECT_EQ(pd["letterSize"], 1);
    const Json in = Record(*store, "in");
    EXPECT_EQ(Quantity(in, CommodityType::ENERGY), 4);
    EXPECT_EQ(Quantity(in, CommodityType::COIN), 275);
}

TEST_F(GameRun, ARunKilledWithSigkillKeepsWhatWasFlushedBeforeIt) {
    ASSERT_EQ(Run({"--script", Script("settings.txt", CHANGE_SETTINGS_AND_QUIT).string()}), 0) << Output();

    // The next run changes the sound (not saved until its next save) and is killed mid-run.
    const std::string script = R"(wait 30
tap SettingsButton
wait 20
tap SoundButton
wait 2
screenshot changed.png
wait 600s
)";
    const pid_t pid = Start({"--script", Script("killed.txt", script).string()});
    const fs::path marker = folder / "shots" / "changed.png";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!fs::exists(marker) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(fs::exists(marker)) << Output();
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    const Json pd = Record(*store, "pd");
    ASSERT_TRUE(pd.is_object());
    EXPECT_EQ(pd["enableMusic"], false);
    EXPECT_EQ(pd["enableNotification"], false);
    EXPECT_EQ(pd["letterSize"], 1);
    EXPECT_EQ(pd["enableSound"], true);  // the killed run never saved its change
    EXPECT_EQ(Quantity(Record(*store, "in"), CommodityType::COIN), 200);
    EXPECT_TRUE(Record(*store, "offer").is_object());
    EXPECT_TRUE(Record(*store, "rate").is_object());
}

TEST_F(GameRun, TheSettingsDemoPlaysAndItsSwitchSurvivesTheRestart) {
    const std::string demo = GAME_SOURCE_DIR "/scripts/demo/";
    ASSERT_EQ(Run({"--script", demo + "settings.txt"}), 0) << Output();
    ASSERT_EQ(Run({"--script", demo + "settings-restart.txt"}), 0) << Output();
    for (const char* shot :
         {"settings-1-home.png", "settings-2-popup.png", "settings-3-music-off.png", "settings-4-closed.png",
          "settings-5-quit-question.png", "settings-6-after-restart.png"})
        EXPECT_TRUE(fs::exists(folder / "shots" / shot)) << shot;
}
