// The store catalogue in force, its lookups, and the purchase path.
#include "features/store/StoreManager.h"

#include <algorithm>
#include <stdexcept>

#include "features/analytics/AnalyticManager.h"
#include "features/store/IStorePresenter.h"
#include "features/store/IStorePurchaseView.h"
#include "features/store/InAppPurchaseManager.h"
#include "foundation/KeyConstants.h"
#include "platform/Bounds.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "profile/AccountManager.h"
#include "profile/GameConfigManager.h"
#include "profile/InventoryManager.h"

// Holds the catalogue and price points, decides which items may be sold, and carries a purchase
// from the tap to the grant. The built-in files fill the catalogue at construction, and a document
// from the config manager may replace it later. Purchase records one purchase in progress and
// hands the item to the purchase service; the service's success, failure or deferral event clears
// that record and tells the view and the presenter. Granted transaction ids are remembered and
// stored, so a payment reported twice is granted once.
StoreManager* StoreManager::Instance = nullptr;

namespace {
// A missing file and one that does not parse both end as a logged error and no value, so callers
// handle a single failure case.
std::optional<Json> ReadContentDocument(const std::string& relativePath) {
    const auto text = Services::Get().Files().ReadContent(relativePath);
    if (!text) {
        Log::Errorf("StoreManager content file {} is missing", relativePath);
        return std::nullopt;
    }
    try {
        return JsonRead::ParseObject(*text);
    } catch (const JsonTypeError& e) {
        Log::Errorf("StoreManager content file {} cannot be read: {}", relativePath, e.what());
        return std::nullopt;
    }
}

const ConfigDataModel& Config() {
    return GameConfigManager::Get().ConfigDataModel();
}

const std::vector<std::string>& TabList(const ConfigDataModel& config, StoreCategory category) {
    // The function returns a reference, so the empty list for an unknown category must outlive the
    // call.
    static const std::vector<std::string> none;
    switch (category) {
        case StoreCategory::CATEGORY_ENERGY:
            return config.STORE_LISTING_CATEGORY_ENERGY;
        case StoreCategory::CATEGORY_BOOST:
            return config.STORE_LISTING_CATEGORY_BOOST;
        case StoreCategory::CATEGORY_BUNDLE:
            return config.STORE_LISTING_CATEGORY_BUNDLE;
        case StoreCategory::CATEGORY_COIN:
            return config.STORE_LISTING_CATEGORY_COIN;
        default:
            return none;
    }
}
}  // namespace

StoreManager::StoreManager(InAppPurchaseManager* purchases, IStorePresenter* presenter)
    : pricePoints(LoadPricePoints()),
      allStoreItems(LoadBuiltInCatalogue().items),
      _purchases(purchases),
      _presenter(presenter) {
    // Without a purchase service the store can still list items, but _account and _inventory are
    // not set here and no purchase events arrive. Grant relies on both, and is reached only
    // through those events.
    if (_purchases) {
        // It sells only once the account and the inventory exist.
        _account = &AccountManager::Get();
        _inventory = &InventoryManager::Get();
        _subs += _purchases->OnPurchaseSuccessedEvent.Subscribe(
            [this](const PurchaseTransaction& t, const PurchaseProduct* product) {
                OnPurchaseSuccessed(t, product);
            });
        _subs += _purchases->OnPurchaseFailedEvent.Subscribe(
            [this](PurchaseErrorCode code, PurchaseFailureReason reason, const std::string&) {
                OnPurchaseFailed(code, reason);
            });
        _subs += _purchases->OnPurchaseDeferredEvent.Subscribe(
            [this](const std::string&) { OnPurchaseDeferred(); });
        try {
            const auto text = Services::Get().Store().FindString(PURCHASE_DATA);
            if (text) {
                std::vector<std::string> ids;
                JsonRead::Value(JsonRead::ParseObject(*text), "granted", ids);
                // _granted answers whether an id is known, while _grantedOrder keeps the order for
                // writing back. An id listed twice in the record enters each of them once.
                for (auto& id : ids)
                    if (_granted.insert(id).second)
                        _grantedOrder.push_back(std::move(id));
            }
        } catch (const JsonTypeError& e) {
            // Kept as it is: writing over it would forget which purchases were granted.
            Log::Errorf("StoreManager record {} cannot be read: {}", PURCHASE_DATA, e.what());
        }
    }
    Instance = this;
    _configManager = &GameConfigManager::Get();
    // The document is read into a local collection, so one that throws leaves the catalogue in
    // force untouched. The handler captures this, which is why the destructor has to take it back.
    _configManager->SetStoreCatalogueHandler([this](const Json& document) {
        StoreItemCollectionDataModel collection;
        collection.FromJson(document);  // throws before anything changes
        OnDataLoadedFromServer(collection);
    });
}

