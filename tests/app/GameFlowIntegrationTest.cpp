// The game binary played from a fresh data folder through the real home screen, buttons and drags: levels 1
// to 21 won with energy from the sandbox advertisement (or a while away) when it runs out, the first chapter
// chest doubled by the sandbox advertisement and the others collected, a timed level lost, the time challenge
// from home won, lost and tried again, a level left half-way; then the stored records, and a second run that
// resumes the level left half-way.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <unistd.h>

#include "foundation/Json.h"
#include "foundation/KeyConstants.h"
#include "platform/SqliteKeyValueStore.h"
#include "profile/InventoryDataModel.h"
#include "profile/PlayerDataModel.h"
#include "wordsearch/GamePlayDataModel.h"

namespace fs = std::filesystem;

namespace {
// The economy's popups that open by themselves on the way are answered as a player would: the rate-us
// prompt after a win with "no" (it never comes back), the daily quest as a level comes in with back, and
// the daily-gift wheel on coming home spun and collected.
constexpr const char* ANSWER_RATE_US = R"(if-shown PopupRateUsPrefab
  tap NoButton
  wait 30
end
)";
constexpr const char* CLOSE_DAILY_QUEST = R"(wait 40
if-shown PopupDailyQuestPrefab
  back
  wait 30
end
)";
constexpr const char* COLLECT_DAILY_GIFT = R"(wait 30
if-shown PopupDailyGiftPrefab
  wait-for CollectButton 900
  wait 40
  tap CollectButton
  wait 100
end
)";

// Taps the play button; without energy the energy choices open instead: the energy offer is left through its
// confirmation, a video for energy is watched, or, when none is left today, the store that opens is closed
// and the player comes back later. Tried three times, then the level must be in play.
std::string PlayOn(const std::string& button) {
    std::string once = ANSWER_RATE_US + std::string("if-shown ") + button + "\n  tap " + button + R"(
  wait 30
  if-shown OfferCloseButton
    tap OfferCloseButton
    wait 30
    tap RedButton
    wait 30
  end
  if-shown WatchButton
    tap WatchButton
    wait-for SandboxAdClose 900
    tap SandboxAdClose
    wait 90
  end
  if-shown PopupStorePrefab
    back
    wait 30
  end
  if-shown BaseNotificationViewModelPrefab
    idle 3h
    wait 360
  end
end
)";
    return once + once + once + "wait-level 900\n" + CLOSE_DAILY_QUEST;
}

// A won level; at a chapter chest its rewards are collected, or doubled by watching the advertisement.
std::string WinLevel(int level, const std::set<int>& collected, const std::set<int>& doubled) {
    std::string s = "# level " + std::to_string(level) + "\n" + PlayOn("PlayButton") + "expect-level " +
                    std::to_string(level) + "\nsolve\n";
    if (collected.contains(level))
        s += "wait-for ButtonCollect 900\ntap ButtonCollect\n";
    if (doubled.contains(level))
        s += "wait-for ButtonWatchAds 900\ntap ButtonWatchAds\nwait-for SandboxAdClose 900\ntap "
             "SandboxAdClose\n";
    return s + "wait-for PlayButton 900\n";
}

std::string FullRun() {
    // The chapters of the default configuration are 4, 6 and 10 levels long: the first chest is doubled.
    std::string s = "wait-for PlayButton 300\n";
    for (int level = 1; level <= 21; ++level)
        s += WinLevel(level, {10, 20}, {4});
    // Level 22 is timed (a clock per word): one word, then the clock runs out.
    s += "# level 22 lost\n" + PlayOn("PlayButton") + "expect-level 22\nsolve 1\nwait 120s\n";
    s += "wait-for PlayButton 900\ntap HomeButton\nwait-for ChallengeButton 300\n" +
         std::string(COLLECT_DAILY_GIFT);
    // The time challenge from home, won; the next one lost; tried again and won.
    s += "# time challenges\n" + PlayOn("ChallengeButton") + "solve\nwait-for ChallengeButton 900\n";
    s += PlayOn("ChallengeButton") + "wait 95s\nwait-for ChallengeButton 900\n";
    s += PlayOn("ChallengeButton") + "solve\nwait-for ChallengeButton 900\n";
    s += "tap HomeButton\nwait-for PlayButton 300\n" + std::string(COLLECT_DAILY_GIFT);
    // Level 23 left half-way through the home button.
    s += "# level 23 left\n" + PlayOn("PlayButton") + "expect-level 23\nsolve 1\nexpect-found 1\nwait 30\n";
    s += "tap HomeButton\nwait-for PlayButton 300\n";
    return s;
}

class GameFlow : public ::testing::Test {
protected:
    GameFlow() {
        std::string pattern = (fs::temp_directory_path() / "wordgame-flow-XXXXXX").string();
        folder = mkdtemp(pattern.data());
    }
    ~GameFlow() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    int Run(const std::string& name, const std::string& script, const std::string& options = "") {
        const fs::path file = folder / (name + ".txt");
        std::ofstream(file) << script;
        const std::string command =
            std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \"") + GAME_WORDGAME_PATH +
            "\" --headless --size 540x960 " + options + " --data-dir \"" + (folder / "data").string() +
            "\" --script \"" + file.string() + "\" >\"" + (folder / (name + ".out")).string() + "\" 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Output(const std::string& name) {
        std::ifstream in(folder / (name + ".out"));
        std::string all((std::istreambuf_iterator<char>(in)), {});
        return all.size() > 3000 ? all.substr(all.size() - 3000) : all;
    }
    Json Record(std::string_view key) {
        std::string error;
        auto store = SqliteKeyValueStore::Open(folder / "data" / "store.db", error);
        if (!store) {
            ADD_FAILURE() << error;
            return Json();
        }
        auto text = store->FindString(key);
        return text ? Json::parse(*text) : Json();
    }

    // The energy the levels took, from the analytics' spending events.
    int EnergySpentOnLevels() {
        std::ifstream in(folder / "data" / "analytics" / "engine.jsonl");
        int spent = 0;
        for (std::string line; std::getline(in, line);)
            if (line.find("\"transactionContext\":\"play_level\"") != std::string::npos)
                ++spent;
        return spent;
    }
    int Energy() {
        InventoryDataModel in;
        in.FromJson(Record(KeyConstants::INVENTORY));
        for (const auto& item : in.items)
            if (item.type == CommodityType::ENERGY)
                return item.quantity;
        return -1;
    }

    fs::path folder;
};
}  // namespace

