// Account: new player and old profiles, chapters, level ends, bonus words, daily gift, unlocks and saving.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "foundation/KeyConstants.h"
#include "platform/FakePlatform.h"
#include "platform/Log.h"
#include "profile/AccountManager.h"
#include "profile/GameConfigManager.h"
#include "profile/GameEndEvent.h"
#include "profile/InventoryManager.h"
#include "profile/PrizeBoxManager.h"
#include "tests/profile/RecordingResources.h"

namespace {

// Plays an account through its life against a fake store, clock and crash service. The fixture
// builds the managers, and StartWith supplies the prize boxes and then calls Start, which reads
// the profile; tests therefore put the profile "pd" and the upgrade marker "upws" into the store
// before starting. Results are read back from the account, from the coin count or from the stored
// JSON text. A further AccountManager on the same store stands for the next run of the app and
// shows what was really kept.
constexpr std::int64_t MINUTE_MS = 60 * 1000;
constexpr std::int64_t DAY_MS = 24 * 60 * MINUTE_MS;

// A box that always yields `quantity` coins.
PrizeBoxDataModel CoinBox(const std::string& id, std::int32_t quantity) {
    // The box holds a single item with its quantity given twice, so nothing is left to chance and
    // tests can add up exact coin totals.
    return PrizeBoxDataModel{id, {PrizeBoxItemDataModel{CommodityType::COIN, quantity, quantity, 1}}};
}

// Member order matters. The platform comes first, so its services exist while the managers are
// constructed and are still there when they are destroyed. The managers are not passed to one
// another; the account finds the boxes and the inventory by itself.
class AccountTest : public ::testing::Test {
protected:
    // The boxes must be in place before the account uses them, and each test chooses its own, so
    // the prize manager is created here and not with the other members.
    void StartWith(std::vector<PrizeBoxDataModel> boxes) {
        prizes.emplace(std::move(boxes));
        account.Start();
    }
    // The three boxes pay different amounts, so a change in coins tells which one was opened.
    void StartDefault() {
        StartWith({CoinBox("EpisodePrizeBox", 100), CoinBox("ButterflyPrizeBox", 10),
                   CoinBox("DailyGiftPrizeBox", 50)});
    }
    std::int32_t Coins() { return inventory.GetQuantity(CommodityType::COIN); }

