// One used hint or clear boost of a word-stack level, kept with the level in progress.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/Enums.h"
#include "foundation/Json.h"

struct WSHintDataModel {
    std::string Word;
    // Cell of the word's first letter at the moment of a hint; 0, 0 for a clear.
    std::int32_t PosX = 0;
    std::int32_t PosY = 0;
    // BOOST_HINT or BOOST_CLEAR; an entry read without one is neither and marks nothing.
    CommodityType BoostType = CommodityType::ENERGY;

    Json ToJson() const {
        Json j = Json::object();
        j["Word"] = Word;
        j["PosX"] = PosX;
        j["PosY"] = PosY;
        j["BoostType"] = ToInt(BoostType);
        return j;
    }
    void FromJson(const Json& j, JsonRead::Problems* problems = nullptr) {
        JsonRead::Value(j, "Word", Word, problems);
        JsonRead::Value(j, "PosX", PosX, problems);
        JsonRead::Value(j, "PosY", PosY, problems);
        JsonRead::Value(j, "BoostType", BoostType, problems);
    }
};
