// The purchase path on the scripted service: grants, failures, pending payments, payments from an earlier
// run, second reports of one payment, one purchase at a time, and what a restart finds.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "features/analytics/AnalyticManager.h"
#include "features/offer/AccountPurchasedPackages.h"
#include "features/offer/OfferManager.h"
#include "features/store/IStorePresenter.h"
#include "features/store/IStorePurchaseView.h"
#include "features/store/InAppPurchaseManager.h"
#include "features/store/StoreManager.h"
#include "platform/FakePlatform.h"
#include "platform/Log.h"
#include "platform/ScriptedPurchaseService.h"
#include "profile/AccountManager.h"
#include "profile/GameConfigManager.h"
#include "profile/InventoryManager.h"
#include "profile/PrizeBoxManager.h"

namespace {

// CoinPack_1 and EnergyPack_1 are both sold as this product, so the product id alone can't say
// what was bought. The payload carries the item id for that.
constexpr const char* DOLLAR_1 = "com.tolvex.ws.iap.dollar_1";
// What a fresh account holds before any purchase; the coin checks add the granted amounts to it.
constexpr int NEW_PLAYER_COINS = 200;

// Keeps what the player would be shown. The lists also keep order and repeats, so a claim shown
// twice would fail a comparison.
class RecordingPresenter final : public IStorePresenter {
public:
    void ShowClaim(const PurchasingStoreItemModel& p) override { claims.push_back(p.StoreItemData.id); }
    void HideLoading() override { ++hides; }
    void ShowPurchaseError(PurchaseFailureReason reason) override { errors.push_back(reason); }
    void ShowPurchasePending() override { ++pending; }

    std::vector<std::string> claims;
    int hides = 0;
    std::vector<PurchaseFailureReason> errors;
    int pending = 0;
};

// The view belongs to one purchase and is handed over as a plain pointer, while the presenter
// serves the whole store and also hears of payments no view is waiting for.
class RecordingView final : public IStorePurchaseView {
public:
    void OnPurchaseSuccess(const PurchasingStoreItemModel& p) override {
        successes.push_back(p.StoreItemData.id);
    }
    void OnPurchaseFailed(const PurchasingStoreItemModel& p) override {
        failures.push_back(p.StoreItemData.id);
    }
    ~RecordingView() override = default;

    std::vector<std::string> successes;
    std::vector<std::string> failures;
};

// One run of the game's purchase path, in the app's construction order, on a store that outlives it.
struct Shop {
    // The account is started before the service, because the Poll at the end may already grant
    // payments from an earlier run. When the constructor returns, those grants are done.
    explicit Shop(ScriptedPurchaseService& service) : iap(service) {
        account.Start();
        iap.Start(config.ConfigDataModel().STORE_SKUS);
        service.Poll();  // the service starts and replays what an earlier run left unfinished
    }
    int Coins() { return inventory.GetQuantity(CommodityType::COIN); }
    // The id must be in the catalogue, because the optional is dereferenced without a check.
    StoreItemDataModel Item(const std::string& id) { return *store.GetStoreItem(id); }

    // The order of the members matters: the store takes pointers to iap and presenter and needs
    // the account to exist, so all three come before it and are destroyed after it.
    RecordingAnalyticsService engineAnalytics, gameAnalytics;
    GameConfigManager config;
    AnalyticManager analytics{engineAnalytics, gameAnalytics};
    PrizeBoxManager prizes;
    InventoryManager inventory;
    AccountManager account;
    InAppPurchaseManager iap;
    RecordingPresenter presenter;
    StoreManager store{&iap, &presenter};
    OfferManager offers;
};

class PurchaseTest : public ::testing::Test {
protected:
    // A new run on the same store and the same service, as after the app was closed or killed.
    void Restart() {
        // The old run is destroyed first, so its managers are gone before new ones listen to the
        // same service. Saved records and unfinished payments carry over, because platform and
        // service belong to the fixture.
        shop.reset();
        shop = std::make_unique<Shop>(service);
    }
    // Counts events of the current run only, as the recording service is a member of Shop and
    // starts empty after a restart. The default "" covers events without that member.
    int BusinessEvents() const {
        int n = 0;
        for (const auto& e : shop->gameAnalytics.events)
            n += e.value("event", "") == "business";
        return n;
    }