StoreManager::~StoreManager() {
    // The config manager may have been destroyed or replaced first. The pointer is used only if it
    // is still the current instance.
    if (_configManager && GameConfigManager::Instance == _configManager)
        _configManager->SetStoreCatalogueHandler({});
    if (Instance == this)
        Instance = nullptr;
}

std::vector<PricePointDataModel> StoreManager::LoadPricePoints() {
    std::vector<PricePointDataModel> points;
    const auto document = ReadContentDocument("Config/pricePoints.json");
    if (!document)
        return points;
    try {
        JsonRead::Value(*document, "pricePoints", points);
    } catch (const JsonTypeError& e) {
        Log::Errorf("StoreManager content file Config/pricePoints.json cannot be read: {}", e.what());
        // A list that failed partway is dropped whole. With no price points every item fails
        // IsSellable, so the tabs and offers come out empty.
        points.clear();
    }
    Bounds::Truncate(points, StoreItemCollectionDataModel::MAX_ITEMS, "Config/pricePoints.json pricePoints");
    return points;
}

StoreItemCollectionDataModel StoreManager::LoadBuiltInCatalogue() {
    StoreItemCollectionDataModel collection;
    const auto document = ReadContentDocument("Config/store.json");
    if (!document)
        return collection;
    try {
        collection.FromJson(*document);
    } catch (const JsonTypeError& e) {
        Log::Errorf("StoreManager content file Config/store.json cannot be read: {}", e.what());
        // As with the price points, a document that fails partway gives an empty catalogue, not
        // the items read before the error.
        collection.items.clear();
    }
    return collection;
}

void StoreManager::OnDataLoadedFromServer(const StoreItemCollectionDataModel& collection) {
    // Bad items are reported once per catalogue, so a new catalogue starts with a clean slate and
    // its own problems reach the log.
    _reportedBad.clear();
    allStoreItems.clear();
    allStoreItems.insert(allStoreItems.end(), collection.items.begin(), collection.items.end());
}

std::optional<StoreItemDataModel> StoreManager::GetStoreItem(const std::string& id) const {
    // A linear search in catalogue order, so with duplicate ids the first item wins. The result is
    // a copy and stays usable after the catalogue is replaced.
    for (const auto& item : allStoreItems) {
        if (item.id == id)
            return item;
    }
    return std::nullopt;
}

// The config's list for the tab sets the order shown, not the catalogue. Ids that name no item, or
// one that cannot be sold, are left out.
std::vector<StoreItemDataModel> StoreManager::GetStoreListByCategory(StoreCategory category) const {
    const ConfigDataModel& config = Config();
    std::vector<StoreItemDataModel> list;
    for (const auto& id : TabList(config, category)) {
        if (auto item = GetStoreItem(id); item && IsSellable(*item))
            list.push_back(std::move(*item));
    }
    return list;
}

std::vector<StoreItemDataModel> StoreManager::GetAllOffers() const {
    std::vector<StoreItemDataModel> offers;
    for (const auto& item : allStoreItems) {
        if (item.packageType == IapPackageType::OFFER && IsSellable(item))
            offers.push_back(item);
    }
    return offers;
}

