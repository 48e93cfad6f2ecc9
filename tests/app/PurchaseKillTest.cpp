// The game binary buying coin packs on the sandbox store, killed with SIGKILL at random moments run after
// run: at the end every payment the sandbox took is granted exactly once, whatever was cut short.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <thread>
#include <vector>

#include "foundation/Json.h"
#include "platform/SqliteKeyValueStore.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int NEW_PLAYER_COINS = 200;
constexpr int PACK_COINS = 500;  // CoinPack_1
constexpr const char* PURCHASE_STARTED = "Purchasing product asychronously";

// Starts the game on `script`; its output goes to `log`.
pid_t StartGame(const fs::path& data, const fs::path& script, const fs::path& log) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const std::string dataArg = data.string();
    const std::string scriptArg = script.string();
    std::vector<char*> argv{const_cast<char*>(GAME_WORDGAME_PATH),
                            const_cast<char*>("--headless"),
                            const_cast<char*>("--data-dir"),
                            const_cast<char*>(dataArg.c_str()),
                            const_cast<char*>("--script"),
                            const_cast<char*>(scriptArg.c_str()),
                            nullptr};
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The store's answer comes a moment after the charge, as over a network: kills land in between too.
    setenv("WORDGAME_STORE_REPORT_SECONDS", "0.5", 1);
    pid_t pid = -1;
    const int error = posix_spawn(&pid, GAME_WORDGAME_PATH, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

int CountLines(const fs::path& file, const std::string& fragment) {
    std::ifstream in(file);
    int n = 0;
    for (std::string line; std::getline(in, line);)
        n += line.find(fragment) != std::string::npos;
    return n;
}

void WriteScript(const fs::path& path, int purchases) {
    std::ofstream out(path);
    out << "wait 60\ntap StoreButton\nwait 0.6s\ntap TabCoin\nwait 0.2s\n";
    for (int i = 0; i < purchases; ++i)
        out << "tap StoreRow_CoinPack_1/BuyButton\nwait 0.4s\ntap SandboxBuyButton\nwait 2s\n";
}

}  // namespace

TEST(PurchaseKill, EveryPaymentIsGrantedExactlyOnceWhateverMomentTheGameIsKilled) {
    std::string pattern = (fs::temp_directory_path() / "wordgame-kill-XXXXXX").string();
    const fs::path folder = mkdtemp(pattern.data());
    const fs::path data = folder / "data", log = folder / "output.txt";
    WriteScript(folder / "buy.txt", 40);
    { std::ofstream(folder / "start.txt") << "wait 90\n"; }

    // Each run is killed at a random moment of its first or second purchase, measured in the run's own pace
    // (the time one purchase takes), so a slow machine or a sanitizer build moves the moments with the game.
    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> purchase(1, 2);
    std::uniform_real_distribution<double> within(0, 1);
    constexpr int KILLED_RUNS = 12;
    using Clock = std::chrono::steady_clock;
    double cycleMs = 0;  // one purchase, from one start to the next, as the last runs took it
    for (int run = 0; run < KILLED_RUNS; ++run) {
        const int started = CountLines(log, PURCHASE_STARTED);
        const int k = run == 0 ? 2 : purchase(random);
        const pid_t pid = StartGame(data, folder / "buy.txt", log);
        ASSERT_GT(pid, 0);
        std::vector<Clock::time_point> starts;
        for (const auto giveUp = Clock::now() + std::chrono::seconds(120);
             static_cast<int>(starts.size()) < k && Clock::now() < giveUp;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            while (static_cast<int>(starts.size()) < CountLines(log, PURCHASE_STARTED) - started)
                starts.push_back(Clock::now());
        }
        ASSERT_EQ(static_cast<int>(starts.size()), k)
            << "run " << run << " did not start buying; see " << log;
        if (k > 1)
            cycleMs = std::chrono::duration<double, std::milli>(starts[1] - starts[0]).count();
        const auto ms = static_cast<int>(within(random) * cycleMs);
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status)) << "run " << run << " ended before its kill";
    }
    // A last run that is not killed: it starts, is handed what the killed runs left, and quits.
    const pid_t pid = StartGame(data, folder / "start.txt", log);
    ASSERT_GT(pid, 0);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "see " << log;

    std::string error;
    auto store = SqliteKeyValueStore::Open(data / "store.db", error);
    ASSERT_NE(store, nullptr) << error;
    const Json ledger = Json::parse(store->GetString("sandbox_store", "{}"));
    std::map<std::string, int> paid;
    for (const Json& t : ledger.value("transactions", Json::array())) {
        EXPECT_EQ(t["state"], 2) << "a paid purchase left unfinished: " << t.dump();
        ++paid[t["id"].get<std::string>()];
    }
    std::map<std::string, int> granted;
    for (const Json& id : Json::parse(store->GetString("iap", "{}")).value("granted", Json::array()))
        ++granted[id.get<std::string>()];
    int coins = -1;
    for (const Json& item : Json::parse(store->GetString("in", "{}")).value("items", Json::array()))
        if (item["type"] == 4)
            coins = item["quantity"];

    EXPECT_GE(paid.size(), 5u) << "too few purchases reached the sandbox to say much";
    EXPECT_EQ(granted, paid) << "each payment granted once";
    EXPECT_EQ(coins, NEW_PLAYER_COINS + PACK_COINS * static_cast<int>(paid.size()));
    // How many payments a kill cut off before their grant (made good at the next start).
    const int madeGood = CountLines(log, "is paid and not finished; reporting it again");
    std::cout << "purchases paid over " << KILLED_RUNS << " killed runs: " << paid.size()
              << ", cut off before their grant and granted at the next start: " << madeGood << "\n";
    store.reset();
    if (!HasFailure())
        fs::remove_all(folder);
}
