// The popup tour played by the game binary: every popup and sheet opened through the real buttons from a
// fresh data folder, then the lose-streak offer on the same folder. Every screenshot the scripts name must
// be written, so a popup that stops coming (its steps skipped by "if-shown") fails here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/Json.h"
#include "platform/FileSystem.h"
#include "tests/support/DemoSupport.h"

namespace fs = std::filesystem;

namespace {
// The files a script's "screenshot" steps write, in script order.
std::vector<std::string> ShotsOf(const fs::path& script) {
    std::vector<std::string> shots;
    std::ifstream in(script);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string verb, name;
        if (words >> verb >> name && verb == "screenshot")
            shots.push_back(name);
    }
    return shots;
}
}  // namespace

TEST(PopupsDemo, EveryPopupOfTheTourIsReachedAndEachDoublingPaysOnce) {
    std::string pattern = (fs::temp_directory_path() / "wordgame-popups-XXXXXX").string();
    const fs::path folder = mkdtemp(pattern.data());
    const fs::path demo = fs::path(GAME_SOURCE_DIR) / "scripts" / "demo";
    // The small surface keeps the long run quick; the screenshots of the full size come from the same
    // scripts.
    for (const char* script : {"popups.txt", "popups-lose.txt"}) {
        const std::string command =
            "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(GAME_WORDGAME_PATH) +
            " --headless --size 540x960 --data-dir " + (folder / "data").string() + " --script " +
            (demo / script).string() + " --screenshot-dir " + (folder / "shots").string() + " > " +
            (folder / "output.txt").string() + " 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0)
            << script << "\n"
            << FileSystem::ReadText(folder / "output.txt").value_or("");
        const auto shots = ShotsOf(demo / script);
        EXPECT_FALSE(shots.empty()) << script;
        for (const std::string& shot : shots)
            EXPECT_TRUE(fs::exists(folder / "shots" / shot)) << script << ": " << shot;
    }

    // Each advertisement watched to double a reward paid it once more: the wheel's gift, and the quest's
    // chest and the bonus-word jar (which share the quest's context).
    const auto paid = PaidContexts(folder / "data" / "analytics" / "game.jsonl");
    auto count = [&paid](const char* context) { return paid.contains(context) ? paid.at(context) : 0; };
    EXPECT_EQ(count("dailygift_ads"), 1);
    EXPECT_EQ(count("dailyquest_ads"), 2);
    EXPECT_EQ(count("dailyquest_chest"), 1);
    EXPECT_EQ(count("bonus_word"), 1);
    fs::remove_all(folder);
}
