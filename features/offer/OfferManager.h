// Picks the offer for the no-energy and lose-streak moments and remembers when each offer was shown.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "features/offer/OfferShowedDataModel.h"
#include "features/store/StoreItemDataModel.h"
#include "foundation/Event.h"
#include "platform/Required.h"

class OfferManager final {
public:
    // The catalogue's offers in catalogue order.
    using OfferCatalogue = std::function<std::vector<StoreItemDataModel>()>;

    // Reads "offer". The offers come from `catalogue`, by default the store's GetAllOffers. Joins the
    // account's save cascade and counts the offers the store sells (when a store exists).
    explicit OfferManager(OfferCatalogue catalogue = {});
    ~OfferManager();
    OfferManager(const OfferManager&) = delete;
    OfferManager& operator=(const OfferManager&) = delete;

    static OfferManager* Instance;

    static OfferManager& Get() { return RequireInstance(Instance, "OfferManager"); }

    // The energy offer to show now (highest LevelRequired first), marked as shown; or none.
    std::optional<StoreItemDataModel> GetEnergyOffer(std::int32_t playerLevel);
    // The first lose-streak offer in catalogue order that may be shown now, marked as shown; or none.
    std::optional<StoreItemDataModel> GetLevelLoseOffer(std::int32_t playerLevel, std::int32_t loseStreak);
    bool ValidateOffer(const StoreItemDataModel& item, std::int32_t playerLevel,
                       std::int32_t conditionCount) const;
    void UpdateShowedOffer(const StoreItemDataModel& item);
    // A bought offer counts towards its MaxPurchaseCount (the purchase path calls it).
    void OnOfferPurchased(const std::string& offerId);
    void Save();

    // Waiting time after a showing, in 64-bit milliseconds.
    static std::int64_t WaitingTimeMs(const AppearConditionDataModel& rules);

    const std::map<std::string, OfferShowedDataModel>& PlayerOfferData() const { return playerOfferData; }

private:
    OfferShowedDataModel& Record(const std::string& offerId);

    OfferCatalogue _catalogue;
    std::map<std::string, OfferShowedDataModel> playerOfferData;
    std::vector<std::string> _order;  // ids in the order their records were first read or made
    Subscription _cascade;
    Subscription _purchased;
};
