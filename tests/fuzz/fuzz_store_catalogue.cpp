// Fuzz target: the store catalogue document as the store takes it from a download, then every tab, price and
// offer rule read from it.
#include "features/offer/AccountPurchasedPackages.h"
#include "features/store/StoreManager.h"
#include "platform/Log.h"
#include "tests/fuzz/FuzzEconomy.h"
#include "tests/fuzz/FuzzSupport.h"

// Reads the input as a JSON catalogue into the store's data model, and input that fails the typed
// read ends the run there. A document that loads goes to a StoreManager, whose categories are
// walked while item credits are added to the inventory, and an OfferManager then picks offers from
// the same store. No result is checked, so a finding shows up only as a crash or an escaped
// exception.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetSilent(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FakePlatform platform{GAME_SOURCE_DIR "/content"};
    platform.clock.SetUtcMs(FUZZ_NOW_MS);
    StoreItemCollectionDataModel document;
    try {
        // JsonTypeError is the one expected rejection. Another exception type would leave this
        // function and count as a finding.
        document.FromJson(JsonRead::ParseObject(FuzzText(data, size)));
    } catch (const JsonTypeError&) {
        return 0;
    }
    EconomyRun run;
    StoreManager store;
    store.OnDataLoadedFromServer(document);
    for (int tab = 0; tab < ToInt(StoreCategory::TOTAL); ++tab) {
        for (const auto& item : store.GetStoreListByCategory(static_cast<StoreCategory>(tab))) {
            item.GetLocalizedPrice();
            item.GetOriginalLocalizedPrice();
            item.GetSKU();
            item.GetUSDPrice();
            for (int t = 0; t < ToInt(CommodityType::TOTAL); ++t)
                if (const auto* credit = item.GetCreditByCommodity(static_cast<CommodityType>(t)))
                    run.inventory.AdjustCommodity(credit->Type(), credit->Quantity(), "store_purchase");
            item.ToJson().dump(-1, ' ', false, Json::error_handler_t::replace);
        }
    }
    store.AnyStoreItemOnSale(AccountPurchasedPackages{});
    // The lambda holds the store by reference, so the store is declared first and outlives the
    // offers.
    OfferManager offers([&] { return store.GetAllOffers(); });
    for (int level : {1, 5, 50})
        for (int streak : {0, 2, 9}) {
            offers.GetEnergyOffer(level);
            offers.GetLevelLoseOffer(level, streak);
        }
    offers.Save();
    return 0;
}
