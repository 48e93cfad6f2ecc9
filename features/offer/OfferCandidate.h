// What the offer rules need of a catalogue offer: its id and its appearance rules.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Enums.h"

struct OfferAppearRules {
    AppearConditionType AppearType = AppearConditionType::NONE;
    std::int32_t AppearInterval = 0;  // lost levels in a row, for LEVEL_LOSE_STREAK
    std::int32_t LevelRequired = 0;
    OfferRepeatType RepeatType = OfferRepeatType::NO_REPEAT;
    std::int32_t RepeatInterval = 0;  // hours (HOURLY) or days (DAILY)
    std::int32_t MaxPurchaseCount = 0;
};

struct OfferCandidate {
    std::string id;
    std::optional<OfferAppearRules> appearConditionData;
};

// The catalogue's offers in catalogue order (the store's GetAllOffers).
using OfferCatalogue = std::function<std::vector<OfferCandidate>()>;
