// JSON form of the saved word-search level, members in their stored order.
#include "wordsearch/GamePlayDataModel.h"

// Converts a saved level to JSON and back, with the level nesting its words and tiles as arrays.
// Each ToJson writes the same keys its FromJson reads, so a key must change in both places, and a
// renamed key no longer matches older saves. The optional problem list is handed down to every
// read.
Json BoardTileDataModel::ToJson() const {
    Json j;
    j["character"] = static_cast<std::int32_t>(character);
    j["posX"] = posX;
    j["posY"] = posY;
    j["isFakeTile"] = isFakeTile;
    // Enums are stored as numbers, so renumbering their values would change the meaning of
    // existing saves.
    j["displayType"] = ToInt(displayType);
    return j;
}

void BoardTileDataModel::FromJson(const Json& j, JsonRead::Problems* problems) {
    // Read into a wider integer so that the range can be checked before narrowing: 65601 would
    // otherwise wrap to 65, the letter A. It starts from the current character, which also stays
    // when the code is out of range.
    std::int32_t code = character;
    JsonRead::Value(j, "character", code, problems);
    if (code < 0 || code > 0xFFFF)
        JsonRead::Report(problems, "member 'character' is not a UTF-16 code unit");
    else
        character = static_cast<char16_t>(code);
    JsonRead::Value(j, "posX", posX, problems);
    JsonRead::Value(j, "posY", posY, problems);
    JsonRead::Value(j, "isFakeTile", isFakeTile, problems);
    JsonRead::Value(j, "displayType", displayType, problems);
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
    // The lower-case s after "solved" is part of the stored key and has to match the reader.
    j["solvedstartPosX"] = solvedstartPosX;
    j["solvedstartPosY"] = solvedstartPosY;
    return j;
}

void WordDataModel::FromJson(const Json& j, JsonRead::Problems* problems) {
    JsonRead::Value(j, "wordType", wordType, problems);
    JsonRead::Value(j, "word", word, problems);
    JsonRead::Value(j, "hinted", hinted, problems);
    JsonRead::Value(j, "startPosX", startPosX, problems);
    JsonRead::Value(j, "startPosY", startPosY, problems);
    JsonRead::Value(j, "direction", direction, problems);
    JsonRead::Value(j, "isSolved", isSolved, problems);
    JsonRead::Value(j, "solvedDirection", solvedDirection, problems);
    JsonRead::Value(j, "solvedstartPosX", solvedstartPosX, problems);
    JsonRead::Value(j, "solvedstartPosY", solvedstartPosY, problems);
}

Json GamePlayDataModel::ToJson() const {
    Json j;
    j["gameMode"] = ToInt(gameMode);
    j["boardSize"] = boardSize;
    j["words"] = ToJsonArray(words);
    // Tiles are written in vector order, and that order carries meaning: on a board of side 8, (2,
    // 3) is element 19.
    j["boardTileData"] = ToJsonArray(boardTileData);
    j["foundWords"] = foundWords;
    j["butterflyFound"] = butterflyFound;
    j["butterflyBoxOpened"] = butterflyBoxOpened;
    j["theme"] = theme;
    return j;
}

void GamePlayDataModel::FromJson(const Json& j, JsonRead::Problems* problems) {
    JsonRead::Value(j, "gameMode", gameMode, problems);
    JsonRead::Value(j, "boardSize", boardSize, problems);
    JsonRead::Value(j, "words", words, problems);
    JsonRead::Value(j, "boardTileData", boardTileData, problems);
    JsonRead::Value(j, "foundWords", foundWords, problems);
    JsonRead::Value(j, "butterflyFound", butterflyFound, problems);
    JsonRead::Value(j, "butterflyBoxOpened", butterflyBoxOpened, problems);
    // An older save has no such key, and the theme then stays empty, so a missing theme has to
    // remain acceptable.
    JsonRead::Value(j, "theme", theme, problems);
}
