// The record of offers already shown, stored under "offer".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Json.h"

// Counts how often an offer was shown and bought, with the time of its last showing, and converts
// this to and from JSON. OfferManager gathers its records into the collection to save them and
// reads them back the same way. The key strings are the stored format, so both directions must use
// the same ones.
struct OfferShowedDataModel {
    std::string OfferId;
    std::int32_t showedCount = 0;
    std::int64_t lastShowedTime = 0;  // UTC ms
    std::int32_t purchasedCount = 0;

    Json ToJson() const {
        return Json{{"OfferId", OfferId},
                    {"showedCount", showedCount},
                    {"lastShowedTime", lastShowedTime},
                    {"purchasedCount", purchasedCount}};
    }
    void FromJson(const Json& j, JsonRead::Problems* problems = nullptr) {
        JsonRead::Value(j, "OfferId", OfferId, problems);
        JsonRead::Value(j, "showedCount", showedCount, problems);
        JsonRead::Value(j, "lastShowedTime", lastShowedTime, problems);
        JsonRead::Value(j, "purchasedCount", purchasedCount, problems);
    }
};

struct OfferShowedCollectionDataModel {
    // A list rather than a map keyed by id, so the order of the records survives saving and
    // loading.
    std::vector<OfferShowedDataModel> items;

    Json ToJson() const { return Json{{"items", ToJsonArray(items)}}; }
    void FromJson(const Json& j, JsonRead::Problems* problems = nullptr) {
        JsonRead::Value(j, "items", items, problems);
    }
};
