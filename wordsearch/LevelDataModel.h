// One row of the word-search level table ("GameData/Levels") and the table's root object.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Json.h"

struct LevelDataModel {
    std::int32_t Level = 0;
    std::int32_t Point = 0;  // letter budget of all words together
    std::int32_t MinLetters = 3;
    std::int32_t MaxLetters = 3;
    std::int32_t BoardSize = 0;
    std::string GameMode = "NORMAL";  // a level mode by name

    Json ToJson() const;
    void FromJson(const Json& j);
};

struct LevelDataModelWrapper {
    std::vector<LevelDataModel> items;

    Json ToJson() const;
    void FromJson(const Json& j);
};