    // Platform and service come before the shop: its constructor uses both, and they must outlive
    // it.
    FakePlatform platform{GAME_SOURCE_DIR "/content"};
    ScriptedPurchaseService service;
    std::unique_ptr<Shop> shop = std::make_unique<Shop>(service);
    RecordingView view;
};

TEST_F(PurchaseTest, CoinPackIsGrantedOnceAndKeptAfterARestart) {
    shop->store.Purchase(shop->Item("CoinPack_1"), {}, &view);
    ASSERT_EQ(service.requests.size(), 1u);
    EXPECT_EQ(service.requests[0].productId, DOLLAR_1);
    EXPECT_EQ(service.requests[0].payload, "CoinPack_1");
    // Approve only settles the payment on the service's side; the report waits for the next Poll.
    const PurchaseTransaction paid = service.Approve();
    EXPECT_EQ(shop->Coins(), NEW_PLAYER_COINS);  // nothing before the service's report is handed over
    service.Poll();

    // 200 coins at the start plus the 500 of the pack.
    EXPECT_EQ(shop->Coins(), NEW_PLAYER_COINS + 500);
    EXPECT_EQ(view.successes, std::vector<std::string>{"CoinPack_1"});
    EXPECT_EQ(shop->presenter.claims, std::vector<std::string>{"CoinPack_1"});
    EXPECT_EQ(shop->presenter.hides, 1);
    EXPECT_FALSE(shop->store.PurchasingItem());
    // The payment is finished exactly once. One left unfinished would be replayed at the next
    // start.
    EXPECT_EQ(service.finished, std::vector<std::string>{paid.transactionId});
    EXPECT_TRUE(shop->account.IsThisPackagePurchased("CoinPack_1"));
    // The amount is in cents: 0.99 dollars becomes 99.
    const Json business{{"event", "business"},      {"currency", "USD"},      {"amount", 99},
                        {"itemType", "CoinPack_1"}, {"itemId", "CoinPack_1"}, {"cartType", "STORE"}};
    EXPECT_EQ(shop->gameAnalytics.events.back(), business);
    bool sourced = false;
    // Searches the whole text of each event, so the test does not depend on which member holds the
    // label.
    for (const auto& e : shop->engineAnalytics.events)
        sourced |= e.dump().find("store_purchase") != std::string::npos;
    EXPECT_TRUE(sourced) << "the grant carries the store's context label";

    // A second report of the same payment, in this run and in the next: nothing more.
    service.Report(paid);
    service.Poll();
    EXPECT_EQ(shop->Coins(), NEW_PLAYER_COINS + 500);
    // The balance and the list of granted payments both come from the store now, so this proves
    // that both were saved.
    Restart();
    EXPECT_EQ(shop->Coins(), NEW_PLAYER_COINS + 500);
    EXPECT_TRUE(shop->account.IsThisPackagePurchased("CoinPack_1"));
    service.Report(paid);
    service.Poll();
    EXPECT_EQ(shop->Coins(), NEW_PLAYER_COINS + 500);
    // The new run has its own empty recording, so a count of 0 means the repeated report was not
    // sent as income again.
    EXPECT_EQ(BusinessEvents(), 0);
}

TEST_F(PurchaseTest, AnUnreadableGrantedListIsKeptAsideBeforeTheNextGrantWritesItsKey) {
    // Valid JSON, but the 7 is a number among ids that are texts, so the list can't be read.
    const std::string damaged = R"({"granted": ["sandbox-1", 7]})";
    platform.store.SetString(StoreManager::PURCHASE_DATA, damaged);
    LogCapture log;
    Restart();
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "Stored record \"iap\" cannot be read"));
    // Losing the list must not stop selling: this purchase is granted, and its save overwrites the
    // damaged text under the same key.
    shop->store.Purchase(shop->Item("CoinPack_1"), {}, &view);
    service.Approve();
    service.Poll();
    EXPECT_EQ(shop->Coins(), NEW_PLAYER_COINS + 500);
    EXPECT_NE(platform.store.GetString(StoreManager::PURCHASE_DATA), damaged);
    // The old text survives unchanged under a second key, even after the new list was written.
    EXPECT_EQ(platform.store.GetString("iap.bad"), damaged);
}

