// The store catalogue: content, lookups, tabs, offers, sale tag, price texts, hand-over from the config.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "features/store/StoreManager.h"
#include "platform/Base64.h"
#include "platform/FakePlatform.h"
#include "platform/Log.h"
#include "profile/GameConfigManager.h"

namespace {
// Lets a test decide which ids count as bought, without an account or a saved record.
struct BoughtList final : IPurchasedPackages {
    std::set<std::string> ids;
    bool IsThisPackagePurchased(const std::string& id) const override { return ids.contains(id); }
};

// A store with neither purchase manager nor presenter: it can be browsed but sells nothing, so no
// account is needed. Members are built in this order, so the platform and the configuration are
// there when the store starts and outlive it.
struct StoreRun {
    FakePlatform platform{GAME_SOURCE_DIR "/content"};
    GameConfigManager config;
    StoreManager store;
};

// Every item grants 100 coins, because the store leaves out items that grant nothing. Naming an
// originalPriceId is what puts the item on sale.
StoreItemDataModel Item(const std::string& id, const std::string& priceId,
                        const std::string& originalPriceId = "",
                        PurchaseLimitType limit = PurchaseLimitType::UNLIMIT,
                        IapPackageType package = IapPackageType::STORE) {
    StoreItemDataModel item;
    item.id = id;
    item.priceId = priceId;
    item.originalPriceId = originalPriceId;
    item.limitType = limit;
    item.packageType = package;
    item.creditCommodities = {{CommodityType::COIN, 100}};
    // The store does not list an offer without appearance rules, so offers get a minimal set: no
    // repeat and a purchase limit of 1.
    if (package == IapPackageType::OFFER)
        item.appearConditionData = AppearConditionDataModel{
            AppearConditionType::NOT_ENOUGH_ENERGY, 0, 1, OfferRepeatType::NO_REPEAT, 0, 1};
    return item;
}

// Keeps the order of the items, so comparing the result checks the order as well as the content.
std::vector<std::string> Ids(const std::vector<StoreItemDataModel>& items) {
    std::vector<std::string> ids;
    for (const auto& item : items)
        ids.push_back(item.id);
    return ids;
}
}  // namespace