    FakePlatform platform{GAME_SOURCE_DIR "/content"};
    RecordingResources resources;  // the inventory reports every change
    GameConfigManager config;
    std::optional<PrizeBoxManager> prizes;
    InventoryManager inventory;
    AccountManager account;
};

TEST_F(AccountTest, NewPlayerStartsAtTheBeginningAndIsWrittenOnlyAtTheFirstSave) {
    StartDefault();
    EXPECT_TRUE(account.IsReady());
    EXPECT_EQ(account.Level(), 1);
    EXPECT_EQ(account.WordStackLevel(), 1);
    EXPECT_EQ(account.GetCurrentChapter(), 1);
    EXPECT_EQ(account.LevelRewardProgress(), 0);
    EXPECT_TRUE(account.EnableSound());
    EXPECT_TRUE(account.EnableMusic());
    EXPECT_EQ(account.LetterSize(), 0);
    // Start writes the marker at once but leaves the profile unwritten, so a marker without "pd"
    // is a normal state for a new player.
    EXPECT_EQ(platform.store.FindInt("upws"), 1);
    EXPECT_FALSE(platform.store.HasKey("pd"));
    EXPECT_EQ(Coins(), 200);  // the inventory was built for a new player
    account.Save();
    // Comparing the whole text pins the name, order and default of each field. Renaming a field
    // would make existing profiles read as if it were missing.
    EXPECT_EQ(
        platform.store.GetString("pd"),
        R"({"level":1,"stackLevel":1,"facebookId":"","appleId":"","enableSound":true,"enableMusic":true,)"
        R"("purchasedPackages":[],"lastClaimDailyGift":0,"numbDailyGiftClaimed":0,"letterSize":0,)"
        R"("levelRewardProgress":0,"levelRewardTotal":1,"bonusWordCount":0,"enableNotification":true,)"
        R"("colorBlind":false,"darkTheme":false,"reducedMotion":false})");
    // The one flush comes from Save; Start alone commits nothing.
    EXPECT_EQ(platform.store.FlushCount(), 1);
}

// A profile written before the look and motion settings reads with them off; set, they are written last.
TEST_F(AccountTest, TheLookAndMotionSettingsReadOffFromAnOlderProfileAndAreWrittenLast) {
    platform.store.SetString("pd", R"({"level":7,"stackLevel":2,"letterSize":1,"enableNotification":false})");
    // With the marker present Start takes the stored chapter as it is instead of rebuilding it
    // from the level.
    platform.store.SetInt("upws", 1);
    StartDefault();
    EXPECT_EQ(account.Level(), 7);
    EXPECT_FALSE(account.ColorBlind());
    EXPECT_FALSE(account.DarkTheme());
    EXPECT_FALSE(account.ReducedMotion());
    account.SetColorBlind(true);
    account.SetReducedMotion(true);
    account.Save();
    const std::string pd = platform.store.GetString("pd");
    EXPECT_TRUE(pd.ends_with(
        R"("enableNotification":false,"colorBlind":true,"darkTheme":false,"reducedMotion":true})"))
        << pd;
}

TEST_F(AccountTest, StartLeavesItsBreadcrumbAndGoesOnWhenTheCrashServiceFails) {
    platform.store.SetString("pd", R"({"level":12,"stackLevel":4})");
    platform.store.SetInt("upws", 1);
    StartDefault();
    const auto notes = platform.breadcrumbs.Recent();
    const auto at = std::find(notes.begin(), notes.end(), "AccountManager Start Complete");
    ASSERT_NE(at, notes.end());
    // Metadata runs parallel to Recent, so the position of the note also finds its details. The
    // assertion above must stop the test first, as the end iterator gives no valid index.
    EXPECT_EQ(platform.breadcrumbs.Metadata()[static_cast<std::size_t>(at - notes.begin())],
              (BreadcrumbMetadata{{"level", "12"}, {"stackLevel", "4"}}));

    // Only Leave and Recent are overridden. LeaveWithMetadata keeps the interface's own body,
    // which ends up in Leave, so the exception still reaches Start.
    struct FailingBreadcrumbs final : ICrashBreadcrumbs {
        void Leave(const std::string&) override { throw std::runtime_error("crash service not ready"); }
        std::vector<std::string> Recent() const override { return {}; }
    } failing;
    // Everything but the crash service is shared with the fixture. It is set up before the second
    // pair of managers so that they run with the failing one.
    Services services{
        {platform.store, platform.clock, platform.random, platform.http, platform.files, failing}, 1};
    LogCapture log;
    InventoryManager inventoryAgain;
    AccountManager again;
    again.Start();
    EXPECT_TRUE(again.IsReady());
    EXPECT_EQ(inventoryAgain.GetQuantity(CommodityType::COIN), 200);
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "\"AccountManager Start Complete\" failed"));
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "crash service not ready"));
}

// A profile that cannot be read starts the player afresh, but the inventory record is still the player's.
TEST(AccountUnreadable, AProfileThatCannotBeReadStartsAfreshAndKeepsTheInventory) {
    FakePlatform platform{GAME_SOURCE_DIR "/content"};
    // One call is one run of the app: the managers are built, started and destroyed again, while
    // the platform outside keeps the store for the next call.
    auto session = [&](auto&& body) {
        RecordingResources resources;
        GameConfigManager config;
        PrizeBoxManager prizes({CoinBox("EpisodePrizeBox", 100)});
        InventoryManager inventory;
        AccountManager account;
        account.Start();
        body(account, inventory);
    };
    session([](AccountManager& account, InventoryManager& inventory) {
        account.MoveToLevel(7);
        // Adjusts by the difference, so the player ends with 777 whatever the start: from 200
        // coins the change is 577.
        inventory.AdjustCommodity(CommodityType::COIN, 777 - inventory.GetQuantity(CommodityType::COIN),
                                  "cheat");
        account.Save();
    });
    // Only the profile is damaged, between the two runs; the inventory record is left alone.
    platform.store.SetString("pd", "{not a profile");
    LogCapture log;
    session([](AccountManager& account, InventoryManager& inventory) {
        EXPECT_EQ(account.Level(), 1);
        EXPECT_EQ(inventory.GetQuantity(CommodityType::COIN), 777);  // not the new player's 200
    });
}

