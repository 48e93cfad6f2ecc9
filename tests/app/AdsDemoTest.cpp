// The rewarded-advertisement demo played by the game binary on the sandbox network, with the load failures
// it is written for: it runs to the end, writes every screenshot, and the saved game holds what it earned.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "foundation/Json.h"
#include "platform/SqliteKeyValueStore.h"

namespace fs = std::filesystem;

TEST(AdsDemo, TheDemoWatchesTwoAdvertisementsAroundAFailedLoadAndKeepsTheirEnergy) {
    std::string pattern = (fs::temp_directory_path() / "wordgame-ads-demo-XXXXXX").string();
    const fs::path folder = mkdtemp(pattern.data());
    const std::string command =
        "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy WORDGAME_ADS_LOAD_FAIL=2,3 " +
        std::string(GAME_WORDGAME_PATH) + " --headless --data-dir " + (folder / "data").string() +
        " --script " GAME_SOURCE_DIR "/scripts/demo/ads.txt" + " --screenshot-dir " +
        (folder / "shots").string() + " > " + (folder / "output.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    int shots = 0;
    for (const auto& entry : fs::directory_iterator(folder / "shots"))
        shots += entry.path().extension() == ".png" ? 1 : 0;
    EXPECT_EQ(shots, 12);

    std::string error;
    auto store = SqliteKeyValueStore::Open(folder / "data" / "store.db", error);
    ASSERT_NE(store, nullptr) << error;
    EXPECT_EQ(store->GetInt("adscREWARD_ENERGY"), 2);
    const Json inventory = Json::parse(store->GetString("in"));
    int energy = -1;
    for (const Json& item : inventory["items"])
        if (item["type"] == 0)
            energy = item["quantity"];
    EXPECT_EQ(energy, 2);  // spent to zero twice, two advertisements of 2 energy each
    store.reset();
    fs::remove_all(folder);
}