TEST_F(GameFlow, HomeAndPlayDuringTheWaitAfterAChapterChestStartTheNextLevelOnceForOneEnergy) {
    // Level 4 ends the first chapter (on a full energy bar): its chest is collected and the player plays on,
    // then goes home and plays again before the next level has come in.
    std::string script = "wait-for PlayButton 300\n";
    for (int level = 1; level <= 3; ++level)
        script += WinLevel(level, {}, {});
    script += "idle 3h\nwait 30\n" + PlayOn("PlayButton") +
              "expect-level 4\nsolve\nwait-for ButtonCollect 900\ntap ButtonCollect\n"
              "wait-for ButtonLevelGroup/PlayButton 900\ntap ButtonLevelGroup/PlayButton\n"
              "wait 10\ntap HomeButton\nwait-for PlayButton 300\ntap PlayButton\nwait-level 900\n" +
              CLOSE_DAILY_QUEST + "expect-level 5\nwait 4s\nexpect-level 5\nexpect-found 0\n";
    ASSERT_EQ(Run("chapter", script), 0) << Output("chapter");
    EXPECT_EQ(EnergySpentOnLevels(), 5) << Output("chapter");  // levels 1 to 5, once each
}

TEST_F(GameFlow, TheBackKeyInALevelSavesItAsTheHomeButtonDoes) {
    ASSERT_EQ(
        Run("back", "wait-for PlayButton 300\n" + PlayOn("PlayButton") +
                        "expect-level 1\nsolve 1\nexpect-found 1\nwait 30\nback\nwait-for PlayButton 300\n"),
        0)
        << Output("back");
    EXPECT_EQ(Energy(), 4);
    GamePlayDataModel saved;
    saved.FromJson(Record(KeyConstants::NORMAL_GAME_PLAY));
    EXPECT_EQ(saved.foundWords.size(), 1u);
    // The next Play resumes the level with its find and charges nothing.
    ASSERT_EQ(Run("resume", "wait-for PlayButton 300\n" + PlayOn("PlayButton") +
                                "expect-level 1\nexpect-found 1\nwait 30\n"),
              0)
        << Output("resume");
    EXPECT_EQ(Energy(), 4);
}

TEST_F(GameFlow, TwentyLevelsFromHomeThenTheChallengeAndALevelResumedByTheNextRun) {
    ASSERT_EQ(Run("full", FullRun()), 0) << Output("full");

    PlayerDataModel pd;
    pd.FromJson(Record(KeyConstants::PLAYER_DATA));
    EXPECT_EQ(pd.level, 23);                       // 22 levels won or lost; challenges do not raise it
    EXPECT_EQ(pd.levelRewardTotal, 4);             // three chapters completed
    EXPECT_EQ(pd.levelRewardProgress, 1 + 1 + 3);  // levels 21 and 22 and three challenges since
    InventoryDataModel in;
    in.FromJson(Record(KeyConstants::INVENTORY));
    ASSERT_FALSE(in.items.empty());
    const Json ngp = Record(KeyConstants::NORMAL_GAME_PLAY);
    ASSERT_TRUE(ngp.is_object());
    GamePlayDataModel saved;
    saved.FromJson(ngp);
    EXPECT_EQ(saved.gameMode, GameMode::NORMAL);  // level 23
    EXPECT_EQ(saved.foundWords.size(), 1u);
    int energy = -1;
    for (const auto& item : in.items)
        if (item.type == CommodityType::ENERGY) {
            energy = item.quantity;
            EXPECT_LE(energy, item.maxQuantity + 5);  // at most a full bar and a chest's energy
        }
    EXPECT_GE(energy, 0);
    // The energy ran out on the way and the sandbox advertisement refilled it.
    std::string error;
    auto store = SqliteKeyValueStore::Open(folder / "data" / "store.db", error);
    ASSERT_TRUE(store) << error;
    EXPECT_GT(store->FindInt(std::string(KeyConstants::ADS_WATCHED_COUNT) + "REWARD_ENERGY").value_or(0), 0);
    // The first chapter chest was paid a second time for its advertisement.
    EXPECT_EQ(store->FindInt(std::string(KeyConstants::ADS_WATCHED_COUNT) + "REWARD_DOUBLE_LEVEL_END"), 1);
    store.reset();

    // The next run opens the level left half-way, with its find, and charges nothing for it (a run whose
    // chests paid no energy ends with none, and the play button then asks for a video first).
    ASSERT_EQ(Run("resume", "wait-for PlayButton 300\n" + PlayOn("PlayButton") +
                                "expect-level 23\nexpect-found 1\nwait 30\n"),
              0)
        << Output("resume");
    InventoryDataModel after;
    after.FromJson(Record(KeyConstants::INVENTORY));
    for (const auto& item : after.items) {
        if (item.type == CommodityType::ENERGY) {
            EXPECT_GE(item.quantity, energy);
        }
    }
}
