// A word that can be spelled on the word-stack board: its cells from first to last letter and its
// orientation.
#pragma once

#include <string>
#include <vector>

#include "foundation/Enums.h"
#include "wordstack/WSCell.h"

struct WSSearchWordInfoModel {
    WSSearchWordInfoModel(std::string word, std::vector<WSCell> positions, WSLayDirection direction)
        : Word(std::move(word)), Positions(std::move(positions)), Direction(direction) {}

    std::string Word;
    std::vector<WSCell> Positions;
    WSLayDirection Direction;
};
