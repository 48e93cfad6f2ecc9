// Saved form of a word-search level in progress ("ngp"): its tiles, its words and what was found.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Enums.h"
#include "foundation/Json.h"

struct BoardTileDataModel {
    char16_t character = 0;
    std::int32_t posX = 0;
    std::int32_t posY = 0;
    bool isFakeTile = false;
    TileDisplayType displayType = TileDisplayType::NORMAL;

    Json ToJson() const;
    void FromJson(const Json& j, JsonRead::Problems* problems = nullptr);
};

struct WordDataModel {
    WordType wordType = WordType::NORMAL;
    std::string word;
    bool hinted = false;
    std::int32_t startPosX = 0;
    std::int32_t startPosY = 0;
    WordDirection direction = WordDirection::TOP;
    bool isSolved = false;
    WordDirection solvedDirection = WordDirection::TOP;
    std::int32_t solvedstartPosX = 0;
    std::int32_t solvedstartPosY = 0;

    Json ToJson() const;
    void FromJson(const Json& j, JsonRead::Problems* problems = nullptr);
};

struct GamePlayDataModel {
    GameMode gameMode = GameMode::NORMAL;
    std::int32_t boardSize = 0;
    std::vector<WordDataModel> words;
    std::vector<BoardTileDataModel> boardTileData;  // column by column: (x, y) is element x * side + y
    std::vector<std::string> foundWords;
    std::int32_t butterflyFound = 0;
    bool butterflyBoxOpened = false;
    std::string theme;  // last: a save written before themes has none and reads as a level without one

    Json ToJson() const;
    // A member of the wrong type throws JsonTypeError, or with `problems` keeps its default and is listed.
    void FromJson(const Json& j, JsonRead::Problems* problems = nullptr);
};
