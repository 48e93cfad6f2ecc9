// Picks the offer for the no-energy and lose-streak moments and remembers when each offer was shown.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "features/offer/OfferCandidate.h"
#include "features/offer/OfferShowedDataModel.h"
#include "foundation/Event.h"

class OfferManager final {
public:
    // Reads "offer"; `catalogue` lists the offers of the store. Joins the account's save cascade.
    explicit OfferManager(OfferCatalogue catalogue);
    ~OfferManager();
    OfferManager(const OfferManager&) = delete;
    OfferManager& operator=(const OfferManager&) = delete;

    static OfferManager* Instance;

    // The energy offer to show now (highest LevelRequired first), marked as shown; or none.
    std::optional<OfferCandidate> GetEnergyOffer(std::int32_t playerLevel);
    // The first lose-streak offer in catalogue order that may be shown now, marked as shown; or none.
    std::optional<OfferCandidate> GetLevelLoseOffer(std::int32_t playerLevel, std::int32_t loseStreak);
    bool ValidateOffer(const OfferCandidate& item, std::int32_t playerLevel,
                       std::int32_t conditionCount) const;
    void UpdateShowedOffer(const OfferCandidate& item);
    void Save();

    // Waiting time after a showing, in 64-bit milliseconds.
    static std::int64_t WaitingTimeMs(const OfferAppearRules& rules);

    const std::map<std::string, OfferShowedDataModel>& PlayerOfferData() const { return playerOfferData; }

private:
    OfferCatalogue _catalogue;
    std::map<std::string, OfferShowedDataModel> playerOfferData;
    Subscription _cascade;
};
