// A chapter of word-stack levels as shipped in a chapter file: its number and its levels in order.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/Json.h"
#include "wordstack/WSLevelModel.h"

struct WSChapterDataModel {
    std::int32_t Chapter = 0;
    std::vector<WSLevelModel> LevelModels;

    Json ToJson() const;
    void FromJson(const Json& j);
};
