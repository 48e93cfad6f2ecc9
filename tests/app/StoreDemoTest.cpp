// The store and offer demos played by the game binary from fresh data folders: they run to the end (their
// expect steps hold), write every screenshot, and the saved game holds what was bought and nothing that was
// not.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "foundation/Json.h"
#include "platform/SqliteKeyValueStore.h"

namespace fs = std::filesystem;

namespace {

// Owns one temporary data folder, removed on destruction even when an ASSERT leaves the test
// early. Successive Play calls on one Demo continue the same saved game; a new Demo begins with a
// new player.
struct Demo {
    Demo() {
        std::string pattern = (fs::temp_directory_path() / "wordgame-store-demo-XXXXXX").string();
        folder = mkdtemp(pattern.data());
    }
    ~Demo() { fs::remove_all(folder); }
    // Plays the script on the demo's data folder; true when it ran to the end.
    bool Play(const std::string& script, const std::string& env = "") {
        // env stands before the program's name in the shell command, so a setting such as NAME=1
        // holds for that run alone.
        const std::string command =
            "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + env + " " + std::string(GAME_WORDGAME_PATH) +
            " --headless --data-dir " + (folder / "data").string() +
            " --script " GAME_SOURCE_DIR "/scripts/demo/" + script + " --screenshot-dir " +
            (folder / "shots").string() + " >> " + (folder / "output.txt").string() + " 2>&1";
        return std::system(command.c_str()) == 0;
    }
    // Counts the pictures of all runs on this folder, and throws if the folder does not exist, so
    // call it after Play.
    int Shots() const {
        int n = 0;
        for (const auto& entry : fs::directory_iterator(folder / "shots"))
            n += entry.path().extension() == ".png" ? 1 : 0;
        return n;
    }
    // Takes the item's stored type number. An item that is not in the inventory gives -1, which
    // keeps it apart from one held at quantity 0.
    int Quantity(int type) const {
        std::string error;
        auto store = SqliteKeyValueStore::Open(folder / "data" / "store.db", error);
        if (!store) {
            ADD_FAILURE() << error;
            return -1;
        }
        const Json inventory = Json::parse(store->GetString("in"));
        for (const Json& item : inventory["items"])
            if (item["type"] == type)
                return item["quantity"];
        return -1;
    }
    // The saved player record as raw text, empty when the store cannot be opened, so a search in
    // it then finds nothing.
    std::string Player() const {
        std::string error;
        auto store = SqliteKeyValueStore::Open(folder / "data" / "store.db", error);
        return store ? store->GetString("pd") : std::string();
    }
    fs::path folder;
};

constexpr int COIN = 4;

}  // namespace

TEST(StoreDemo, APackAndTheOneTimeBundleAreBoughtAndKeptAfterARestart) {
    Demo demo;
    ASSERT_TRUE(demo.Play("store.txt")) << "see " << demo.folder / "output.txt";
    ASSERT_TRUE(demo.Play("store-restart.txt")) << "see " << demo.folder / "output.txt";
    // The total over both scripts, which write to the same folder.
    EXPECT_EQ(demo.Shots(), 10);
    // The new player's 200 coins, 500 from the pack and 500 from the bundle: 1200, read after the
    // restart.
    EXPECT_EQ(demo.Quantity(COIN), 200 + 500 + 500);
    // The closing bracket is part of the match, so a third purchase, a repeated one or another
    // order fails too.
    EXPECT_NE(demo.Player().find("\"purchasedPackages\":[\"CoinPack_1\",\"BundleOneTime\"]"),
              std::string::npos)
        << demo.Player();
}

TEST(StoreDemo, CancelledAndFailedPurchasesLeaveTheCoinsAsTheyWere) {
    Demo demo;
    ASSERT_TRUE(demo.Play("store-failures.txt", "WORDGAME_STORE_NETWORK_FAIL=1"))
        << "see " << demo.folder / "output.txt";
    EXPECT_EQ(demo.Shots(), 3);
    // Still the starting 200; a single granted pack would make it 700.
    EXPECT_EQ(demo.Quantity(COIN), 200);
}

TEST(StoreDemo, TheEnergyOfferAtZeroEnergyIsBoughtAfterRealPlay) {
    Demo demo;
    ASSERT_TRUE(demo.Play("offers.txt")) << "see " << demo.folder / "output.txt";
    EXPECT_EQ(demo.Shots(), 5);
    EXPECT_EQ(demo.Quantity(0), 10);
    std::string error;
    auto store = SqliteKeyValueStore::Open(demo.folder / "data" / "store.db", error);
    ASSERT_NE(store, nullptr) << error;
    const Json offers = Json::parse(store->GetString("offer"));
    // Stops here unless there is exactly one offer, because the checks below index the first
    // entry.
    ASSERT_EQ(offers["items"].size(), 1u);
    EXPECT_EQ(offers["items"][0]["OfferId"], "OfferEnergy_Starter");
    EXPECT_EQ(offers["items"][0]["purchasedCount"], 1);
}