TEST_F(PurchaseTest, FailedPurchasesGrantNothingAndTellThePlayer) {
    struct Case {
        const char* name;
        std::function<void(ScriptedPurchaseService&)> before;  // set up the next run's service
        std::function<void(ScriptedPurchaseService&)>
            end;  // how the purchase ends, if it reaches the service
        PurchaseFailureReason reason;
    };
    // Captures the reason by value, because the returned function is called long after the
    // parameter is gone.
    auto fail = [](PurchaseFailureReason r) { return [r](ScriptedPurchaseService& s) { s.Fail(r); }; };
    auto none = [](ScriptedPurchaseService&) {};
    const std::vector<Case> cases{
        {"cancelled", none, fail(PurchaseFailureReason::USER_CANCELLED),
         PurchaseFailureReason::USER_CANCELLED},
        {"no network", none, fail(PurchaseFailureReason::PURCHASING_UNAVAILABLE),
         PurchaseFailureReason::PURCHASING_UNAVAILABLE},
        {"already owned", none, fail(PurchaseFailureReason::DUPLICATE_TRANSACTION),
         PurchaseFailureReason::DUPLICATE_TRANSACTION},
        {"declined", none, fail(PurchaseFailureReason::PAYMENT_DECLINED),
         PurchaseFailureReason::PAYMENT_DECLINED},
        {"service not started", [](ScriptedPurchaseService& s) { s.failInitialize = true; }, nullptr,
         PurchaseFailureReason::UNKNOWN},
        {"product the service does not sell",
         [](ScriptedPurchaseService& s) {
             // Offers only the 2 dollar product, while CoinPack_1 needs the 1 dollar one, so the
             // purchase is refused before a request is made.
             s.catalogue = {
                 {"com.tolvex.ws.iap.dollar_2", {"com.tolvex.ws.iap.dollar_2", "$1.99", "USD", true}}};
         },
         nullptr, PurchaseFailureReason::UNKNOWN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets the service in place, since the shop holds a reference to this object. The setup
        // must follow before Restart, because the Shop constructor already starts the service.
        service = ScriptedPurchaseService{};
        c.before(service);
        Restart();
        RecordingView caseView;
        shop->store.Purchase(shop->Item("CoinPack_1"), {}, &caseView);
        // A null end marks a case that must fail inside the game without a request to the service.
        EXPECT_EQ(service.requests.size(), c.end ? 1u : 0u);
        if (c.end)
            c.end(service);
        service.Poll();
        // The saved account is shared by all the cases, so a wrong grant in one would also show in
        // those after it.
        EXPECT_EQ(shop->Coins(), NEW_PLAYER_COINS);
        EXPECT_EQ(caseView.failures, std::vector<std::string>{"CoinPack_1"});
        // Exactly one message with the exact reason: a repeated report of the failure would make
        // the list longer.
        EXPECT_EQ(shop->presenter.errors, std::vector<PurchaseFailureReason>{c.reason});
        EXPECT_EQ(shop->presenter.hides, 1);
        EXPECT_TRUE(shop->presenter.claims.empty());
        EXPECT_FALSE(shop->store.PurchasingItem()) << "the next purchase may start";
        EXPECT_FALSE(shop->account.IsThisPackagePurchased("CoinPack_1"));
    }
}

TEST_F(PurchaseTest, PaymentsFromAnEarlierRunAreGrantedOnceAtTheNextStart) {
    // A payment that waits for the payer, and a charged one whose run was killed before the report came.
    shop->store.Purchase(shop->Item("EnergyPack_1"), {}, &view);
    service.Defer();
    service.Poll();
    // Waiting for the payer is no failure: the loading screen closes and the slot is freed, so the
    // next purchase can begin, but no error is shown and nothing is granted.
    EXPECT_EQ(shop->presenter.pending, 1);
    EXPECT_TRUE(shop->presenter.errors.empty());
    EXPECT_EQ(shop->presenter.hides, 1);
    EXPECT_FALSE(shop->store.PurchasingItem());
    shop->store.Purchase(shop->Item("CoinPack_3"), {}, &view);
    // There is no Poll after this, so the run ends with the payment charged and its report not
    // delivered.
    service.Approve();
    // Read before the restart, because the expected amount is the stored energy plus the 5 of the
    // pack.
    const int energy = shop->inventory.GetQuantity(CommodityType::ENERGY);
    service.unfinished.push_back({"T-late", DOLLAR_1, "EnergyPack_1", false});  // paid while the app was away

    Restart();
    // 200 at the start plus the 1800 of CoinPack_3, granted while the new Shop was being built.
    EXPECT_EQ(shop->Coins(), NEW_PLAYER_COINS + 1800);
    EXPECT_EQ(shop->inventory.GetQuantity(CommodityType::ENERGY), energy + 5);
    // Both claims are shown by the new run without any view, in the order in which the payments
    // were left unfinished.
    EXPECT_EQ(shop->presenter.claims, (std::vector<std::string>{"CoinPack_3", "EnergyPack_1"}));
    EXPECT_TRUE(service.unfinished.empty());
    EXPECT_EQ(BusinessEvents(), 2);

    // The payments are finished by now, so a third run has nothing to replay: the balances stay
    // and no claim appears.
    Restart();
    EXPECT_EQ(shop->Coins(), NEW_PLAYER_COINS + 1800);
    EXPECT_EQ(shop->inventory.GetQuantity(CommodityType::ENERGY), energy + 5);
    EXPECT_TRUE(shop->presenter.claims.empty());
}

TEST_F(PurchaseTest, OnePurchaseAtATimeAndReportsForOtherPurchases) {
    LogCapture log;
    shop->store.Purchase(shop->Item("CoinPack_1"), {}, &view);
    // Refused while the first purchase runs: it is logged and no second request goes out.
    shop->store.Purchase(shop->Item("CoinPack_5"), {}, &view);
    EXPECT_TRUE(log.Contains("StoreManager Purchase another item is being purchased!"));
    EXPECT_EQ(service.requests.size(), 1u);

    // Paid for another item while this purchase runs: granted by the item it names, this one runs on.
    service.Report({"T-other", "com.tolvex.ws.iap.dollar_3", "BoostPack_3", true});
    // Paid for a product nothing is sold for: not granted, kept unfinished for a later catalogue.
    const PurchaseTransaction orphan{"T-orphan", "com.tolvex.ws.iap.dollar_11", "Nothing", false};
    // Listed as unfinished as well as reported, so the test can see that the game doesn't finish a
    // payment it could not grant.
    service.unfinished.push_back(orphan);
    service.Report(orphan);
    service.Poll();
    // The 3 hints of a new player plus the 6 of BoostPack_3, though CoinPack_1 was the purchase in
    // progress.
    EXPECT_EQ(shop->inventory.GetQuantity(CommodityType::BOOST_HINT), 3 + 6);
    EXPECT_TRUE(log.Contains(LogLevel::ERROR,
                             "OnPurchaseSuccessedEvent purhchasingItemDataModel NULL or wrong SKU "
                             "com.tolvex.ws.iap.dollar_11"));
    EXPECT_EQ(shop->presenter.errors, std::vector<PurchaseFailureReason>{PurchaseFailureReason::UNKNOWN});
    // Only the orphan is left. Finishing it would lose a paid purchase that a later catalogue may
    // be able to grant.
    EXPECT_EQ(service.unfinished.size(), 1u);
    EXPECT_EQ(view.failures,
              std::vector<std::string>{"CoinPack_1"});  // the orphan ended the purchase in progress

    // The purchase's own payment still arrives, and is granted by the item it names.
    service.Approve();
    service.Poll();
    EXPECT_EQ(shop->Coins(), NEW_PLAYER_COINS + 500);
}

TEST_F(PurchaseTest, AViewThatWentAwayIsNotTold) {
    auto gone = std::make_unique<RecordingView>();
    shop->store.Purchase(shop->Item("CoinPack_1"), {}, gone.get());
    // Destroyed between the request and the report, like a screen closed while the player pays.
    // The store was given only a plain pointer and must not call it any more.
    gone.reset();
    service.Approve();
    service.Poll();
    // The grant and the claim do not depend on the view.
    EXPECT_EQ(shop->Coins(), NEW_PLAYER_COINS + 500);
    EXPECT_EQ(shop->presenter.claims, std::vector<std::string>{"CoinPack_1"});
}

TEST_F(PurchaseTest, BoughtOffersCountAndOneTimeBundlesEndTheirSale) {
    shop->store.Purchase(shop->Item("OfferEnergy_Starter"), {}, &view);
    service.Approve();
    service.Poll();
    shop->store.Purchase(shop->Item("BundleOneTime"), {}, &view);
    service.Approve();
    service.Poll();
    // The offer's count rises with the purchase itself, which is what its purchase limit is
    // measured against.
    EXPECT_EQ(shop->offers.PlayerOfferData().at("OfferEnergy_Starter").purchasedCount, 1);
    Restart();  // both were saved with their grants
    EXPECT_EQ(shop->offers.PlayerOfferData().at("OfferEnergy_Starter").purchasedCount, 1);
    EXPECT_TRUE(shop->account.IsThisPackagePurchased("BundleOneTime"));
    // Asks the real account this time: the bundle is one-time and bought, so its sale no longer
    // lights the tag.
    EXPECT_FALSE(shop->store.AnyStoreItemOnSale(AccountPurchasedPackages{}));
}

TEST(StoreSelling, ASellingStoreNeedsTheAccount) {
    FakePlatform platform{GAME_SOURCE_DIR "/content"};
    ScriptedPurchaseService service;
    InAppPurchaseManager iap(service);
    // The store refuses to be built for selling when no AccountManager exists, instead of failing
    // at the first payment. Without a purchase manager it needs none.
    EXPECT_THROW(StoreManager store(&iap), std::logic_error);
}

TEST(StoreSelling, BadItemsAreLoggedOnceAndNotSold) {
    FakePlatform platform{GAME_SOURCE_DIR "/content"};
    GameConfigManager config;
    StoreManager store;
    // A price point whose product is not in the configuration's list. Loading a document replaces
    // the items but not the price points, so it is still there for the cases.
    store.pricePoints.push_back({"Foreign", 0.99f, "", "com.elsewhere.coins"});
    // Without offerLimit this makes a store item, otherwise an offer with that limit. The value
    // -99 means an offer with no rules at all, so it can't be used to test a limit.
    auto item = [](const char* id, const char* price, std::vector<CreditCommodityDataModel> credits,
                   std::optional<int> offerLimit = std::nullopt) {
        StoreItemDataModel i;
        i.id = id;
        i.priceId = price;
        i.creditCommodities = std::move(credits);
        if (offerLimit) {
            i.packageType = IapPackageType::OFFER;
            if (*offerLimit != -99)
                i.appearConditionData = AppearConditionDataModel{
                    AppearConditionType::NOT_ENOUGH_ENERGY, 0, 1, OfferRepeatType::NO_REPEAT, 0, *offerLimit};
        }
        return i;
    };
    const CreditCommodityDataModel coins{CommodityType::COIN, 100};
    struct Case {
        StoreItemDataModel item;
        const char* problem;  // empty: sold
    };
    // The items are built directly and not read from JSON, which would raise a negative quantity
    // to 0. That is how -50 and the unknown commodity 7 reach the store's own check.
    const std::vector<Case> cases{
        {item("Good", "Dollar_1", {coins}), ""},
        {item("NoPrice", "Dollar_6", {coins}), "names the missing price point 'Dollar_6'"},
        {item("Foreign", "Foreign", {coins}), "unregistered product 'com.elsewhere.coins'"},
        {item("Empty", "Dollar_1", {}), "grants nothing"},
        {item("Zero", "Dollar_1", {coins, {CommodityType::ENERGY, 0}}), "grants a quantity of 0"},
        {item("Negative", "Dollar_1", {{CommodityType::COIN, -50}}), "grants a quantity of -50"},
        {item("Unknown", "Dollar_1", {{static_cast<CommodityType>(7), 1}}), "grants the unknown commodity 7"},
        {item("OfferGood", "Dollar_1", {coins}, 1), ""},
        {item("OfferZero", "Dollar_1", {coins}, 0), ""},  // shown once, never again
        {item("OfferMinusOne", "Dollar_1", {coins}, -1), "purchase limit -1"},
        {item("OfferNegative", "Dollar_1", {coins}, -2), "purchase limit -2"},
        {item("OfferNoRules", "Dollar_1", {coins}, -99), "without appearance rules"},
    };
    StoreItemCollectionDataModel document;
    ConfigDataModel tabs = config.ConfigDataModel();
    // Only store items go into the tab, replacing the built-in list. The offers are found through
    // GetAllOffers.
    tabs.STORE_LISTING_CATEGORY_COIN.clear();
    for (const auto& c : cases) {
        document.items.push_back(c.item);
        if (c.item.packageType == IapPackageType::STORE)
            tabs.STORE_LISTING_CATEGORY_COIN.push_back(c.item.id);
    }
    config.ApplyConfig(tabs);
    store.OnDataLoadedFromServer(document);

    // Started after the document was loaded, so the messages counted below come from the two
    // rounds of listing.
    LogCapture log;
    std::vector<std::string> sold;
    // The second round asks for the same lists again: the result must be the same, but the bad
    // items must not be logged again.
    for (int round = 0; round < 2; ++round) {
        sold.clear();
        for (const auto& i : store.GetStoreListByCategory(StoreCategory::CATEGORY_COIN))
            sold.push_back(i.id);
        for (const auto& i : store.GetAllOffers())
            sold.push_back(i.id);
    }
    EXPECT_EQ(sold, (std::vector<std::string>{"Good", "OfferGood", "OfferZero"}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item.id);
        // An empty text marks an item that is sold. For the others, the count of 1 over both
        // rounds proves that each was logged just once.
        if (*c.problem) {
            EXPECT_EQ(log.Count("StoreManager item '" + c.item.id + "'"), 1);
            EXPECT_TRUE(log.Contains(LogLevel::ERROR, c.problem));
        }
    }
}

}  // namespace