std::optional<PricePointDataModel> StoreManager::GetPricePoint(const std::string& id) const {
    for (const auto& point : pricePoints) {
        if (point.id == id)
            return point;
    }
    return std::nullopt;
}

bool StoreManager::AnyStoreItemOnSale(const IPurchasedPackages& purchased) const {
    for (int tab = 0; tab < ToInt(StoreCategory::TOTAL); ++tab) {
        for (const auto& item : GetStoreListByCategory(static_cast<StoreCategory>(tab))) {
            // A one-time item already bought no longer counts as on sale, while any other item on
            // sale counts even if it was bought before.
            if (item.IsOnSale() &&
                (item.limitType != PurchaseLimitType::ONE_TIME || !purchased.IsThisPackagePurchased(item.id)))
                return true;
        }
    }
    return false;
}

// Looks for the first reason not to sell the item and keeps only that one: later checks run only
// while problem is empty. The order also matters for access, since the SKU is read only once the
// price point is known to exist. The result depends on the current config's STORE_SKUS, so it can
// change without a new catalogue.
bool StoreManager::IsSellable(const StoreItemDataModel& item) const {
    std::string problem;
    const auto point = GetPricePoint(item.priceId);
    const auto& skus = Config().STORE_SKUS;
    if (!point)
        problem = "names the missing price point '" + item.priceId + "'";
    else if (point->androidSKU.empty() || std::ranges::find(skus, point->androidSKU) == skus.end())
        problem = "is charged as the unregistered product '" + point->androidSKU + "'";
    else if (item.creditCommodities.empty())
        problem = "grants nothing";
    for (const auto& credit : item.creditCommodities) {
        const int type = ToInt(credit.Type());
        // A type outside 0 to TOTAL - 1 or a quantity of 0 or less blocks the whole item, so a
        // player never pays for a bundle of which one part cannot be granted.
        if (problem.empty() && (type < 0 || type >= ToInt(CommodityType::TOTAL)))
            problem = "grants the unknown commodity " + std::to_string(type);
        else if (problem.empty() && credit.Quantity() <= 0)
            problem = "grants a quantity of " + std::to_string(credit.Quantity());
    }
    // Only offers need appearance rules, and a purchase limit of at least 1; an ordinary store
    // item passes without them.
    if (problem.empty() && item.packageType == IapPackageType::OFFER) {
        if (!item.appearConditionData)
            problem = "is an offer without appearance rules";
        else if (item.appearConditionData->MaxPurchaseCount <= 0)
            problem = "is an offer with the purchase limit " +
                      std::to_string(item.appearConditionData->MaxPurchaseCount);
    }
    if (problem.empty())
        return true;
    // The listing methods run this check for each item on every call, so the insert lets each id
    // be logged only the first time.
    if (_reportedBad.insert(item.id).second)
        Log::Errorf("StoreManager item '{}' {}; it is not sold", item.id, problem);
    return false;
}

void StoreManager::Purchase(const StoreItemDataModel& item, std::any commodityViews,
                            IStorePurchaseView* view) {
    // One purchase runs at a time. A second request is dropped with a log line, and its view gets
    // neither a success nor a failure call.
    if (purhchasingItemDataModel) {
        Log::Info("StoreManager Purchase another item is being purchased!");
        return;
    }
    // Set before the service is called, because the failure and success handlers find the waiting
    // view through this record, even when the answer comes during the call.
    purhchasingItemDataModel = PurchasingStoreItemModel{item, std::move(commodityViews), view, {}, false};
    if (!_purchases) {
        Log::Error("StoreManager Purchase: this store sells nothing (no purchase service)");
        // Goes through the ordinary failure path, so the record is cleared, the view is told and
        // the loading overlay closes.
        OnPurchaseFailed(PurchaseErrorCode::NOT_INIT, PurchaseFailureReason::UNKNOWN);
        return;
    }
    _purchases->PurchaseStoreItem(item);
}

