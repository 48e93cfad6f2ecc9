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

OfferManager* OfferManager::Instance = nullptr;

OfferManager::OfferManager(OfferCatalogue catalogue) : _catalogue(std::move(catalogue)) {
    if (!_catalogue) {
        _catalogue = [] {
            return StoreManager::Instance ? StoreManager::Instance->GetAllOffers()
                                          : std::vector<StoreItemDataModel>{};
        };
    }
    OfferShowedCollectionDataModel stored;
    StoredRecord::Read(Services::Instance->Store(), KeyConstants::OFFER_DATA, stored);
    for (const auto& record : stored.items)
        playerOfferData[record.OfferId] = record;
    Instance = this;
    _cascade = SaveCascade::Require("OfferManager").Join(SaveStep::OFFER, [this] { Save(); });
}

OfferManager::~OfferManager() {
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
    if (playerLevel < rules.LevelRequired)
        return false;
    if (rules.AppearType == AppearConditionType::LEVEL_LOSE_STREAK && conditionCount < rules.AppearInterval)
        return false;
    auto it = playerOfferData.find(item.id);
    if (it == playerOfferData.end())
        return true;
    if (it->second.purchasedCount >= rules.MaxPurchaseCount)
        return false;
    const std::int64_t now = WordSearch::Utils::GetCurrentUtcLong();
    return WaitingTimeMs(rules) < WordSearch::Utils::ElapsedMs(now, it->second.lastShowedTime);
}

void OfferManager::UpdateShowedOffer(const StoreItemDataModel& item) {
    auto& record = playerOfferData[item.id];
    record.OfferId = item.id;
    record.showedCount = SaturatingAdd(record.showedCount, 1);
    record.lastShowedTime = WordSearch::Utils::GetCurrentUtcLong();
}

void OfferManager::OnOfferPurchased(const std::string& offerId) {
    auto& record = playerOfferData[offerId];
    record.OfferId = offerId;
    record.purchasedCount = SaturatingAdd(record.purchasedCount, 1);
}

std::optional<StoreItemDataModel> OfferManager::GetEnergyOffer(std::int32_t playerLevel) {
    auto offers = _catalogue();
    std::stable_sort(offers.begin(), offers.end(),
                     [](const StoreItemDataModel& a, const StoreItemDataModel& b) {
                         const int la = a.appearConditionData ? a.appearConditionData->LevelRequired : 0;
                         const int lb = b.appearConditionData ? b.appearConditionData->LevelRequired : 0;
                         return la > lb;
                     });
    for (const auto& offer : offers) {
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
    for (const auto& [id, record] : playerOfferData)
        collection.items.push_back(record);
    const std::string json = collection.ToJson().dump();
    Log::Info("OfferManager=Save== " + json);
    Services::Instance->Store().SetString(KeyConstants::OFFER_DATA, json);
}