TEST_F(AccountTest, OldProfileWithoutTheMarkerGetsItsChapterRebuilt) {
    struct Case {
        std::int32_t level, progress, chapter;
    };
    // For 17 and 31 the expected progress is the remainder by ten and the chapter is the tens plus
    // one: 7 and 2, then 1 and 4. Levels 4 and 5 have the four levels of the first chapter taken
    // off, leaving 0 and 1 in chapter 2.
    for (const Case c : {Case{17, 7, 2}, Case{5, 1, 2}, Case{4, 0, 2}, Case{31, 1, 4}}) {
        SCOPED_TRACE(c.level);
        // Start sets the marker each time, so without this only the first case would be rebuilt.
        platform.store.DeleteKey("upws");
        platform.store.SetString("pd",
                                 R"({"level":)" + std::to_string(c.level) +
                                     R"(,"stackLevel":0,"levelRewardProgress":0,"levelRewardTotal":0})");
        AccountManager fresh;
        fresh.Start();
        EXPECT_EQ(fresh.LevelRewardProgress(), c.progress);
        EXPECT_EQ(fresh.LevelRewardTotal(), c.chapter);
        EXPECT_EQ(fresh.WordStackLevel(), 1);  // 0 is corrected to 1
        EXPECT_EQ(platform.store.FindInt("upws"), 1);
    }
}

TEST_F(AccountTest, RebuiltChapterIsKeptWithTheUpgradeMarker) {
    platform.store.DeleteKey("upws");
    platform.store.SetString("pd", R"({"level":17,"stackLevel":3,"purchasedPackages":["BundleOneTime"]})");
    {
        // This account goes away without a save. The flush commits whatever Start has put into the
        // store, so the rebuilt profile must be there together with the marker; a marker on its
        // own would make the next start skip the rebuild and lose the chapter.
        AccountManager upgraded;
        upgraded.Start();
        platform.store.Flush();  // someone else commits before the account's first save; then the app dies
    }
    // This start finds the marker and does not rebuild, so 7 and 2 can only come from the stored
    // profile.
    AccountManager next;
    next.Start();
    EXPECT_EQ(next.LevelRewardProgress(), 7);
    EXPECT_EQ(next.LevelRewardTotal(), 2);
    EXPECT_EQ(next.Level(), 17);
    EXPECT_EQ(next.WordStackLevel(), 3);
    EXPECT_TRUE(next.IsThisPackagePurchased("BundleOneTime"));
}

