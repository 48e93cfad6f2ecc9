// Start-up of the profile managers from an existing store, and one full save cascade (memory and SQLite).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "features/analytics/AnalyticManager.h"
#include "features/dailyquest/DailyQuestManager.h"
#include "features/offer/OfferManager.h"
#include "features/rateus/RateUsManager.h"
#include "features/store/StoreManager.h"
#include "foundation/KeyConstants.h"
#include "platform/FakePlatform.h"
#include "platform/SqliteKeyValueStore.h"
#include "profile/AccountManager.h"
#include "profile/GameConfigManager.h"
#include "profile/InventoryManager.h"
#include "profile/PrizeBoxManager.h"

namespace {

// Builds the list afresh on each call. The eight entries differ only in their id and in the third
// condition value, i * 5, so Offer0 gets 0 and Offer7 gets 35.
std::vector<StoreItemDataModel> Offers() {
    std::vector<StoreItemDataModel> offers(8);
    for (std::size_t i = 0; i < offers.size(); ++i) {
        offers[i].id = "Offer" + std::to_string(i);
        offers[i].appearConditionData = AppearConditionDataModel{AppearConditionType::NOT_ENOUGH_ENERGY,
                                                                 0,
                                                                 static_cast<int>(i) * 5,
                                                                 OfferRepeatType::HOURLY,
                                                                 6,
                                                                 3};
    }
    return offers;
}

// One session of the managers, which live and die together. Members are built in the order they
// are declared and destroyed in reverse, so moving a line here changes the start-up being
// measured.
struct Run {
    Run() {
        ConfigDataModel c;
        c.DAILY_QUEST_CONFIG = {1,
                                "DailyQuestPrizeBox",
                                "08:00:00",
                                "00:00:00",
                                {{DailyQuestType::WIN_ALL_LEVEL, 1, 3}, {DailyQuestType::FIND_WORD, 1, 20}}};
        // The constructor body runs after all the managers exist; the config has to be applied
        // before the account starts.
        config.ApplyConfig(c);
        account.Start();
    }
    // Declared ahead of the analytics manager, whose initialiser uses both.
    RecordingAnalyticsService engine, game;
    GameConfigManager config;
    AnalyticManager analytics{engine, game};
    PrizeBoxManager prizes;
    InventoryManager inventory;
    // The account owns the save cascade the managers below join, so it comes first (as in the app).
    AccountManager account;
    StoreManager store;  // the offers hear its purchases
    OfferManager offers{[] { return Offers(); }};
    RateUsManager rate;
    DailyQuestManager quests;
};

// A player with some history: levels, a quest, shown offers, a few purchases.
void Populate() {
    Run run;
    run.quests.GenerateNewDailyQuest();
    for (int i = 0; i < 30; ++i)
        run.account.LevelUp(GameMode::NORMAL);
    for (int i = 0; i < 8; ++i) {
        run.offers.GetEnergyOffer(100);
        run.account.OnPurchaseSuccess("EnergyPack_" + std::to_string(i));
    }
    // This session is destroyed on return, so a later Run can find its history only through the
    // store.
    run.account.Save();
}

// Installs the services over the caller's store and fills that store with the history before the
// benchmark loop begins. The store is passed by reference and must outlive this object.
template <class Store>
struct Platform {
    explicit Platform(Store& store)
        : services({store, fake.clock, fake.random, fake.http, fake.files, fake.breadcrumbs}, 1) {
        // The first term is a whole number of days (20445 * 86,400,000 ms), so the clock reads
        // 09:00 UTC, later than the 08:00:00 in the quest config. It is set before Populate so
        // that the history is made at that time.
        fake.clock.SetUtcMs(1'766'448'000'000 + 9 * 3'600'000);
        Populate();
    }
    FakePlatform fake{GAME_SOURCE_DIR "/content"};
    Services services;
};

// The Run lives inside the loop body, so its destruction is timed along with its construction and
// start.
void BM_StartUpFromMemoryStore(benchmark::State& state) {
    MemoryKeyValueStore store;
    Platform<MemoryKeyValueStore> platform(store);
    for (auto _ : state) {
        Run run;
        benchmark::DoNotOptimize(run.account.Level());
    }
}
BENCHMARK(BM_StartUpFromMemoryStore);

void BM_SaveCascadeMemoryStore(benchmark::State& state) {
    MemoryKeyValueStore store;
    Platform<MemoryKeyValueStore> platform(store);
    // Built once outside the loop, which leaves only Save under the clock.
    Run run;
    for (auto _ : state)
        run.account.Save();
}
BENCHMARK(BM_SaveCascadeMemoryStore);

// Gives null when the store cannot be opened, and callers must check for it. The reason goes to
// stdout because main redirects stderr.
std::unique_ptr<SqliteKeyValueStore> OpenSqlite(const FakePlatform& fake) {
    std::string error;
    auto store = SqliteKeyValueStore::Open(fake.files.DataFolder() / "bench.db", error);
    if (!store)
        std::fprintf(stdout, "cannot open the store: %s\n", error.c_str());
    return store;
}

void BM_StartUpFromSqliteStore(benchmark::State& state) {
    // Supplies only the folder of the database, which must exist before Platform can be given a
    // store. Declared first, it is also destroyed after the store has closed.
    FakePlatform folder;
    auto store = OpenSqlite(folder);
    if (!store) {
        state.SkipWithError("no SQLite store");
        return;
    }
    Platform<SqliteKeyValueStore> platform(*store);
    for (auto _ : state) {
        Run run;
        benchmark::DoNotOptimize(run.account.Level());
    }
}
BENCHMARK(BM_StartUpFromSqliteStore);

void BM_SaveCascadeSqliteStore(benchmark::State& state) {
    FakePlatform folder;
    auto store = OpenSqlite(folder);
    if (!store) {
        state.SkipWithError("no SQLite store");
        return;
    }
    Platform<SqliteKeyValueStore> platform(*store);
    Run run;
    for (auto _ : state)
        run.account.Save();  // ends with the flush that commits to disk
}
BENCHMARK(BM_SaveCascadeSqliteStore);

}  // namespace

int main(int argc, char** argv) {
    // The save lines of the log would drown the results; the cost of writing them is still measured.
    if (!std::freopen("/dev/null", "w", stderr))
        return 1;
    // Takes the library's own options out of the arguments, so it has to come before the run.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
