// Inventory: refill across closes, caps and clock changes, returning players, adjustments and the record.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/KeyConstants.h"
#include "platform/FakePlatform.h"
#include "platform/Log.h"
#include "profile/GameConfigManager.h"
#include "profile/InventoryManager.h"
#include "profile/ResourceAnalytics.h"
#include "tests/profile/RecordingResources.h"

namespace {

// Runs the inventory against a fake platform whose clock and key-value store the tests control. A
// typical test applies an energy rule to the configuration, writes a record as an earlier run
// would have left it, calls Init(false) to load it, moves the clock and reads the quantities back.
// Init(true) sets up a new player instead. The configuration and the stored record have to be in
// place before Init, because that is the call that combines them. The later tests cover the saved
// JSON, the change event and the analytics reports.
constexpr std::int64_t MIN = 60 * 1000;

class InventoryTest : public ::testing::Test {
protected:
    // Replaces the whole configuration by a default one whose new-player list holds just this
    // energy entry. The interval is in milliseconds and a max of -1 means no ceiling. Call it
    // before Init.
    void SetEnergyRule(std::int32_t start, std::int32_t max, std::int64_t interval) {
        ConfigDataModel c;
        CommodityDataModel e;
        e.type = CommodityType::ENERGY;
        e.quantity = start;
        e.maxQuantity = max;
        e.isRechargeable = true;
        e.rechargeTimeForOneItemMilli = interval;
        c.NEW_PLAYER_INVENTORY_LIST = {e};
        config.ApplyConfig(c);
    }
    // Stores an energy record as a closed app would have left it.
    void StoreEnergy(std::int32_t quantity, std::int64_t last, std::int64_t left) {
        // Just the type, the count and the two clock fields are set here. The cap and the interval
        // are left out on purpose of the record's meaning: they come from the configured rule when
        // the record is loaded.
        InventoryDataModel record;
        CommodityDataModel e;
        e.type = CommodityType::ENERGY;
        e.quantity = quantity;
        e.lastRechargeDateMilli = last;
        e.rechargeTimeLeftMilli = left;
        record.items = {e};
        platform.store.SetString(KeyConstants::INVENTORY, record.ToJson().dump());
    }