TEST_F(AccountTest, LevelsAndChaptersAtTheTopOfTheirRangeStartAndPlay) {
    constexpr std::int32_t MAX = std::numeric_limits<std::int32_t>::max();
    struct Case {
        std::int32_t level, progress, chapter;  // as stored
        std::int32_t levelAfter, chapterAfter;  // after a won word-search and a won word-stack level
    };
    StartDefault();
    // Level numbers and chapters stop at the maximum instead of wrapping. In the second case
    // progress 9 becomes 10 with the first win, which completes the chapter and moves it from MAX
    // - 1 to MAX. In the first case two more levels do not complete the chapter, so its number
    // stays.
    for (const Case c : {Case{1'263'225'660, 0, 1'263'225'660, 1'263'225'661, 1'263'225'660},
                         Case{MAX - 1, 9, MAX - 1, MAX, MAX}, Case{MAX, MAX - 1, MAX, MAX, MAX},
                         Case{MAX, MAX, MAX, MAX, MAX}}) {
        SCOPED_TRACE(c.level);
        platform.store.SetInt("upws", 1);
        // Doubled braces are literal braces to fmt, and {0} is used twice so that both games start
        // at the same level.
        platform.store.SetString("pd",
                                 fmt::format(R"({{"level":{0},"stackLevel":{0},"levelRewardProgress":{1},)"
                                             R"("levelRewardTotal":{2},"bonusWordCount":{3}}})",
                                             c.level, c.progress, c.chapter, MAX));
        {
            AccountManager played;
            played.Start();
            EXPECT_EQ(played.Level(), c.level);
            // The length of a chapter must stay positive even for huge chapter numbers, or a
            // chapter could never be counted through properly.
            EXPECT_GE(played.GetNumberOfLevelForClaimReward(false), 1);
            played.LevelUp(GameMode::NORMAL);
            played.WordStackLevelUp();
            // The stored count is already MAX, so adding MAX again would overflow a plain int32
            // sum.
            played.UpdateBonusWordCount(MAX);
            EXPECT_EQ(played.Level(), c.levelAfter);
            EXPECT_EQ(played.WordStackLevel(), c.levelAfter);
            EXPECT_EQ(played.GetCurrentChapter(), c.chapterAfter);
            EXPECT_GE(played.LevelRewardProgress(), 0);
        }
        AccountManager reloaded;  // what was saved is what a new start finds
        reloaded.Start();
        EXPECT_EQ(reloaded.Level(), c.levelAfter);
        EXPECT_EQ(reloaded.WordStackLevel(), c.levelAfter);
        EXPECT_EQ(reloaded.GetCurrentChapter(), c.chapterAfter);
    }
}

