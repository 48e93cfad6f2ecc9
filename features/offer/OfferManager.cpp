// Offer rules and the shown-offer record.
#include "features/offer/OfferManager.h"

#include <algorithm>

#include "features/store/StoreManager.h"
#include "foundation/KeyConstants.h"
#include "platform/Log.h"
#include "platform/RandomAndTime.h"
#include "platform/Services.h"
#include "profile/Saturating.h"
#include "profile/SaveCascade.h"
#include "profile/StoredRecord.h"

// Picks the catalogue offer that may be shown now and keeps one record per offer of its showings
// and purchases. A query walks the catalogue, takes the first offer of the wanted appearance type
// that ValidateOffer accepts, and marks it as shown before returning it, so asking for an offer
// already starts its waiting time. Purchases arrive through the store's success event. Both paths
// change the records in memory; Save writes them out when the account's save cascade reaches the
// OFFER step.
OfferManager* OfferManager::Instance = nullptr;

OfferManager::OfferManager(OfferCatalogue catalogue) : _catalogue(std::move(catalogue)) {
    if (!_catalogue) {
        // The store is looked up at each call, so the offers are those it holds at that moment.
        _catalogue = [] { return StoreManager::Get().GetAllOffers(); };
    }
    OfferShowedCollectionDataModel stored;
    StoredRecord::Read(Services::Get().Store(), KeyConstants::OFFER_DATA, stored);
    // If an id is stored twice, the later record wins but keeps the place of the first.
    for (const auto& record : stored.items)
        Record(record.OfferId) = record;
    // Joined after the records are loaded: a Save run before that would overwrite the stored list
    // with an empty one.
    _cascade = SaveCascade::Require("OfferManager").Join(SaveStep::OFFER, [this] { Save(); });
    // A bought offer counts towards its purchase limit; the purchase's save stores the count with the grant.
    _purchased = StoreManager::Get().OnStorePurchasedSuccess.Subscribe([this](const auto& purchase) {
        if (purchase.StoreItemData.packageType == IapPackageType::OFFER)
            OnOfferPurchased(purchase.StoreItemData.id);
    });
    Instance = this;  // last: a construction that throws leaves no dangling instance
}

OfferManager::~OfferManager() {
    // A later manager may have taken over Instance; only the current one clears it.
    if (Instance == this)
        Instance = nullptr;
}

std::int64_t OfferManager::WaitingTimeMs(const AppearConditionDataModel& rules) {
    // 64-bit: a 32-bit product overflows from 597 hours or 25 days.
    switch (rules.RepeatType) {
        case OfferRepeatType::HOURLY:
            return std::int64_t{rules.RepeatInterval} * 3'600'000;
        case OfferRepeatType::DAILY:
            return std::int64_t{rules.RepeatInterval} * 86'400'000;
        default:
            return 0;
    }
}

bool OfferManager::ValidateOffer(const StoreItemDataModel& item, std::int32_t playerLevel,
                                 std::int32_t conditionCount) const {
    if (!item.appearConditionData)
        return false;
    const auto& rules = *item.appearConditionData;
    // Levels and streaks count from the limit itself: with an AppearInterval of 3, a streak of 2
    // is refused and a streak of 3 passes.
    if (playerLevel < rules.LevelRequired)
        return false;
    if (rules.AppearType == AppearConditionType::LEVEL_LOSE_STREAK && conditionCount < rules.AppearInterval)
        return false;
    // An offer without a record has been neither shown nor bought, so the purchase limit and the
    // waiting time do not apply yet.
    auto it = playerOfferData.find(item.id);
    if (it == playerOfferData.end())
        return true;
    if (it->second.purchasedCount >= rules.MaxPurchaseCount)
        return false;
    const std::int64_t now = WordSearch::Utils::GetCurrentUtcLong();
    // The comparison is strict. HOURLY with an interval of 2 waits 7,200,000 ms: at exactly that
    // age the offer is still held back, one millisecond later it may appear.
    return WaitingTimeMs(rules) < WordSearch::Utils::ElapsedMs(now, it->second.lastShowedTime);
}

OfferShowedDataModel& OfferManager::Record(const std::string& offerId) {
    // A new id goes to the end; a known one keeps its place, so "offer" is saved in the order it was read.
    auto [it, added] = playerOfferData.try_emplace(offerId);
    if (added)
        _order.push_back(offerId);
    return it->second;
}

void OfferManager::UpdateShowedOffer(const StoreItemDataModel& item) {
    auto& record = Record(item.id);
    // Record creates a new entry without its id. The id must be set here, because the constructor
    // files stored records under their OfferId.
    record.OfferId = item.id;
    record.showedCount = SaturatingAdd(record.showedCount, 1);
    record.lastShowedTime = WordSearch::Utils::GetCurrentUtcLong();
}

void OfferManager::OnOfferPurchased(const std::string& offerId) {
    auto& record = Record(offerId);
    record.OfferId = offerId;
    record.purchasedCount = SaturatingAdd(record.purchasedCount, 1);
}

std::optional<StoreItemDataModel> OfferManager::GetEnergyOffer(std::int32_t playerLevel) {
    auto offers = _catalogue();
    // Highest LevelRequired first, and the stable sort keeps catalogue order among equals. With
    // requirements 5, 20 and 10 and a player at level 12, the order is 20, 10, 5; 20 is refused
    // and 10 is tried next. The sort works on this call's own list.
    std::stable_sort(offers.begin(), offers.end(),
                     [](const StoreItemDataModel& a, const StoreItemDataModel& b) {
                         const int la = a.appearConditionData ? a.appearConditionData->LevelRequired : 0;
                         const int lb = b.appearConditionData ? b.appearConditionData->LevelRequired : 0;
                         return la > lb;
                     });
    for (const auto& offer : offers) {
        // The count of 0 has no effect here, since ValidateOffer reads it only for
        // LEVEL_LOSE_STREAK.
        if (offer.appearConditionData &&
            offer.appearConditionData->AppearType == AppearConditionType::NOT_ENOUGH_ENERGY &&
            ValidateOffer(offer, playerLevel, 0)) {
            UpdateShowedOffer(offer);
            return offer;
        }
    }
    return std::nullopt;
}

std::optional<StoreItemDataModel> OfferManager::GetLevelLoseOffer(std::int32_t playerLevel,
                                                                  std::int32_t loseStreak) {
    const auto offers = _catalogue();
    for (const auto& offer : offers) {
        if (offer.appearConditionData &&
            offer.appearConditionData->AppearType == AppearConditionType::LEVEL_LOSE_STREAK &&
            ValidateOffer(offer, playerLevel, loseStreak)) {
            UpdateShowedOffer(offer);
            return offer;
        }
    }
    return std::nullopt;
}

void OfferManager::Save() {
    OfferShowedCollectionDataModel collection;
    // Record is the one place that adds to the map and to _order, and it adds to both, so at()
    // finds each id. An id present only in _order would make it throw.
    for (const auto& id : _order)
        collection.items.push_back(playerOfferData.at(id));
    const std::string json = collection.ToJson().dump();
    Log::Info("OfferManager=Save== " + json);
    Services::Get().Store().SetString(KeyConstants::OFFER_DATA, json);
}
