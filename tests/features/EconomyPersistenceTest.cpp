// The whole economy on one store: the records of a new player and after level ends, the save order, a restart
// that finds everything as saved, and stored records that cannot be read.
#include <gtest/gtest.h>

#include <functional>

#include "foundation/KeyConstants.h"
#include "platform/Log.h"
#include "platform/SqliteKeyValueStore.h"
#include "profile/StoredRecord.h"
#include "tests/features/EconomyRun.h"

namespace {

// Runs the whole economy against a key-value store and compares the stored text, the order of
// writes and the state a later run reads back. An EconomyRun reads its records while it is built,
// from the store that the living Services object offers, so the store must be filled before the
// run is created. Destroying a run and building another on the same store plays a restart of the
// app. Damaged records are put in by hand the same way, to check which values fall back to
// defaults, what is logged and under which ".bad" key the original text stays.
constexpr std::int64_t HOUR = 3'600'000;
constexpr std::int64_t TUESDAY = 1'766'448'000'000;  // 2025-12-23 00:00 UTC

// Builds the expected "in" record as exact text, so the order of members counts as well as their
// values. Only energy, type 0, recharges: its maximum is 5 and one unit takes 1,800,000 ms, half
// an hour. The other four types carry a maximum of -1 and zero recharge times.
std::string InventoryText(int energy, std::int64_t last, std::int64_t left, int hint, int clear, int shuffle,
                          int coin) {
    auto item = [](int type, int quantity, int max, bool recharge, std::int64_t l, std::int64_t t,
                   std::int64_t every) {
        return R"({"type":)" + std::to_string(type) + R"(,"quantity":)" + std::to_string(quantity) +
               R"(,"maxQuantity":)" + std::to_string(max) + R"(,"isRechargeable":)" +
               (recharge ? "true" : "false") + R"(,"lastRechargeDateMilli":)" + std::to_string(l) +
               R"(,"rechargeTimeLeftMilli":)" + std::to_string(t) + R"(,"rechargeTimeForOneItemMilli":)" +
               std::to_string(every) + "}";
    };
    return R"({"items":[)" + item(0, energy, 5, true, last, left, 1'800'000) + "," +
           item(1, hint, -1, false, 0, 0, 0) + "," + item(2, clear, -1, false, 0, 0, 0) + "," +
           item(3, shuffle, -1, false, 0, 0, 0) + "," + item(4, coin, -1, false, 0, 0, 0) + "]}";
}

// The clock stands at 09:00, one hour after the daily quest of EconomyConfig begins. The store is
// a member of the fixture, so it outlives the runs a test creates, and it is declared before
// services, which is built from it.
class EconomyTest : public ::testing::Test {
protected:
    EconomyTest() { platform.clock.SetUtcMs(TUESDAY + 9 * HOUR); }

