// JSON form of the saved word-search level, members in their stored order.
#include "wordsearch/GamePlayDataModel.h"

Json BoardTileDataModel::ToJson() const {
    Json j;
    j["character"] = static_cast<std::int32_t>(character);
    j["posX"] = posX;
    j["posY"] = posY;
    j["isFakeTile"] = isFakeTile;
    j["displayType"] = ToInt(displayType);
    return j;
}

void BoardTileDataModel::FromJson(const Json& j) {
    std::int32_t code = character;
    JsonRead::Value(j, "character", code);
    if (code < 0 || code > 0xFFFF)
        throw JsonTypeError("member 'character' is not a UTF-16 code unit");
    character = static_cast<char16_t>(code);
    JsonRead::Value(j, "posX", posX);
    JsonRead::Value(j, "posY", posY);
    JsonRead::Value(j, "isFakeTile", isFakeTile);
    JsonRead::Value(j, "displayType", displayType);
}

Json WordDataModel::ToJson() const {
    Json j;
    j["wordType"] = ToInt(wordType);
    j["word"] = word;
    j["hinted"] = hinted;
    j["startPosX"] = startPosX;
    j["startPosY"] = startPosY;
    j["direction"] = ToInt(direction);
    j["isSolved"] = isSolved;
    j["solvedDirection"] = ToInt(solvedDirection);
    j["solvedstartPosX"] = solvedstartPosX;
    j["solvedstartPosY"] = solvedstartPosY;
    return j;
}

void WordDataModel::FromJson(const Json& j) {
    JsonRead::Value(j, "wordType", wordType);
    JsonRead::Value(j, "word", word);
    JsonRead::Value(j, "hinted", hinted);
    JsonRead::Value(j, "startPosX", startPosX);
    JsonRead::Value(j, "startPosY", startPosY);
    JsonRead::Value(j, "direction", direction);
    JsonRead::Value(j, "isSolved", isSolved);
    JsonRead::Value(j, "solvedDirection", solvedDirection);
    JsonRead::Value(j, "solvedstartPosX", solvedstartPosX);
    JsonRead::Value(j, "solvedstartPosY", solvedstartPosY);
}

Json GamePlayDataModel::ToJson() const {
    Json j;
    j["gameMode"] = ToInt(gameMode);
    j["boardSize"] = boardSize;
    j["words"] = ToJsonArray(words);
    j["boardTileData"] = ToJsonArray(boardTileData);
    j["foundWords"] = foundWords;
    j["butterflyFound"] = butterflyFound;
    j["butterflyBoxOpened"] = butterflyBoxOpened;
    return j;
}

void GamePlayDataModel::FromJson(const Json& j) {
    JsonRead::Value(j, "gameMode", gameMode);
    JsonRead::Value(j, "boardSize", boardSize);
    JsonRead::Value(j, "words", words);
    JsonRead::Value(j, "boardTileData", boardTileData);
    JsonRead::Value(j, "foundWords", foundWords);
    JsonRead::Value(j, "butterflyFound", butterflyFound);
    JsonRead::Value(j, "butterflyBoxOpened", butterflyBoxOpened);
}