TEST(StoreCatalogue, BuiltInContentCoversEveryTabAndOfferKind) {
    // Started before the store is built, so errors logged during its construction are caught too.
    LogCapture log;
    StoreRun run;
    EXPECT_FALSE(log.Contains(LogLevel::ERROR, "StoreManager"));
    const auto& config = run.config.ConfigDataModel();

    std::vector<std::string> androidSkus;
    for (const auto& point : run.store.pricePoints)
        androidSkus.push_back(point.androidSKU);
    // The price points must name the same products as the configuration's list, in the same order.
    // The purchase service is started with that list, and an item whose product is not registered
    // is not sold.
    EXPECT_EQ(androidSkus, config.STORE_SKUS);

    for (int tab = 0; tab < ToInt(StoreCategory::TOTAL); ++tab) {
        const auto category = static_cast<StoreCategory>(tab);
        // Picks the configuration's own list for the tab. The last branch takes whatever is not 0,
        // 1 or 2, so a fifth category would be compared with the coin list until it gets a branch
        // here.
        const auto& listed = tab == 0   ? config.STORE_LISTING_CATEGORY_ENERGY
                             : tab == 1 ? config.STORE_LISTING_CATEGORY_BOOST
                             : tab == 2 ? config.STORE_LISTING_CATEGORY_BUNDLE
                                        : config.STORE_LISTING_CATEGORY_COIN;
        const auto items = run.store.GetStoreListByCategory(category);
        // Ids that are missing or cannot be sold drop out of the store's list without an error to
        // the caller, so only equality with the full configured list proves that each of them is
        // really offered.
        EXPECT_EQ(Ids(items), listed) << EnumName(category);
        // One "Best value" tag a tab: two would each say less.
        EXPECT_EQ(std::count_if(
                      items.begin(), items.end(),
                      [](const StoreItemDataModel& item) { return item.saleText == "StoreSaleBestValue"; }),
                  1)
            << EnumName(category);
    }
    std::set<std::string> ids;
    for (const auto& item : run.store.allStoreItems) {
        SCOPED_TRACE(item.id);
        // A lookup returns the first item with an id, so a second one with the same id could never
        // be reached by it.
        EXPECT_TRUE(ids.insert(item.id).second) << "duplicate id";
        EXPECT_FALSE(item.creditCommodities.empty());
        EXPECT_TRUE(run.store.GetPricePoint(item.priceId).has_value());
        if (item.IsOnSale()) {
            // The original price must exist before it is dereferenced, and it must be the higher
            // one, or the sale would show no saving.
            ASSERT_TRUE(run.store.GetPricePoint(item.originalPriceId).has_value());
            EXPECT_GT(run.store.GetPricePoint(item.originalPriceId)->priceUSD, item.GetUSDPrice());
        }
        if (item.packageType == IapPackageType::OFFER) {
            EXPECT_TRUE(item.appearConditionData.has_value());
        }
    }
    const auto oneTime = run.store.GetStoreItem("BundleOneTime");
    ASSERT_TRUE(oneTime.has_value());
    EXPECT_EQ(oneTime->limitType, PurchaseLimitType::ONE_TIME);
    EXPECT_TRUE(oneTime->IsOnSale());

    std::set<AppearConditionType> appearTypes;
    for (const auto& offer : run.store.GetAllOffers()) {
        // The rules are dereferenced unchecked: GetAllOffers leaves out offers that have none, and
        // the loop above expects them on each built-in offer.
        const auto& rule = *offer.appearConditionData;
        appearTypes.insert(rule.AppearType);
        // The store itself accepts a limit of 0, but a built-in offer that can't be bought even
        // once would be a content mistake.
        EXPECT_GT(rule.MaxPurchaseCount, 0);
        if (rule.AppearType == AppearConditionType::LEVEL_LOSE_STREAK) {
            EXPECT_GT(rule.AppearInterval, 1);
        }
        // Waiting times stay inside the 32-bit arithmetic of the offer rules.
        if (rule.RepeatType == OfferRepeatType::HOURLY) {
            // In milliseconds, 595 hours are 2'142'000'000, below the 32-bit maximum of
            // 2'147'483'647, while 597 hours would be 2'149'200'000 and overflow.
            EXPECT_TRUE(rule.RepeatInterval > 0 && rule.RepeatInterval < 596);
        }
        if (rule.RepeatType == OfferRepeatType::DAILY) {
            // The same bound in days: 23 days are 1'987'200'000 ms, while 25 days would be
            // 2'160'000'000 and overflow.
            EXPECT_TRUE(rule.RepeatInterval > 0 && rule.RepeatInterval < 24);
        }
    }
    // Equality of the sets demands at least one offer of each kind and none of a third.
    EXPECT_EQ(appearTypes, (std::set<AppearConditionType>{AppearConditionType::NOT_ENOUGH_ENERGY,
                                                          AppearConditionType::LEVEL_LOSE_STREAK}));
}

TEST(StoreCatalogue, LookupsTabsAndOffers) {
    StoreRun run;
    // The document is out of order on purpose: pack 5 comes before pack 1, OfferB before OfferA,
    // and EnergyPack_1 appears twice with different prices.
    run.store.OnDataLoadedFromServer(StoreItemCollectionDataModel{
        {Item("EnergyPack_5", "Dollar_5"),
         Item("OfferB", "Dollar_1", "", PurchaseLimitType::UNLIMIT, IapPackageType::OFFER),
         Item("EnergyPack_1", "Dollar_1"),
         Item("OfferA", "Dollar_2", "", PurchaseLimitType::UNLIMIT, IapPackageType::OFFER),
         Item("EnergyPack_1", "Dollar_3")}});
    ConfigDataModel config = run.config.ConfigDataModel();
    // Only the energy tab changes. Its order is the reverse of the document's, and one id has no
    // item.
    config.STORE_LISTING_CATEGORY_ENERGY = {"EnergyPack_1", "Missing", "EnergyPack_5"};
    run.config.ApplyConfig(config);

    ASSERT_TRUE(run.store.GetStoreItem("EnergyPack_1").has_value());
    EXPECT_EQ(run.store.GetStoreItem("EnergyPack_1")->priceId, "Dollar_1");  // the first with that id
    EXPECT_FALSE(run.store.GetStoreItem("Missing").has_value());
    // The tab follows the order of the configuration, not of the document, and the id without an
    // item is skipped rather than left as a hole.
    EXPECT_EQ(Ids(run.store.GetStoreListByCategory(StoreCategory::CATEGORY_ENERGY)),
              (std::vector<std::string>{"EnergyPack_1", "EnergyPack_5"}));
    // The configuration still lists the built-in coin packs, but the loaded document has none of
    // them, so the tab comes out empty.
    EXPECT_TRUE(run.store.GetStoreListByCategory(StoreCategory::CATEGORY_COIN).empty());
    // TOTAL counts the categories and is no tab; asking for it gives an empty list, not an error.
    EXPECT_TRUE(run.store.GetStoreListByCategory(StoreCategory::TOTAL).empty());
    // Offers belong to no tab. They come in document order, unsorted.
    EXPECT_EQ(Ids(run.store.GetAllOffers()), (std::vector<std::string>{"OfferB", "OfferA"}));
    EXPECT_FALSE(run.store.GetPricePoint("Dollar_6").has_value());
    EXPECT_EQ(run.store.GetPricePoint("Dollar_15")->androidSKU, "com.tolvex.ws.iap.dollar_15");
}