    // Declared first, so it is built before the managers and destroyed after them. They are handed
    // no reference to it, yet they read its clock and store.
    FakePlatform platform{GAME_SOURCE_DIR "/content"};
    GameConfigManager config;
    RecordingResources resources;  // the inventory reports every change
    InventoryManager inventory;
};

// The first unit arrives after `left`, each later one after a full interval. With 3 units, 10
// minutes left and 35 minutes closed, the first comes at minute 10; the other 25 minutes fall
// short of 30, so the count is 4 with 5 minutes to go. After 45 minutes the second unit comes at
// minute 40, reaches the cap of 5 and stops the clock.
TEST_F(InventoryTest, EnergyRefillsForTheTimeTheAppWasClosed) {
    struct Case {
        std::int64_t interval;
        std::int32_t max, quantity;
        std::int64_t left, closed;
        std::int32_t expectQuantity;
        std::int64_t expectLeft;
        bool clockStopped;
    };
    const Case cases[] = {
        {30 * MIN, 5, 3, 10 * MIN, 45 * MIN, 5, 0, true},           // reaches the cap: clock stops
        {30 * MIN, 5, 3, 10 * MIN, 35 * MIN, 4, 5 * MIN, false},    // one unit, 5 minutes to the next
        {10 * MIN, 5, 1, 1 * MIN, 10 * MIN, 2, 1 * MIN, false},     // one unit, the same minute left
        {10 * MIN, 5, 1, 1 * MIN, 11 * MIN, 3, 10 * MIN, false},    // exactly on a boundary
        {10 * MIN, 5, 1, 5 * MIN, 2 * MIN, 1, 3 * MIN, false},      // not yet
        {1, -1, 0, 1, 1'000'000'000'000, 2'147'483'647, 0, false},  // no ceiling: counted, never wraps
        {30 * MIN, 5, 2, 12 * MIN, -60 * MIN, 2, 12 * MIN, false},  // clock set back while closed: no change
        {30 * MIN, 5, 14, 10 * MIN, 120 * MIN, 14, 10 * MIN, false},  // above the cap: the clock waits
    };
    // The cases share one inventory and one running clock. Each iteration stores a new record
    // dated from the current time and loads it with Init, so nothing from the case before counts,
    // not even the one that sets the clock back.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "closed " << c.closed << " quantity " << c.quantity);
        // A max of -1 cannot double as the starting count, so the uncapped case starts from 0. The
        // stored record decides the quantity in either case.
        SetEnergyRule(c.max == -1 ? 0 : c.max, c.max, c.interval);
        const std::int64_t closedAt = platform.clock.UtcNowMs();
        StoreEnergy(c.quantity, closedAt, c.left);
        platform.clock.AdvanceMs(c.closed);
        inventory.Init(false);
        EXPECT_EQ(inventory.GetQuantity(CommodityType::ENERGY), c.expectQuantity);
        auto* energy = inventory.GetCommodityModel(CommodityType::ENERGY);
        // The uncapped case checks the count alone: 10^12 intervals of 1 ms have to stop at
        // 2147483647. Its expectLeft and clockStopped values are not compared.
        if (c.max != -1) {
            EXPECT_EQ(energy->rechargeTimeLeftMilli, c.expectLeft);
            // A reference time of 0 is how a stopped clock is stored. Being above the cap does not
            // stop it: the case with 14 units of 5 keeps its reference and its 10 minutes.
            EXPECT_EQ(energy->lastRechargeDateMilli == 0, c.clockStopped);
        }
    }
}

// The purchase takes 4 to 14, and two hours later it is still 14, since nothing refills above the
// cap. Spending 10 leaves 4, and now the elapsed 120 minutes count. They would pay four units of
// 30 minutes, but the cap of 5 lets one through.
TEST_F(InventoryTest, GainsAboveTheCapStayAndTheClockResumesBelowIt) {
    SetEnergyRule(5, 5, 30 * MIN);
    StoreEnergy(4, platform.clock.UtcNowMs(), 30 * MIN);
    inventory.Init(false);
    inventory.AdjustCommodity(CommodityType::ENERGY, 10, KeyConstants::CONTEXT_STORE_PURCHASE);
    platform.clock.AdvanceMs(120 * MIN);
    EXPECT_EQ(inventory.GetQuantity(CommodityType::ENERGY), 14);
    inventory.AdjustCommodity(CommodityType::ENERGY, -10, KeyConstants::CONTEXT_PLAY_LEVEL);
    // The clock kept its reference time while capped: the two hours count towards the next unit.
    EXPECT_EQ(inventory.GetQuantity(CommodityType::ENERGY), 5);
}

// Guards against earning energy by moving the device clock. If the reference followed the clock
// back by two days, the return to the real time would look like 48 hours of waiting and fill the
// energy up.
TEST_F(InventoryTest, AClockSetBackAndForwardAgainPaysNothing) {
    SetEnergyRule(5, 5, 30 * MIN);
    const std::int64_t start = platform.clock.UtcNowMs();
    StoreEnergy(0, start, 12 * MIN);
    inventory.Init(false);
    constexpr std::int64_t DAY = 24 * 60 * MIN;
    platform.clock.AdvanceMs(-2 * DAY);
    EXPECT_EQ(inventory.GetQuantity(CommodityType::ENERGY), 0);
    const auto* energy = inventory.GetCommodityModel(CommodityType::ENERGY);
    EXPECT_EQ(energy->rechargeTimeLeftMilli, 12 * MIN);
    EXPECT_EQ(energy->lastRechargeDateMilli, start) << "the reference never moves back with the clock";
    platform.clock.AdvanceMs(2 * DAY);
    EXPECT_EQ(inventory.GetQuantity(CommodityType::ENERGY), 0) << "the trip back to the real time paid";
    // The clock is at `start` again, so the 12 minutes stored as left are still owed in full, and
    // the first unit comes after exactly that time.
    platform.clock.AdvanceMs(12 * MIN);
    EXPECT_EQ(inventory.GetQuantity(CommodityType::ENERGY), 1);
}

// A reference exactly one day ahead is kept; one millisecond more and it is replaced by the
// current time. With the reference kept, ten minutes later the clock is still behind it and the
// count stays 1. With it replaced, the same ten minutes use up the time left and give the second
// unit.
TEST_F(InventoryTest, ARefillClockStoredMoreThanADayAheadRunsFromNow) {
    constexpr std::int64_t DAY = 24 * 60 * MIN;
    struct Case {
        std::int64_t ahead;
        bool runsFromNow;
    };
    for (const Case c : {Case{DAY, false}, Case{DAY + 1, true}, Case{400 * DAY, true}}) {
        SCOPED_TRACE(c.ahead);
        SetEnergyRule(5, 5, 30 * MIN);
        const std::int64_t now = platform.clock.UtcNowMs();
        StoreEnergy(1, now + c.ahead, 10 * MIN);
        inventory.Init(false);
        EXPECT_EQ(inventory.GetCommodityModel(CommodityType::ENERGY)->lastRechargeDateMilli,
                  c.runsFromNow ? now : now + c.ahead);
        platform.clock.AdvanceMs(10 * MIN);
        EXPECT_EQ(inventory.GetQuantity(CommodityType::ENERGY), c.runsFromNow ? 2 : 1);
    }
}

TEST_F(InventoryTest, NegativeCountsAndRefillTimesBeyondTheIntervalAreCorrectedLoggedAndKept) {
    SetEnergyRule(5, 5, 30 * MIN);
    // Types 0, 4, 1 and 2 are energy, coin, hint and clear, as the checks below show. Two counts
    // are negative, one is a plain 0, and the last item has a sound count but a negative refill
    // time.
    const std::string stored =
        R"({"items":[{"type":0,"quantity":-50,"lastRechargeDateMilli":0,"rechargeTimeLeftMilli":0},)"
        R"({"type":4,"quantity":-1000},{"type":1,"quantity":0},)"
        R"({"type":2,"quantity":3,"lastRechargeDateMilli":0,"rechargeTimeLeftMilli":-5}]})";
    platform.store.SetString(KeyConstants::INVENTORY, stored);
    // The capture has to exist before Init, because the corrections are logged while the record is
    // loaded.
    LogCapture log;
    inventory.Init(false);
    EXPECT_EQ(inventory.GetQuantity(CommodityType::ENERGY), 0);
    EXPECT_EQ(inventory.GetQuantity(CommodityType::COIN), 0);
    EXPECT_EQ(inventory.GetQuantity(CommodityType::BOOST_HINT), 0);
    EXPECT_EQ(inventory.GetQuantity(CommodityType::BOOST_CLEAR), 3);
    EXPECT_TRUE(log.Contains(LogLevel::WARNING, "ENERGY quantity -50 is taken as 0"));
    EXPECT_TRUE(log.Contains(LogLevel::WARNING, "COIN quantity -1000 is taken as 0"));
    EXPECT_EQ(log.Count("quantity"), 2) << "a count of 0 is no damage";
    // The text is kept aside exactly as it was stored, before any correction, so the original
    // values can still be looked at.
    EXPECT_EQ(platform.store.GetString("in.bad"), stored);
    inventory.AdjustCommodity(CommodityType::ENERGY, 1, "test");
    inventory.Save();
    // A second manager loads what the first one saved. The corrected record must pass without
    // another correction, so the first backup stays as it was and no second slot is used.
    InventoryManager again;
    again.Init(false);
    EXPECT_EQ(again.GetQuantity(CommodityType::COIN), 0);
    EXPECT_GE(again.GetQuantity(CommodityType::ENERGY), 1);
    EXPECT_EQ(platform.store.GetString("in.bad"), stored);
    EXPECT_FALSE(platform.store.HasKey("in.bad.1")) << "the corrected record is no damage";

    // A time to the next unit beyond the interval would hold the refill back for longer than one unit takes.
    StoreEnergy(1, platform.clock.UtcNowMs(), 1000 * 60 * MIN);
    InventoryManager third;
    third.Init(false);
    // The stored 1000 hours are cut down to one interval of 30 minutes, so waiting that long
    // brings the count from 1 to 2.
    EXPECT_EQ(third.GetCommodityModel(CommodityType::ENERGY)->rechargeTimeLeftMilli, 30 * MIN);
    platform.clock.AdvanceMs(30 * MIN);
    EXPECT_EQ(third.GetQuantity(CommodityType::ENERGY), 2);
}

// With an interval of 0, the minute that has passed would hold endlessly many units, and a max of
// -1 offers no cap to end the count. The quantity has to stay at the stored 2.
TEST_F(InventoryTest, ZeroIntervalDoesNotRefillForever) {
    SetEnergyRule(5, -1, 0);
    StoreEnergy(2, platform.clock.UtcNowMs() - MIN, 0);
    inventory.Init(false);
    EXPECT_EQ(inventory.GetQuantity(CommodityType::ENERGY), 2);
}

// The record has no coin item, so the 321 of the configured list is used. Neither that list nor
// the record names a clear boost, yet 3 are held: types missing from both still get a default.
TEST_F(InventoryTest, ReturningPlayerWithoutACoinEntryGetsTheConfiguredOne) {
    ConfigDataModel c;
    CommodityDataModel coin;
    coin.type = CommodityType::COIN;
    coin.quantity = 321;
    c.NEW_PLAYER_INVENTORY_LIST = {coin};
    config.ApplyConfig(c);
    platform.store.SetString(
        KeyConstants::INVENTORY,
        R"({"items":[{"type":1,"quantity":7},{"type":0,"quantity":2},{"type":1,"quantity":9}]})");
    inventory.Init(false);
    EXPECT_EQ(inventory.GetQuantity(CommodityType::COIN), 321);
    EXPECT_EQ(inventory.GetQuantity(CommodityType::BOOST_HINT), 9);  // a later item replaces an earlier one
    EXPECT_EQ(inventory.GetQuantity(CommodityType::BOOST_CLEAR), 3);
    // Rules always come from the configuration, not from the record.
    EXPECT_EQ(inventory.GetCommodityModel(CommodityType::ENERGY)->maxQuantity, 5);
    EXPECT_TRUE(inventory.GetCommodityModel(CommodityType::ENERGY)->isRechargeable);
}

// The record lists types 4, 1, 0 and 1 again. The second hint overwrites the quantity of the first
// but not its place, which gives 4, 1, 0, and then the absent 2 and 3 are appended.
TEST_F(InventoryTest, RecordIsSavedInTheOrderItHoldsItsItems) {
    // Coins first, a repeated hint keeps its first place, the missing types follow in type order.
    platform.store.SetString(
        KeyConstants::INVENTORY,
        R"({"items":[{"type":4,"quantity":70},{"type":1,"quantity":7},{"type":0,"quantity":2},)"
        R"({"type":1,"quantity":9}]})");
    inventory.Init(false);
    inventory.Save();
    const Json saved = Json::parse(platform.store.GetString(KeyConstants::INVENTORY));
    std::vector<int> types;
    for (const auto& item : saved["items"])
        types.push_back(item["type"].get<int>());
    EXPECT_EQ(types, (std::vector<int>{4, 1, 0, 2, 3}));
    EXPECT_EQ(saved["items"][1]["quantity"], 9);

    InventoryManager reloaded;
    reloaded.Init(false);
    EXPECT_EQ(reloaded.GetQuantity(CommodityType::COIN), 70);
    EXPECT_EQ(reloaded.GetQuantity(CommodityType::BOOST_HINT), 9);
}

TEST_F(InventoryTest, AdjustRaisesTheEventAndReportsSourceOrSink) {
    // Its constructor takes over the analytics instance from the fixture's recorder, so this
    // test's reports land here. The destructor hands the instance back.
    RecordingResources analytics;
    inventory.Init(true);
    std::vector<std::pair<std::int32_t, bool>> seen;
    auto sub =
        inventory.OnCommodityChange.Subscribe([&](const CommodityModel& m, std::int32_t previous, bool wait) {
            seen.push_back({previous, wait});
            EXPECT_EQ(m.type, CommodityType::COIN);
        });
    // The balance goes 200, 50, 50, 75. The event carries the quantity before the change, while
    // the analytics get the amount without its sign and the balance after the change.
    inventory.AdjustCommodity(CommodityType::COIN, -150, KeyConstants::CONTEXT_USE_CLEAR);
    // A change of 0 is not swallowed: it raises the event and is reported as a sink of amount 0.
    inventory.AdjustCommodity(CommodityType::COIN, 0, KeyConstants::CONTEXT_CHEAT);
    inventory.AdjustCommodity(CommodityType::COIN, 25, KeyConstants::CONTEXT_BUTTERFLY_CHEST, true);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], std::make_pair(200, false));
    EXPECT_EQ(seen[1], std::make_pair(50, false));
    EXPECT_EQ(seen[2], std::make_pair(50, true));
    ASSERT_EQ(analytics.events.size(), 3u);
    EXPECT_FALSE(analytics.events[0].source);
    EXPECT_EQ(analytics.events[0].amount, 150);
    EXPECT_EQ(analytics.events[0].balance, 50);
    EXPECT_EQ(analytics.events[0].context, "use_clear");
    EXPECT_FALSE(analytics.events[1].source);
    EXPECT_EQ(analytics.events[1].amount, 0);
    EXPECT_TRUE(analytics.events[2].source);
    EXPECT_EQ(analytics.events[2].balance, 75);
}