TEST_F(AccountTest, AnOldProfileAtTheLastLevelGetsTheLastChapter) {
    // With one level per chapter the chapter number is as large as the level, here the top of the
    // int32 range, so counting one further has to stop there rather than turn negative.
    ConfigDataModel oneLevelChapters;
    oneLevelChapters.LEVEL_REWARD_CONSTANT = 1;
    config.ApplyConfig(oneLevelChapters);
    platform.store.DeleteKey("upws");
    platform.store.SetString("pd", R"({"level":2147483647})");
    StartDefault();
    EXPECT_EQ(account.Level(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(account.GetCurrentChapter(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(account.LevelRewardProgress(), 0);
}

TEST_F(AccountTest, ChaptersLastFourSixThenTenLevelsAndGrantTheEpisodeBox) {
    StartDefault();
    std::vector<int> completedAfter;
    const int coinsBefore = Coins();
    for (int played = 1; played <= 40; ++played) {
        // LevelUp returns rewards only when the level completes a chapter, which makes the result
        // usable as a marker of chapter ends.
        if (account.LevelUp(GameMode::NORMAL))
            completedAfter.push_back(played);
    }
    // Running totals of the chapter lengths: 4, 4 + 6 = 10, then ten more each time. Five
    // completed chapters pay 100 coins each and leave the player in the sixth.
    EXPECT_EQ(completedAfter, (std::vector<int>{4, 10, 20, 30, 40}));
    EXPECT_EQ(Coins(), coinsBefore + 5 * 100);
    EXPECT_EQ(account.Level(), 41);
    EXPECT_EQ(account.GetCurrentChapter(), 6);
    EXPECT_EQ(account.GetNumberOfLevelForClaimReward(true), 10);
}

TEST_F(AccountTest, LostAndTimeChallengeLevelsCountForTheChapter) {
    StartDefault();
    account.LevelUp(GameMode::TIME_PER_WORD);  // a loss is reported the same way
    account.LevelUp(GameMode::TIME_CHALLENGE);
    account.WordStackLevelUp();
    // The two LevelUp calls raise Level only once, from 1 to 2, yet all three calls add to the
    // chapter. Both games share one chapter progress while keeping separate level numbers.
    EXPECT_EQ(account.Level(), 2);
    EXPECT_EQ(account.WordStackLevel(), 2);
    EXPECT_EQ(account.LevelRewardProgress(), 3);
    EXPECT_EQ(platform.store.FlushCount(), 3);  // every level end saves
}

TEST_F(AccountTest, MissingEpisodeBoxIsLoggedAndTheChapterStillMovesOn) {
    StartWith({});
    LogCapture log;
    const int coins = Coins();
    std::optional<RewardList> rewards;
    // The fourth level completes the first chapter, so rewards ends up holding the result of the
    // call that looked for the box.
    for (int i = 0; i < 4; ++i)
        rewards = account.LevelUp(GameMode::NORMAL);
    // An empty result does not prove that the chapter goes on: with the box missing, the chapter
    // below has still moved to 2.
    EXPECT_FALSE(rewards);
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "GetBox failed: EpisodePrizeBox"));
    EXPECT_EQ(account.GetCurrentChapter(), 2);
    EXPECT_EQ(Coins(), coins);
    EXPECT_TRUE(account.OpenButterflyChest().empty());
}

TEST_F(AccountTest, TwentiethBonusWordPaysOnceAndResetsTheCount) {
    StartDefault();
    std::vector<int> reported;
    auto sub = account.OnBonusWordCountChange.Subscribe([&](int n) { reported.push_back(n); });
    const int coins = Coins();
    for (int i = 0; i < 19; ++i)
        EXPECT_FALSE(account.UpdateBonusWordCount(1));
    // Single bonus words are counted in memory only; the word that pays also saves the profile.
    EXPECT_FALSE(platform.store.HasKey("pd"));
    auto granted = account.UpdateBonusWordCount(1);
    ASSERT_TRUE(granted);
    EXPECT_EQ(granted->RewardQuantity, 25);
    EXPECT_EQ(Coins(), coins + 25);
    // Listeners hear the count after the reset, so the last value reported is 0 and not 20.
    EXPECT_EQ(reported.back(), 0);
    EXPECT_EQ(account.BonusWordCount(), 0);
    EXPECT_TRUE(platform.store.HasKey("pd"));
}

TEST_F(AccountTest, DailyGiftFollowsTheUtcDate) {
    // Level 10 is needed for the daily gift to be unlocked at all.
    platform.store.SetString("pd", R"({"level":10,"stackLevel":1})");
    platform.store.SetInt("upws", 1);
    StartDefault();
    // The local clock is ten hours ahead: its date changes at 14:00 UTC, which must not matter.
    platform.clock.SetLocalOffsetMs(10 * 60 * MINUTE_MS);
    // The base is a whole multiple of DAY_MS, 20,445 days, and so is midnight UTC. One day less
    // one minute later is 23:59 on the same date.
    const std::int64_t claimAt = 1'766'448'000'000 + DAY_MS - MINUTE_MS;  // 23:59 UTC
    platform.clock.SetUtcMs(claimAt);
    ASSERT_TRUE(account.CanClaimDailyGift());
    const int coins = Coins();
    EXPECT_EQ(account.ClaimDailyGift().size(), 1u);
    EXPECT_EQ(Coins(), coins + 50);
    EXPECT_EQ(account.NumbDailyGiftClaimed(), 1);
    EXPECT_EQ(account.LastClaimDailyGift(), claimAt);
    EXPECT_NE(platform.store.GetString("pd").find("\"lastClaimDailyGift\":" + std::to_string(claimAt)),
              std::string::npos);  // the claim saves
    EXPECT_FALSE(account.CanClaimDailyGift());
    platform.clock.AdvanceMs(MINUTE_MS);  // 00:00 UTC the next day, 10:00 on the same local day
    EXPECT_TRUE(account.CanClaimDailyGift());
    platform.clock.AdvanceMs(15 * 60 * MINUTE_MS);  // 15:00 UTC, a new local day but the same UTC day
    EXPECT_EQ(account.ClaimDailyGift().size(), 1u);
    platform.clock.AdvanceMs(2 * 60 * MINUTE_MS);
    EXPECT_FALSE(account.CanClaimDailyGift());
    // A different date is not enough: a clock that now stands before the last claim must not open
    // the gift again.
    platform.clock.SetUtcMs(1'766'448'000'000 - 3 * DAY_MS);  // set back before the claim, another day
    EXPECT_FALSE(account.CanClaimDailyGift());
}

TEST_F(AccountTest, DailyGiftWithoutItsBoxGrantsNothingButIsStillClaimed) {
    platform.store.SetString("pd", R"({"level":10,"stackLevel":1})");
    platform.store.SetInt("upws", 1);
    StartWith({});
    LogCapture log;
    const int coins = Coins();
    EXPECT_TRUE(account.ClaimDailyGift().empty());
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "GetBox failed: DailyGiftPrizeBox"));
    EXPECT_EQ(Coins(), coins);
    // The claim is counted and saved even though nothing was granted, so the gift cannot be tried
    // again on the same day.
    EXPECT_EQ(account.NumbDailyGiftClaimed(), 1);
    EXPECT_FALSE(account.CanClaimDailyGift());
    EXPECT_EQ(platform.store.FlushCount(), 1);
}