TEST(StoreCatalogue, DocumentReplacesTheWholeCatalogue) {
    StoreRun run;
    ASSERT_TRUE(run.store.GetStoreItem("CoinPack_1").has_value());
    StoreItemCollectionDataModel document;
    // The item leaves out packageType, yet it is expected in the coin tab below, so a missing type
    // has to read as an ordinary store item.
    document.FromJson(Json::parse(R"({"items": [{"id": "CoinPack_3", "priceId": "Dollar_2",)"
                                  R"("creditCommodities": [{"type": 4, "quantity": 10}]}]})"));
    run.store.OnDataLoadedFromServer(document);
    EXPECT_EQ(Ids(run.store.allStoreItems), std::vector<std::string>{"CoinPack_3"});
    EXPECT_FALSE(run.store.GetStoreItem("CoinPack_1").has_value());
    EXPECT_EQ(Ids(run.store.GetStoreListByCategory(StoreCategory::CATEGORY_COIN)),
              std::vector<std::string>{"CoinPack_3"});
    // Nothing is merged: the built-in offers go together with the built-in packs.
    EXPECT_TRUE(run.store.GetAllOffers().empty());
}

TEST(StoreCatalogue, ADocumentBeyondItsLimitsIsClampedWhenRead) {
    std::string items;
    // The <= makes one item more than the limit, Pack0 to Pack500. With "Rich" in front, the
    // document has 502 entries for a limit of 500.
    for (std::size_t i = 0; i <= StoreItemCollectionDataModel::MAX_ITEMS; ++i)
        items += (i ? "," : "") + std::string(R"({"id":"Pack)") + std::to_string(i) + R"("})";
    std::string credits;
    // One credit too many as well, each with the largest 32-bit quantity, so both the length of
    // the list and the quantities have to be cut.
    for (std::size_t i = 0; i <= StoreItemCollectionDataModel::MAX_CREDITS; ++i)
        credits += (i ? "," : "") + std::string(R"({"type":4,"quantity":2147483647})");
    LogCapture log;
    StoreItemCollectionDataModel document;
    document.FromJson(
        Json::parse(R"({"items":[{"id":"Rich","creditCommodities":[)" + credits + "]}," + items + "]}"));
    ASSERT_EQ(document.items.size(), StoreItemCollectionDataModel::MAX_ITEMS);
    ASSERT_EQ(document.items[0].creditCommodities.size(), StoreItemCollectionDataModel::MAX_CREDITS);
    EXPECT_EQ(document.items[0].creditCommodities[0].Quantity(), StoreItemCollectionDataModel::MAX_QUANTITY);
    // Entries are cut from the end: "Rich" and Pack0 to Pack498 make up the 500 that stay.
    EXPECT_EQ(document.items.back().id, "Pack498");
    // The warning gives the count found in the document, not the count kept.
    EXPECT_TRUE(log.Contains(LogLevel::WARNING, "Store catalogue items has 502 entries"));

    // Below the range: a negative quantity grants nothing, and nothing is made up for a zero.
    StoreItemCollectionDataModel low;
    low.FromJson(Json::parse(
        R"({"items":[{"id":"Low","creditCommodities":[{"type":4,"quantity":-5},{"type":4,"quantity":0},)"
        R"({"type":4,"quantity":1}]}]})"));
    // Entries with a quantity of 0 stay in the list when read. It is the store that later refuses
    // to sell an item holding one.
    ASSERT_EQ(low.items.at(0).creditCommodities.size(), 3u);
    EXPECT_EQ(low.items[0].creditCommodities[0].Quantity(), 0);
    EXPECT_EQ(low.items[0].creditCommodities[1].Quantity(), 0);
    EXPECT_EQ(low.items[0].creditCommodities[2].Quantity(), 1);
}

TEST(StoreCatalogue, SaleTagSkipsBoughtOneTimeItems) {
    StoreRun run;
    BoughtList bought;
    EXPECT_TRUE(run.store.AnyStoreItemOnSale(bought));  // the built-in one-time bundle is on sale
    bought.ids.insert("BundleOneTime");
    // The bundle is the only listed built-in item on sale, so once it is bought the tag has
    // nothing left to point to.
    EXPECT_FALSE(run.store.AnyStoreItemOnSale(bought));

    struct Case {
        const char* name;
        StoreItemDataModel item;
        bool onSale;
    };
    // A purchase ends a sale only for one-time items, and a sale counts only if some tab lists the
    // item.
    const std::vector<Case> cases{
        {"bought unlimited sale item", Item("CoinPack_1", "Dollar_1", "Dollar_3"), true},
        {"bought one-time sale item", Item("CoinPack_1", "Dollar_1", "Dollar_3", PurchaseLimitType::ONE_TIME),
         false},
        {"one-time sale item not bought",
         Item("CoinPack_3", "Dollar_1", "Dollar_3", PurchaseLimitType::ONE_TIME), true},
        {"bought item without sale", Item("CoinPack_3", "Dollar_1"), false},
        {"sale item in no tab", Item("Unlisted", "Dollar_1", "Dollar_3"), false},
        {"sale item on the first tab only", Item("EnergyPack_1", "Dollar_1", "Dollar_3"), true},
    };
    // Replaces the whole set, so BundleOneTime no longer counts as bought in the cases.
    bought.ids = {"CoinPack_1"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each catalogue holds just this one item, while the tabs are still the built-in ones.
        // They list both coin packs and EnergyPack_1, but not "Unlisted".
        run.store.OnDataLoadedFromServer(StoreItemCollectionDataModel{{c.item}});
        EXPECT_EQ(run.store.AnyStoreItemOnSale(bought), c.onSale);
    }
}

TEST(StorePrices, PricePointTexts) {
    // Prices show at most two decimals with trailing zeros dropped, so 2.0 gives "$2" and 0.5
    // gives "$0.5". 14.99 has no exact float value and must still print as two clean decimals.
    // There is no thousands separator.
    const std::vector<std::pair<float, std::string>> cases{
        {0.99f, "$0.99"}, {2.0f, "$2"},     {4.99f, "$4.99"},     {14.99f, "$14.99"},
        {0.5f, "$0.5"},   {100.0f, "$100"}, {1234.5f, "$1234.5"}, {0.0f, "$0"}};
    for (const auto& [price, text] : cases) {
        PricePointDataModel point;
        point.priceUSD = price;
        EXPECT_EQ(point.GetLocalizedPrice(), text) << price;
    }
}

TEST(StorePrices, ItemPriceTextsAndGrants) {
    StoreRun run;
    // Copied out of the optional, which is a temporary, so the item stays valid to the end of the
    // test.
    const auto oneTime = *run.store.GetStoreItem("BundleOneTime");
    EXPECT_EQ(oneTime.GetLocalizedPrice(), "$1.99");
    EXPECT_EQ(oneTime.GetOriginalLocalizedPrice(), std::optional<std::string>("$4.99"));
    EXPECT_EQ(oneTime.GetSKU(), "com.tolvex.ws.iap.dollar_2");
    EXPECT_FLOAT_EQ(oneTime.GetUSDPrice(), 1.99f);
    // A commodity the item does not grant gives a null pointer, so this has to stop the test
    // before the next line dereferences it.
    ASSERT_NE(oneTime.GetCreditByCommodity(CommodityType::COIN), nullptr);
    EXPECT_EQ(oneTime.GetCreditByCommodity(CommodityType::COIN)->Quantity(), 500);

    const auto pack = *run.store.GetStoreItem("EnergyPack_1");
    EXPECT_FALSE(pack.IsOnSale());
    // Without a sale there is no original price at all, which a caller can tell apart from an
    // empty text.
    EXPECT_EQ(pack.GetOriginalLocalizedPrice(), std::nullopt);
    EXPECT_EQ(pack.GetCreditByCommodity(CommodityType::COIN), nullptr);

    StoreItemDataModel grants = Item("Grants", "Dollar_1");
    grants.creditCommodities = {
        {CommodityType::COIN, 10}, {CommodityType::ENERGY, 3}, {CommodityType::COIN, 99}};
    EXPECT_EQ(grants.GetCreditByCommodity(CommodityType::COIN)->Quantity(), 10);  // the first entry of a type

    // Price ids that lead to no price point give empty texts and a price of 0, not an exception.
    // An unknown original price counts as none.
    const auto unknown = Item("Unknown", "NoSuchPrice", "NoSuchPriceEither");
    EXPECT_EQ(unknown.GetLocalizedPrice(), "");
    EXPECT_EQ(unknown.GetOriginalLocalizedPrice(), std::nullopt);
    EXPECT_EQ(unknown.GetSKU(), "");
    EXPECT_EQ(unknown.GetUSDPrice(), 0.0f);
}

TEST(StoreRecords, ItemJsonKeepsMembersAndAppearanceRules) {
    const auto source = Json::parse(R"({"id":"OfferX","priceId":"Dollar_2","originalPriceId":"Dollar_5",
        "packageType":1,"creditCommodities":[{"type":0,"quantity":10},{"type":4,"quantity":200}],"uiType":6,
        "saleText":"StoreSaleHalfPrice","limitType":1,
        "appearConditionData":{"AppearType":2,"AppearInterval":3,"LevelRequired":8,"RepeatType":1,
        "RepeatInterval":12,"MaxPurchaseCount":3}})");
    StoreItemDataModel item;
    item.FromJson(source);
    // The round trip must give back every member, with the enums written as the numbers they were
    // read from.
    EXPECT_EQ(item.ToJson(), source);
    ASSERT_TRUE(item.appearConditionData.has_value());
    EXPECT_EQ(item.appearConditionData->AppearType, AppearConditionType::LEVEL_LOSE_STREAK);
    EXPECT_EQ(item.appearConditionData->RepeatType, OfferRepeatType::HOURLY);
    EXPECT_EQ(item.creditCommodities[1].Quantity(), 200);

    StoreItemDataModel plain;
    // A null counts as a missing member: no rules are made, and none are written back.
    plain.FromJson(Json::parse(R"({"id":"P","appearConditionData":null})"));
    EXPECT_FALSE(plain.appearConditionData.has_value());
    EXPECT_FALSE(plain.ToJson().contains("appearConditionData"));

    StoreItemCollectionDataModel collection;
    // One member of the wrong type rejects the whole collection instead of skipping the item, so a
    // half-read catalogue can't replace a good one.
    EXPECT_THROW(collection.FromJson(Json::parse(R"({"items":[{"id":"A","packageType":"OFFER"}]})")),
                 JsonTypeError);
    EXPECT_THROW(collection.FromJson(Json::parse(R"({"items":[{"appearConditionData":[]}]})")),
                 JsonTypeError);
}