// Called from the view's destructor. Only the pointer is cleared: the purchase goes on, and a
// later success is still granted, just without a call to the view.
void StoreManager::ForgetView(const IStorePurchaseView& view) {
    if (purhchasingItemDataModel && purhchasingItemDataModel->view == &view)
        purhchasingItemDataModel->view = nullptr;
}

std::optional<StoreItemDataModel> StoreManager::ItemFor(const PurchaseTransaction& transaction) const {
    // The payload carries the item id given when buying, but it is trusted only if that item is
    // charged as the product actually paid for. Otherwise the first catalogue item with that SKU
    // is granted, so if two items share a product, the earlier one is chosen.
    if (auto named = GetStoreItem(transaction.payload); named && named->GetSKU() == transaction.productId)
        return named;
    for (const auto& item : allStoreItems) {
        if (item.GetSKU() == transaction.productId) {
            Log::Warningf("StoreManager transaction {} names no item of its product {}; granting {}",
                          transaction.transactionId, transaction.productId, item.id);
            return item;
        }
    }
    return std::nullopt;
}

// Sorts a paid transaction into four cases, checked in this order: already granted, the purchase
// in progress, a payment for some other known item, and a product that no item sells. The first
// must come before the rest, or a repeated report would grant the items again.
void StoreManager::OnPurchaseSuccessed(const PurchaseTransaction& transaction,
                                       const PurchaseProduct* product) {
    if (WasGranted(transaction.transactionId)) {
        // A second report of one payment: finish it again (the service may have lost the first finish).
        Log::Warningf("StoreManager transaction {} was granted already; nothing is granted again",
                      transaction.transactionId);
        _purchases->FinishTransaction(transaction);
        Services::Get().Store().Flush();
        return;
    }
    auto& current = purhchasingItemDataModel;
    // The SKU alone is not enough, since two items may share one. A payment whose payload names
    // item "a" does not complete a purchase of item "b" with the same product; an empty payload is
    // accepted on the SKU. A restored transaction is never taken as the current one.
    const bool isCurrent = current && !transaction.restored &&
                           current->StoreItemData.GetSKU() == transaction.productId &&
                           (transaction.payload.empty() || transaction.payload == current->StoreItemData.id);
    if (isCurrent) {
        // Moved out and cleared before granting, so that a view or listener called from Grant can
        // start a new purchase without being turned away as busy.
        PurchasingStoreItemModel purchase = std::move(*current);
        current.reset();
        purchase.transactionId = transaction.transactionId;
        Grant(std::move(purchase), transaction, product);
        return;
    }
    // Paid, but not the purchase in progress: a purchase from an earlier run, or a payment that was pending.
    if (auto item = ItemFor(transaction)) {
        // Granted with no view and marked restored. A different purchase still in progress keeps
        // its record and goes on waiting for its own result.
        Grant(PurchasingStoreItemModel{*item, {}, nullptr, transaction.transactionId, true}, transaction,
              product);
        return;
    }
    // Nothing sold for it: left unfinished, so it is offered again once a catalogue sells the product.
    Log::Error("OnPurchaseSuccessedEvent purhchasingItemDataModel NULL or wrong SKU " +
               transaction.productId);
    // The player may be waiting behind the loading overlay, so the purchase in progress is ended
    // as failed and its view is told.
    if (current) {
        const PurchasingStoreItemModel failed = std::move(*current);
        current.reset();
        if (failed.view)
            failed.view->OnPurchaseFailed(failed);
    }
    if (_presenter) {
        _presenter->HideLoading();
        _presenter->ShowPurchaseError(PurchaseFailureReason::UNKNOWN);
    }
}