    FakePlatform platform{GAME_SOURCE_DIR "/content"};
    OrderedStore store;
    Services services{
        {store, platform.clock, platform.random, platform.http, platform.files, platform.breadcrumbs}, 1};
};

TEST_F(EconomyTest, NewPlayerIsSavedInTheDocumentedOrderAndForm) {
    EconomyRun run;
    // Building the run for a new player writes this one key; the records themselves are written
    // only by Save.
    EXPECT_EQ(store.writes, (std::vector<std::string>{"upws"}));
    store.writes.clear();
    run.account.Save();
    EXPECT_EQ(store.writes,
              (std::vector<std::string>{"pd", "in", "offer", "rate", "dpz", "flush"}));  // no quest yet
    EXPECT_EQ(
        store.GetString("pd"),
        R"({"level":1,"stackLevel":1,"facebookId":"","appleId":"","enableSound":true,"enableMusic":true,)"
        R"("purchasedPackages":[],"lastClaimDailyGift":0,"numbDailyGiftClaimed":0,"letterSize":0,)"
        R"("levelRewardProgress":0,"levelRewardTotal":1,"bonusWordCount":0,"enableNotification":true,)"
        R"("colorBlind":false,"darkTheme":false,"reducedMotion":false})");
    // Full energy has no recharge under way, so both of its times are 0.
    EXPECT_EQ(store.GetString("in"), InventoryText(5, 0, 0, 3, 3, 3, 200));
    EXPECT_EQ(store.GetString("offer"), R"({"items":[]})");
    EXPECT_EQ(store.GetString("rate"), R"({"Status":0,"LastShowedTime":0,"ShowedCount":0,"StartDate":)" +
                                           std::to_string(TUESDAY + 9 * HOUR) + "}");
    EXPECT_EQ(store.FindInt("upws"), 1);
}

TEST_F(EconomyTest, LevelEndsAreSavedAndFoundAgainAfterARestart) {
    std::vector<StoreItemDataModel> catalogue(1);
    // The offer waits for lost levels; the two LOSE results in a row below bring it up.
    catalogue[0].id = "LoseOffer";
    catalogue[0].appearConditionData =
        AppearConditionDataModel{AppearConditionType::LEVEL_LOSE_STREAK, 2, 1, OfferRepeatType::DAILY, 1, 1};
    std::string pd, in, dq, offer, rate;
    {
        EconomyRun run(catalogue);
        ASSERT_TRUE(run.quests.GenerateNewDailyQuest());
        // Energy drops from 5 to 4, below its maximum, which starts the recharge: the record later
        // shows the current time and a full half hour left.
        run.inventory.AdjustCommodity(CommodityType::ENERGY, -1, KeyConstants::CONTEXT_PLAY_LEVEL);
        // EndLevel raises the level whatever the result, so two wins and two losses lead from
        // level 1 to level 5, while the quest counts the wins alone and stands at 2.
        run.EndLevel(GameStatus::WIN);
        run.EndLevel(GameStatus::LOSE);
        run.EndLevel(GameStatus::LOSE);
        ASSERT_TRUE(run.offers.GetLevelLoseOffer(run.account.Level(), run.account.LostStreakCount()));
        const auto chest = run.EndLevel(GameStatus::WIN);  // the fourth level ends chapter 1
        ASSERT_TRUE(chest);
        run.account.UpdateBonusWordCount(3);
        run.account.ToggleMusic();
        run.account.OnPurchaseSuccess("BundleOneTime");
        run.rate.OnRateUsShowed();
        run.rate.OnRespondedRateUsPopup(RateUsStatus::CLICK_LATER);
        store.writes.clear();
        // Quitting saves the same chain of records as Save. "dq" now appears between "in" and
        // "offer" because a quest exists.
        run.account.OnApplicationQuit();
        EXPECT_EQ(store.writes,
                  (std::vector<std::string>{"pd", "in", "dq", "offer", "rate", "dpz", "flush"}));
        // The texts are copied out of the block so that they can be compared after the run is
        // gone, and again after the restart.
        pd = store.GetString("pd");
        in = store.GetString("in");
        dq = store.GetString("dq");
        offer = store.GetString("offer");
        rate = store.GetString("rate");
    }  // the process ends
    const std::string now = std::to_string(TUESDAY + 9 * HOUR);
    EXPECT_EQ(
        pd,
        R"({"level":5,"stackLevel":1,"facebookId":"","appleId":"","enableSound":true,"enableMusic":false,)"
        R"("purchasedPackages":["BundleOneTime"],"lastClaimDailyGift":0,"numbDailyGiftClaimed":0,)"
        R"("letterSize":0,"levelRewardProgress":0,"levelRewardTotal":2,"bonusWordCount":3,"enableNotification":true,)"
        R"("colorBlind":false,"darkTheme":false,"reducedMotion":false})");
    // 300 coins are the 200 of a new player plus the 100 of the episode prize box, opened at the
    // end of chapter 1.
    EXPECT_EQ(in, InventoryText(4, TUESDAY + 9 * HOUR, 1'800'000, 3, 3, 3, 300));
    // The quest starts at 08:00 of the same day. Its configured end, 00:00:00, means the coming
    // midnight and not the one already past, hence 24 hours.
    EXPECT_EQ(dq, R"({"type":0,"currentQuantity":2,"status":0,"startTime":)" +
                      std::to_string(TUESDAY + 8 * HOUR) + R"(,"endTime":)" +
                      std::to_string(TUESDAY + 24 * HOUR) + R"(,"lastAutoSurface":0})");
    EXPECT_EQ(offer, R"({"items":[{"OfferId":"LoseOffer","showedCount":1,"lastShowedTime":)" + now +
                         R"(,"purchasedCount":0}]})");
    EXPECT_EQ(rate,
              R"({"Status":3,"LastShowedTime":)" + now + R"(,"ShowedCount":1,"StartDate":)" + now + "}");

    // An hour is worth two units of energy. Four plus two would be six, but the maximum holds it
    // at 5. At 10:00 the quest is still within its time.
    platform.clock.AdvanceMs(HOUR);  // an hour later the app starts again
    EconomyRun again(catalogue);
    EXPECT_EQ(again.account.Level(), 5);
    EXPECT_EQ(again.account.GetCurrentChapter(), 2);
    EXPECT_EQ(again.account.BonusWordCount(), 3);
    EXPECT_FALSE(again.account.EnableMusic());
    EXPECT_TRUE(again.account.IsThisPackagePurchased("BundleOneTime"));
    EXPECT_EQ(again.account.LostStreakCount(), 0);  // not kept across runs
    EXPECT_EQ(again.inventory.GetQuantity(CommodityType::COIN), 300);
    EXPECT_EQ(again.inventory.GetQuantity(CommodityType::ENERGY), 5);  // refilled while closed
    EXPECT_EQ(again.quests.CurrentDailyQuest()->currentQuantity, 2);
    EXPECT_EQ(again.rate.RateUsData().Status, RateUsStatus::CLICK_LATER);
    EXPECT_FALSE(again.offers.ValidateOffer(catalogue[0], 5, 2));  // still waiting a day
    // The third win completes the quest: the two wins counted before the restart must have been
    // carried over.
    again.EndLevel(GameStatus::WIN);
    EXPECT_EQ(again.quests.CurrentDailyQuest()->status, DailyQuestStatus::COMPLETED);
    store.writes.clear();
    again.account.Save();
    // Neither record was changed in this run, so reading and saving them must give back the same
    // text, character for character.
    EXPECT_EQ(store.GetString("offer"), offer);
    EXPECT_EQ(store.GetString("rate"), rate);
}

TEST_F(EconomyTest, UnreadableRecordsAreKeptAsideAndDefaultsUsed) {
    struct Case {
        std::string key, text;
    };
    // Some texts are broken JSON, others are valid JSON of the wrong kind, such as an array, a
    // string or null where an object belongs. Both kinds count as unreadable.
    const Case cases[] = {
        {"pd", "{\"level\":"},      {"pd", "[1,2]"},  {"in", "\"items\""}, {"dq", "dq?"},
        {"offer", "{\"items\":[}"}, {"rate", "null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key + " = " + c.text);
        // The cases share one store. A ".bad" key left by an earlier case would push the next
        // backup to another key, and the check below would look in the wrong place.
        for (const char* key :
             {"pd", "in", "dq", "offer", "rate", "pd.bad", "in.bad", "dq.bad", "offer.bad", "rate.bad"})
            store.DeleteKey(key);
        store.SetInt("upws", 1);
        store.SetString("pd", R"({"level":1})");  // a returning player, so every record is read
        // Comes after the sound "pd" record, so that a case for "pd" replaces it while the other
        // cases keep a readable profile.
        store.SetString(c.key, c.text);
        // Must exist before the run, because the records are read and the errors logged while the
        // run is being built.
        LogCapture log;
        EconomyRun run;
        EXPECT_EQ(store.GetString(c.key + ".bad"), c.text);
        EXPECT_TRUE(log.Contains(LogLevel::ERROR, "Stored record \"" + c.key + "\" cannot be read"));
        EXPECT_EQ(run.account.Level(), 1);
        EXPECT_EQ(run.inventory.GetQuantity(CommodityType::COIN), 200);
        EXPECT_FALSE(run.quests.CurrentDailyQuest());
        EXPECT_TRUE(run.offers.PlayerOfferData().empty());
        // A lost rate record starts again from the present time, as it does for a new player.
        EXPECT_EQ(run.rate.RateUsData().StartDate, platform.clock.UtcNowMs());
        run.account.Save();  // the next save writes sound records over the bad ones
        EXPECT_EQ(store.GetString(c.key + ".bad"), c.text);
    }
}

// Here the record is an object that can be read but holds a value of the wrong type or out of
// range. That value alone is given up, with a warning that names it instead of an error, yet the
// whole original text is still kept aside, since the next save would lose it.
TEST_F(EconomyTest, AMistypedMemberTakesItsDefaultAndTheRestOfTheRecordIsKept) {
    struct Case {
        std::string key, text, member;
        std::function<void(EconomyRun&)> check;
    };
    const Case cases[] = {
        {"pd", R"({"level":"five","stackLevel":7,"bonusWordCount":3})", "'level'",
         [](EconomyRun& run) {
             // Only the level falls back to 1; its neighbours 7 and 3 are read as stored.
             EXPECT_EQ(run.account.Level(), 1);
             EXPECT_EQ(run.account.WordStackLevel(), 7);
             EXPECT_EQ(run.account.BonusWordCount(), 3);
         }},
        {"pd", R"({"level":4294967298,"stackLevel":7})", "'level' is out of range",  // would wrap to 2
         [](EconomyRun& run) {
             EXPECT_EQ(run.account.Level(), 1);
             EXPECT_EQ(run.account.WordStackLevel(), 7);
         }},
        {"pd", R"({"purchasedPackages":["A",5,"B"],"level":9})", "purchasedPackages[1]",
         [](EconomyRun& run) {
             // The bad element is dropped from the list and the ones around it keep their order.
             EXPECT_EQ(run.account.PurchasedPackages(), (std::vector<std::string>{"A", "B"}));
             EXPECT_EQ(run.account.Level(), 9);
         }},
        {"in", R"({"items":[{"type":4,"quantity":"many"},{"type":1,"quantity":9}]})",
         "items[0]: member 'quantity'",
         [](EconomyRun& run) {
             // The coin entry exists, so its unusable quantity becomes 0 and not the 200 of a new
             // player. The 200 return only when "items" as a whole cannot be used, as in the case
             // where it is an object.
             EXPECT_EQ(run.inventory.GetQuantity(CommodityType::COIN), 0);
             EXPECT_EQ(run.inventory.GetQuantity(CommodityType::BOOST_HINT), 9);
         }},
        {"in", R"({"items":[{"type":4,"quantity":2147483648},{"type":1,"quantity":9}]})", "out of range",
         [](EconomyRun& run) {
             // 2147483648 is one more than a 32-bit int can hold, so it is refused and not wrapped
             // to a negative amount.
             EXPECT_EQ(run.inventory.GetQuantity(CommodityType::COIN), 0);
             EXPECT_EQ(run.inventory.GetQuantity(CommodityType::BOOST_HINT), 9);
         }},
        {"in", R"({"items":{"type":0}})", "'items' should be an array",
         [](EconomyRun& run) { EXPECT_EQ(run.inventory.GetQuantity(CommodityType::COIN), 200); }},
        {"dq", R"({"type":0,"currentQuantity":2,"status":"done","startTime":5})", "'status'",
         [](EconomyRun& run) {
             ASSERT_TRUE(run.quests.CurrentDailyQuest());
             EXPECT_EQ(run.quests.CurrentDailyQuest()->currentQuantity, 2);
             EXPECT_EQ(run.quests.CurrentDailyQuest()->status, DailyQuestStatus::IN_PROGRESS);
             EXPECT_EQ(run.quests.CurrentDailyQuest()->startTime, 5);
         }},
        {"offer", R"({"items":[{"OfferId":5,"showedCount":1},{"OfferId":"B","showedCount":2}]})", "'OfferId'",
         [](EconomyRun& run) {
             // The first entry has no usable id to be stored under; it must not cost the player
             // the entry after it.
             ASSERT_TRUE(run.offers.PlayerOfferData().contains("B"));
             EXPECT_EQ(run.offers.PlayerOfferData().at("B").showedCount, 2);
         }},
        {"rate", R"({"Status":3,"StartDate":"yesterday","ShowedCount":4})", "'StartDate'",
         [](EconomyRun& run) {
             EXPECT_EQ(run.rate.RateUsData().Status, RateUsStatus::CLICK_LATER);
             EXPECT_EQ(run.rate.RateUsData().ShowedCount, 4);
             // One mistyped date becomes 0, whereas a wholly unreadable rate record starts at the
             // current time.
             EXPECT_EQ(run.rate.RateUsData().StartDate, 0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key + " = " + c.text);
        for (const char* key :
             {"pd", "in", "dq", "offer", "rate", "pd.bad", "in.bad", "dq.bad", "offer.bad", "rate.bad"})
            store.DeleteKey(key);
        store.SetInt("upws", 1);
        store.SetString("pd", R"({"level":1})");
        store.SetString(c.key, c.text);
        LogCapture log;
        EconomyRun run;
        c.check(run);
        EXPECT_TRUE(log.Contains(LogLevel::WARNING, "Stored record \"" + c.key + "\": "))
            << "the member is named";
        EXPECT_TRUE(log.Contains(LogLevel::WARNING, c.member));
        EXPECT_FALSE(log.Contains(LogLevel::ERROR, "cannot be read"));
        EXPECT_EQ(store.GetString(c.key + ".bad"), c.text) << "the original text is kept";
        run.account.Save();
        EXPECT_EQ(store.GetString(c.key + ".bad"), c.text);
    }
}

// The first run ends without saving, so the bad text is still under "pd" when the second run reads
// it. It equals the copy in "pd.bad", and no further key is used. After a save and a new,
// different damage, the second text goes to "pd.bad.1" and the first stays where it was.
TEST_F(EconomyTest, AnEarlierUnreadableRecordIsNotWrittenOver) {
    store.SetInt("upws", 1);
    const std::string first = "[\"an old profile worth keeping\"]";
    store.SetString("pd", first);
    { EconomyRun crashedBeforeSaving; }
    {
        EconomyRun run;  // the same unreadable text again: one copy is enough
        EXPECT_FALSE(store.HasKey("pd.bad.1"));
        run.account.Save();
    }
    const std::string second = "{\"level\":";
    store.SetString("pd", second);
    EconomyRun again;
    EXPECT_EQ(store.GetString("pd.bad"), first);
    EXPECT_EQ(store.GetString("pd.bad.1"), second);
}

TEST_F(EconomyTest, FullBackupsAreNeverWrittenOverAndTheLogKeepsTheText) {
    struct Case {
        // Slots are filled from 0 up. With 99 taken, slots 0 to 98 are full and the new text gets
        // the last one, "pd.bad.99"; with all 100 taken it has no place left.
        int taken;               // backup keys of "pd" already holding other texts
        std::string expectedAt;  // where the new text goes; empty: nowhere
    };
    for (const Case& c :
         {Case{0, "pd.bad"}, Case{1, "pd.bad.1"}, Case{StoredRecord::MAX_BACKUPS - 1, "pd.bad.99"},
          Case{StoredRecord::MAX_BACKUPS, ""}}) {
        SCOPED_TRACE(c.taken);
        for (int slot = 0; slot < StoredRecord::MAX_BACKUPS; ++slot)
            store.DeleteKey(StoredRecord::BackupKey("pd", slot));
        // These texts differ from each other and from the new one. A backup equal to the new text
        // would count as already kept, and no slot would be filled.
        for (int slot = 0; slot < c.taken; ++slot)
            store.SetString(StoredRecord::BackupKey("pd", slot), "older " + std::to_string(slot));
        store.SetInt("upws", 1);
        store.SetString("pd", "{\"level\":12,");
        LogCapture log;
        EconomyRun run;
        // Checked in every case, also when all slots are full: dropping the oldest copy to make
        // room is not allowed. ASSERT leaves the test at the first changed slot instead of
        // reporting up to a hundred.
        for (int slot = 0; slot < c.taken; ++slot)
            ASSERT_EQ(store.GetString(StoredRecord::BackupKey("pd", slot)), "older " + std::to_string(slot));
        // With no key to hold it, the log is the last place where the player's text survives, so
        // the message must contain the text itself.
        if (c.expectedAt.empty()) {
            EXPECT_TRUE(log.Contains(LogLevel::ERROR,
                                     "backup keys are taken, so this text is not kept: {\"level\":12,"));
        } else {
            EXPECT_EQ(store.GetString(c.expectedAt), "{\"level\":12,");
            EXPECT_TRUE(log.Contains(LogLevel::ERROR, "kept under \"" + c.expectedAt + "\""));
        }
    }
}

TEST_F(EconomyTest, UnreadableRecordsOfTheShellAreKeptAsideToo) {
    // The tutorial list and the advertisement counters are read through the same helpers by their owners.
    store.SetString("tut", "[1,2,");
    std::vector<int> tutorials{7};
    const auto status = StoredRecord::ReadJson(
        store, KeyConstants::TUTORIAL,
        [&](const Json& j) {
            // JsonRead::Value reads a named member of an object, but this record is a bare array,
            // so it is wrapped as "t" first.
            JsonRead::Value(Json{{"t", j}}, "t", tutorials);
        },
        false);
    EXPECT_EQ(status, StoredRecord::ReadStatus::BAD);
    // A failed read leaves the caller's list as it was; the 7 put in beforehand proves that it was
    // neither cleared nor partly filled.
    EXPECT_EQ(tutorials, std::vector<int>{7});
    EXPECT_EQ(store.GetString("tut.bad"), "[1,2,");

    // This text is sound JSON, but its element is no number. The status must still be BAD, so a
    // caller can't take it for a good read.
    store.SetString("tut", R"(["a"])");
    EXPECT_EQ(StoredRecord::ReadJson(
                  store, KeyConstants::TUTORIAL,
                  [&](const Json& j) {
                      JsonRead::Value(Json{{"t", j}}, "t", tutorials);
                  },
                  false),
              StoredRecord::ReadStatus::BAD);

    store.SetString("adscREWARD_ENERGY", "three");
    EXPECT_EQ(StoredRecord::ReadInt(store, "adscREWARD_ENERGY"), std::nullopt);
    EXPECT_EQ(store.GetString("adscREWARD_ENERGY.bad"), "three");
    // A number stored as text is accepted as well as one stored as an integer; only text that is
    // no number gives nullopt and a backup.
    store.SetString("adscREWARD_COIN", "4");
    EXPECT_EQ(StoredRecord::ReadInt(store, "adscREWARD_COIN"), 4);
    store.SetInt("adscREWARD_DOUBLE_DAILY_GIFT", 2);
    EXPECT_EQ(StoredRecord::ReadInt(store, "adscREWARD_DOUBLE_DAILY_GIFT"), 2);
}

TEST_F(EconomyTest, CorruptedTimeStampsNeitherOverflowNorBlockForever) {
    std::vector<StoreItemDataModel> catalogue(1);
    catalogue[0].id = "EnergyOffer";
    catalogue[0].appearConditionData =
        AppearConditionDataModel{AppearConditionType::NOT_ENOUGH_ENERGY, 0, 1, OfferRepeatType::DAILY, 1, 1};
    // The two ends of the 64-bit range make a plain "now minus then" overflow: now minus INT64_MIN
    // is larger than INT64_MAX. Signed overflow is undefined in C++, so elapsed times must be
    // worked out with the range in mind.
    const std::string min = std::to_string(INT64_MIN), max = std::to_string(INT64_MAX);
    store.SetInt("upws", 1);
    store.SetString("pd", R"({"level":10,"lastClaimDailyGift":)" + max + "}");
    store.SetString("in", R"({"items":[{"type":0,"quantity":1,"lastRechargeDateMilli":)" + min +
                              R"(,"rechargeTimeLeftMilli":1000}]})");
    store.SetString("offer", R"({"items":[{"OfferId":"EnergyOffer","lastShowedTime":)" + min + "}]}");
    store.SetString("rate", R"({"Status":3,"LastShowedTime":)" + max + R"(,"StartDate":)" + min + "}");
    store.SetString("dq", R"({"type":0,"status":0,"startTime":)" + min + R"(,"endTime":)" + max +
                              R"(,"lastAutoSurface":)" + min + "}");
    EconomyRun run(catalogue);
    EXPECT_TRUE(run.quests.ShouldAutoSurfaceDailyQuest());
    EXPECT_TRUE(run.quests.GenerateNewDailyQuest());  // a quest dated long ago is replaced today
    EXPECT_EQ(run.inventory.GetQuantity(CommodityType::ENERGY), 5);  // held at the cap
    // The offer was last shown at the earliest possible time, so its daily wait counts as over.
    EXPECT_TRUE(run.offers.GetEnergyOffer(10));
    EXPECT_FALSE(run.account.CanClaimDailyGift());  // claimed in the far future: the clock was set back
    EXPECT_FALSE(run.rate.ShouldShowRateUs());      // "later" answered in the far future: not yet
}

// Uses no fixture, because the point is a real SQLite file in place of the store in memory. Both
// runs open the same path, so whatever the second one finds must have gone through the file.
TEST(EconomyOnDisk, ASavedPlayerIsFoundAgainInTheStoreFile) {
    FakePlatform platform{GAME_SOURCE_DIR "/content"};
    platform.clock.SetUtcMs(TUESDAY + 9 * HOUR);
    const auto path = platform.files.DataFolder() / "game.db";
    // At the end of each call the run is destroyed first, then the services, then the store, so
    // the store outlives its users and is let go before the next call opens the file again.
    auto runOnDisk = [&](const std::function<void(EconomyRun&)>& play) {
        std::string error;
        auto store = SqliteKeyValueStore::Open(path, error);
        // Leaves only this lambda when the store can't be opened; play is then not called, but the
        // test itself goes on.
        ASSERT_TRUE(store) << error;
        Services services{
            {*store, platform.clock, platform.random, platform.http, platform.files, platform.breadcrumbs},
            1};
        EconomyRun run;
        play(run);
    };
    runOnDisk([](EconomyRun& run) {
        ASSERT_TRUE(run.quests.GenerateNewDailyQuest());
        for (int i = 0; i < 5; ++i)
            run.EndLevel(GameStatus::WIN);
        run.account.SetLetterSize(1);
        // There is no call to Save here: going into the background must be enough to put
        // everything on disk.
        run.account.OnApplicationPause(true);
    });
    runOnDisk([](EconomyRun& run) {
        EXPECT_EQ(run.account.Level(), 6);
        EXPECT_EQ(run.account.GetCurrentChapter(), 2);
        // Four of the five wins finish chapter 1, which pays the 100 coins below; the fifth is the
        // first step in chapter 2.
        EXPECT_EQ(run.account.LevelRewardProgress(), 1);
        EXPECT_EQ(run.account.LetterSize(), 1);
        EXPECT_EQ(run.inventory.GetQuantity(CommodityType::COIN), 300);
        EXPECT_EQ(run.quests.CurrentDailyQuest()->status, DailyQuestStatus::COMPLETED);
    });
}

}  // namespace
