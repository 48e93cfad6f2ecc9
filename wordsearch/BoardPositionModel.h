// A tile's board position and letter: the column from the left and the row from the top.
#pragma once

#include <cstdint>

struct BoardPositionModel {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const BoardPositionModel&, const BoardPositionModel&) = default;
};

struct CharacterModel {
    char16_t character = u'a';  // lower-case a to z
};