TEST_F(AccountTest, DailyGiftAndBannerUnlockByEitherLevel) {
    platform.store.SetString("pd", R"({"level":2,"stackLevel":10})");
    platform.store.SetInt("upws", 1);
    StartDefault();
    // Level 2 alone would keep both locked; the word-stack level of 10 opens them.
    EXPECT_TRUE(account.IsDailyGiftUnlocked());
    EXPECT_TRUE(account.IsBannerAdsUnlocked());
    AccountManager early;
    // The profile is replaced after early is constructed but before it starts, which works because
    // Start is what reads it. With 9 and 9 both stay locked, so the two levels are compared one by
    // one and not added.
    platform.store.SetString("pd", R"({"level":9,"stackLevel":9})");
    early.Start();
    EXPECT_FALSE(early.IsDailyGiftUnlocked());
    EXPECT_FALSE(early.CanClaimDailyGift());
    EXPECT_FALSE(early.IsBannerAdsUnlocked());
}

TEST_F(AccountTest, BoostsUnlockByTheLevelOfTheGameTypePlayed) {
    platform.store.SetString("pd", R"({"level":3,"stackLevel":6})");
    platform.store.SetInt("upws", 1);
    StartDefault();
    struct Case {
        CommodityType boost;
        GameType game;
        bool unlocked;
    };
    // BOOST_CLEAR appears twice on purpose: the same profile answers no for word search at level 3
    // and yes for word stack at level 6.
    const Case cases[] = {
        {CommodityType::BOOST_SHUFFLE, GameType::WORD_SEARCH, true},
        {CommodityType::BOOST_HINT, GameType::WORD_SEARCH, true},
        {CommodityType::BOOST_CLEAR, GameType::WORD_SEARCH, false},
        {CommodityType::BOOST_CLEAR, GameType::WORD_STACK, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(account.IsBoostUnlocked(c.boost, c.game), c.unlocked) << EnumName(c.boost);
    AccountManager first;
    platform.store.SetString("pd", R"({"level":1,"stackLevel":1})");
    first.Start();
    EXPECT_TRUE(first.IsBoostUnlocked(CommodityType::BOOST_SHUFFLE, GameType::WORD_SEARCH));
    EXPECT_FALSE(first.IsBoostUnlocked(CommodityType::BOOST_HINT, GameType::WORD_STACK));
}

TEST_F(AccountTest, LoseStreakCountsLossesUntilAWin) {
    StartDefault();
    FinishedLevel level;
    // The account is not called directly. It listens to the shared game-end event, so invoking
    // that event is enough to change the streak.
    GameScreenEvents::Instance->OnGameEnd.Invoke(GameStatus::LOSE, &level, GameType::WORD_SEARCH);
    GameScreenEvents::Instance->OnGameEnd.Invoke(GameStatus::LOSE, &level, GameType::WORD_SEARCH);
    // A pause is neither a loss nor a win: it must leave the streak at 2.
    GameScreenEvents::Instance->OnGameEnd.Invoke(GameStatus::PAUSE, &level, GameType::WORD_SEARCH);
    EXPECT_EQ(account.LostStreakCount(), 2);
    GameScreenEvents::Instance->OnGameEnd.Invoke(GameStatus::WIN, &level, GameType::WORD_SEARCH);
    EXPECT_EQ(account.LostStreakCount(), 0);
}

TEST_F(AccountTest, SettingsAndPurchasesAreKeptByTheNextSaveOnly) {
    StartDefault();
    account.ToggleSound();
    account.ToggleMusic();
    account.SetLetterSize(ToInt(LetterSize::LARGE));
    account.OnPurchaseSuccess("BundleOneTime");
    EXPECT_TRUE(account.IsThisPackagePurchased("BundleOneTime"));
    EXPECT_FALSE(account.IsThisPackagePurchased("EnergyPack_1"));
    EXPECT_FALSE(platform.store.HasKey("pd"));
    // The argument is true when the app goes to the background, the moment at which unsaved
    // settings have to be written.
    account.OnApplicationPause(false);  // resuming does not save
    EXPECT_FALSE(platform.store.HasKey("pd"));
    account.OnApplicationPause(true);
    const std::string pd = platform.store.GetString("pd");
    // The search text spans three neighbouring fields, so it checks their order as well as their
    // values.
    EXPECT_NE(pd.find(R"("enableSound":false,"enableMusic":false,"purchasedPackages":["BundleOneTime"])"),
              std::string::npos);
    EXPECT_NE(pd.find(R"("letterSize":1)"), std::string::npos);
}

TEST_F(AccountTest, NotificationSwitchIsReadBackAndOldProfilesWithoutItKeepItOn) {
    // A profile written before the switch existed.
    platform.store.SetString("pd", R"({"level":7,"stackLevel":2,"enableSound":false,"letterSize":1})");
    platform.store.SetInt("upws", 1);
    StartDefault();
    // A missing notification switch reads as on, unlike the look and motion settings, which read
    // as off when missing.
    EXPECT_TRUE(account.EnableNotification());
    EXPECT_FALSE(account.EnableSound());
    account.ToggleNotification();
    EXPECT_FALSE(account.EnableNotification());
    account.Save();

    AccountManager reloaded;
    reloaded.Start();
    EXPECT_FALSE(reloaded.EnableNotification());
    EXPECT_FALSE(reloaded.EnableSound());
    EXPECT_EQ(reloaded.Level(), 7);
    EXPECT_EQ(reloaded.LetterSize(), 1);
}

TEST_F(AccountTest, DebugMovesSaveAndDropTheLevelInProgress) {
    StartDefault();
    // Each game has its own record of a level in progress. Moving one game to another level drops
    // only that game's record, because it belongs to the level being left.
    platform.store.SetString("ngp", "{}");
    platform.store.SetString("wsgp", "{}");
    account.MoveToLevel(12);
    EXPECT_FALSE(platform.store.HasKey("ngp"));
    EXPECT_TRUE(platform.store.HasKey("wsgp"));
    account.MoveToWordStackLevel(7);
    EXPECT_FALSE(platform.store.HasKey("wsgp"));
    EXPECT_NE(platform.store.GetString("pd").find(R"("level":12,"stackLevel":7)"), std::string::npos);
}

}  // namespace

TEST_F(AccountTest, OversizedTextsOfTheProfileAreDroppedLoggedAndKept) {
    // 10 << 20 is 10,485,760 characters, the number the warning below has to report.
    const std::string huge(10 << 20, 'x');
    // The lengths sit on both sides of the limits: 256 for an account id and 128 for a package id
    // are kept, while 129 is one too many.
    Json stored = {{"level", 7},
                   {"stackLevel", 3},
                   {"facebookId", huge},
                   {"appleId", std::string(256, 'a')},
                   {"purchasedPackages", {"StarterBundle", std::string(129, 'p'), std::string(128, 'q')}}};
    platform.store.SetString("pd", stored.dump());
    platform.store.SetInt("upws", 1);
    LogCapture log;
    StartDefault();
    EXPECT_EQ(account.Level(), 7);
    EXPECT_TRUE(account.IsThisPackagePurchased("StarterBundle"));
    EXPECT_TRUE(account.IsThisPackagePurchased(std::string(128, 'q'))) << "128 characters is within bounds";
    EXPECT_TRUE(log.Contains(LogLevel::WARNING, "facebookId of 10485760 characters is dropped"));
    EXPECT_FALSE(log.Contains("appleId")) << "256 characters is within bounds";
    EXPECT_TRUE(log.Contains(LogLevel::WARNING, "1 purchased package id(s) longer than 128 characters"));
    // The text is kept whole under a second key, so what was dropped from the profile is not lost.
    EXPECT_EQ(platform.store.GetString("pd.bad"), stored.dump());
    // Cleared so that the check below looks only at what the save logs.
    log.Clear();
    account.Save();
    const std::string saved = platform.store.GetString("pd");
    EXPECT_LT(saved.size(), 1000u);
    // Searching for the first 1000 characters also catches a log line that shortens the text.
    EXPECT_FALSE(log.Contains(huge.substr(0, 1000))) << "the save logged the oversized text";
    const Json again = Json::parse(saved);
    EXPECT_EQ(again["facebookId"], "");
    EXPECT_EQ(again["appleId"], std::string(256, 'a'));
    EXPECT_EQ(again["purchasedPackages"].size(), 2u);
}

TEST_F(AccountTest, AFlooredBoughtListKeepsEveryIdOnce) {
    // 10001 entries are one more than the list may hold, but they name only two packages. Past the
    // limit the list is reduced to one entry per id in order of first appearance, so no purchase
    // is lost.
    Json stored = {{"level", 2}, {"stackLevel", 1}, {"purchasedPackages", Json::array()}};
    for (int i = 0; i < 10001; ++i)
        stored["purchasedPackages"].push_back(i % 2 ? "CoinPack_1" : "StarterBundle");
    platform.store.SetString("pd", stored.dump());
    platform.store.SetInt("upws", 1);
    StartDefault();
    EXPECT_EQ(account.PurchasedPackages(), (std::vector<std::string>{"StarterBundle", "CoinPack_1"}));
    EXPECT_TRUE(platform.store.HasKey("pd.bad"));

    // Exactly at the bound nothing changes.
    stored["purchasedPackages"].erase(stored["purchasedPackages"].size() - 1);
    platform.store.SetString("pd", stored.dump());
    AccountManager atBound;
    atBound.Start();
    EXPECT_EQ(atBound.PurchasedPackages().size(), 10000u);
}

TEST_F(AccountTest, ADailyGiftClaimedMoreThanADayAheadCountsAsClaimedNow) {
    const std::int64_t now = platform.clock.UtcNowMs();
    platform.store.SetInt("upws", 1);
    // The stored claim lies 30 days ahead of the clock, as it would after the device's date was
    // set forward, used and set back.
    platform.store.SetString("pd",
                             fmt::format(R"({{"level":12,"lastClaimDailyGift":{}}})", now + 30 * DAY_MS));
    StartDefault();
    EXPECT_FALSE(account.CanClaimDailyGift()) << "today's gift was the one claimed under the clock ahead";
    // A full day later is always the next UTC date, whatever time of day the clock started at.
    platform.clock.AdvanceMs(DAY_MS);
    EXPECT_TRUE(account.CanClaimDailyGift()) << "the player waited 30 days for a gift";
}