// Before Init no type is held. Reading a quantity gives 0 and logs an error, and asking for the
// model gives null, so callers that may run this early have to check the pointer.
TEST_F(InventoryTest, UnknownTypeBeforeInitIsLoggedAndIgnored) {
    LogCapture log;
    EXPECT_EQ(inventory.GetQuantity(CommodityType::COIN), 0);
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "InventoryManager GetQuantity error: COIN not exist!"));
    EXPECT_EQ(inventory.GetCommodityModel(CommodityType::COIN), nullptr);
    inventory.AdjustCommodity(CommodityType::COIN, 5, "x");  // nothing happens
}

TEST_F(InventoryTest, SavedRecordOfANewPlayer) {
    inventory.Init(true);
    EXPECT_EQ(platform.breadcrumbs.Recent(),
              (std::vector<std::string>{"InventoryManager InitNewPlayerInventory Start",
                                        "InventoryManager InitNewPlayerInventory Complete"}));
    inventory.Save();
    // The key and the whole text are spelled out, so renaming the key or a field, or reordering
    // the fields, fails here before it can make stored records unreadable. Energy starts at its
    // cap of 5, hence the stopped clock with both times 0; 1800000 is 30 minutes in milliseconds.
    EXPECT_EQ(platform.store.GetString("in"),
              R"({"items":[)"
              R"({"type":0,"quantity":5,"maxQuantity":5,"isRechargeable":true,"lastRechargeDateMilli":0,)"
              R"("rechargeTimeLeftMilli":0,"rechargeTimeForOneItemMilli":1800000},)"
              R"({"type":1,"quantity":3,"maxQuantity":-1,"isRechargeable":false,"lastRechargeDateMilli":0,)"
              R"("rechargeTimeLeftMilli":0,"rechargeTimeForOneItemMilli":0},)"
              R"({"type":2,"quantity":3,"maxQuantity":-1,"isRechargeable":false,"lastRechargeDateMilli":0,)"
              R"("rechargeTimeLeftMilli":0,"rechargeTimeForOneItemMilli":0},)"
              R"({"type":3,"quantity":3,"maxQuantity":-1,"isRechargeable":false,"lastRechargeDateMilli":0,)"
              R"("rechargeTimeLeftMilli":0,"rechargeTimeForOneItemMilli":0},)"
              R"({"type":4,"quantity":200,"maxQuantity":-1,"isRechargeable":false,"lastRechargeDateMilli":0,)"
              R"("rechargeTimeLeftMilli":0,"rechargeTimeForOneItemMilli":0}]})");
}

}  // namespace