// Runs in a fixed order: credit the inventory, note the item as bought, remember the transaction
// id, show the claim, tell the view and listeners, then finish and save. The purchase is taken by
// value, so it stays valid even if a callback starts another purchase and refills the record.
void StoreManager::Grant(PurchasingStoreItemModel purchase, const PurchaseTransaction& transaction,
                         const PurchaseProduct* product) {
    const StoreItemDataModel& item = purchase.StoreItemData;
    Log::Info("PurchaseSuccess== " + item.id);
    for (const auto& credit : item.creditCommodities) {
        // Granting does not pass through IsSellable, so an item whose quantity was clamped to 0
        // can arrive here; that credit is skipped and the others are still given.
        if (credit.Quantity() > 0)
            _inventory->AdjustCommodity(credit.Type(), credit.Quantity(),
                                        KeyConstants::CONTEXT_STORE_PURCHASE, false);
    }
    // Keeps a repeatable item from being reported to the account again on each purchase.
    if (!_account->IsThisPackagePurchased(item.id))
        _account->OnPurchaseSuccess(item.id);
    // Both containers must be updated together: the set stops a second grant in this run, and the
    // list is what SaveGranted writes for the next one.
    _granted.insert(transaction.transactionId);
    _grantedOrder.push_back(transaction.transactionId);
    if (_presenter)
        _presenter->ShowClaim(purchase);
    if (purchase.view)
        purchase.view->OnPurchaseSuccess(purchase);
    // The currency code comes from the service's product, so without a product the purchase is
    // granted but not tracked.
    if (product)
        AnalyticManager::Get().TrackPurchaseSuccess(item.id, item.GetUSDPrice(), product->isoCurrencyCode,
                                                    item.packageType);
    OnStorePurchasedSuccess.Invoke(purchase);
    // One flush commits the grant, the bought list, the granted id and the finished transaction together.
    _purchases->FinishTransaction(transaction);
    // Puts the id list into the store before the account is saved. If the account went first, a
    // stop between the two could keep the items but lose the record that they were granted.
    SaveGranted();
    _account->Save();
    // One of the callbacks above may have started a new purchase, whose loading overlay must stay
    // up.
    if (_presenter && !purhchasingItemDataModel)
        _presenter->HideLoading();
}

void StoreManager::OnPurchaseFailed(PurchaseErrorCode code, PurchaseFailureReason reason) {
    Log::Error("OnPurchaseFailedEvent " + std::string(EnumName(reason)) + " (" + std::string(EnumName(code)) +
               ")");
    if (purhchasingItemDataModel) {
        // The record is emptied before the view is called, so the view may retry at once from its
        // failure handler. Without a purchase in progress, only the toast and the overlay are
        // handled.
        const PurchasingStoreItemModel failed = std::move(*purhchasingItemDataModel);
        purhchasingItemDataModel.reset();
        if (failed.view)
            failed.view->OnPurchaseFailed(failed);
    }
    if (_presenter) {
        _presenter->HideLoading();
        _presenter->ShowPurchaseError(reason);
    }
}

void StoreManager::OnPurchaseDeferred() {
    // Nothing is granted yet: the payment arrives later as a purchase of its own.
    if (purhchasingItemDataModel) {
        // The view is released through its failure call, as it has no separate one for waiting.
        // With the record cleared, the later payment finds no purchase in progress and is granted
        // through ItemFor, without this view.
        const PurchasingStoreItemModel waiting = std::move(*purhchasingItemDataModel);
        purhchasingItemDataModel.reset();
        Log::Info("StoreManager purchase of " + waiting.StoreItemData.id + " waits for its payment");
        if (waiting.view)
            waiting.view->OnPurchaseFailed(waiting);
    }
    if (_presenter) {
        _presenter->HideLoading();
        _presenter->ShowPurchasePending();
    }
}

// Rewrites the whole list in grant order under the key the constructor reads. It does not flush by
// itself; Grant follows it with the account's save.
void StoreManager::SaveGranted() {
    Json record{{"granted", _grantedOrder}};
    Services::Get().Store().SetString(PURCHASE_DATA, record.dump());
}