// The configuration manager hands over the cached catalogue, then downloaded ones; a catalogue the store
// cannot read changes nothing and is not cached.
TEST(StoreCatalogue, CataloguesFromTheConfigurationManager) {
    FakePlatform platform(GAME_SOURCE_DIR "/content");
    const auto cache = platform.files.DataFolder() / "store.txt";
    // The cache holds Base64 text, and it must be on disk before the configuration manager is
    // built, because that is when it is read.
    ASSERT_TRUE(
        FileSystem::WriteText(cache, Base64::Encode(R"({"items":[{"id":"Cached","priceId":"Dollar_1"}]})")));
    const std::string url = "http://config.test/2.0.5/store.txt";
    GameConfigManager::Settings settings;
    settings.baseUrl = "http://config.test";
    GameConfigManager config(settings);
    {
        StoreManager store;  // created after the configuration manager read the cache
        EXPECT_EQ(Ids(store.allStoreItems), std::vector<std::string>{"Cached"});

        // The download is plain JSON, unlike the cache file. A bare id and type are enough for it
        // to be accepted.
        platform.http.SetResponse(url,
                                  HttpResponse{200, R"({"items":[{"id":"Fresh","packageType":1}]})", ""});
        config.Start();
        // Start only sends the request; the scripted answer reaches the manager, and through it
        // the store, during Poll.
        platform.http.Poll();
        EXPECT_EQ(Ids(store.allStoreItems), std::vector<std::string>{"Fresh"});
        // Read after the good download, to show below that the bad one leaves the file as it was.
        const auto cached = FileSystem::ReadText(cache);

        LogCapture log;
        // The commodity type is a text where a number is expected, so reading this document
        // throws.
        platform.http.SetResponse(
            url, HttpResponse{200, R"({"items":[{"id":"Bad","creditCommodities":[{"type":"COIN"}]}]})", ""});
        config.ForceLoadStoreConfig();
        platform.http.Poll();
        EXPECT_EQ(Ids(store.allStoreItems), std::vector<std::string>{"Fresh"});
        EXPECT_EQ(FileSystem::ReadText(cache), cached);
        EXPECT_TRUE(log.Contains(LogLevel::ERROR, "Store config cannot be read"));
    }
    // A store that is gone is no longer called.
    platform.http.SetResponse(url, HttpResponse{200, R"({"items":[]})", ""});
    config.ForceLoadStoreConfig();
    platform.http.Poll();
    StoreManager next;
    EXPECT_TRUE(next.allStoreItems.empty());  // the pending catalogue of the last download
}
