// JSON form of the level table.
#include "wordsearch/LevelDataModel.h"

// Converts level rows and their root object to and from JSON; both directions spell the keys
// separately, so a renamed key must change in both.
Json LevelDataModel::ToJson() const {
    Json j;
    j["Level"] = Level;
    j["Point"] = Point;
    j["MinLetters"] = MinLetters;
    j["MaxLetters"] = MaxLetters;
    j["BoardSize"] = BoardSize;
    j["GameMode"] = GameMode;
    return j;
}

void LevelDataModel::FromJson(const Json& j) {
    JsonRead::Value(j, "Level", Level);
    JsonRead::Value(j, "Point", Point);
    JsonRead::Value(j, "MinLetters", MinLetters);
    JsonRead::Value(j, "MaxLetters", MaxLetters);
    JsonRead::Value(j, "BoardSize", BoardSize);
    JsonRead::Value(j, "GameMode", GameMode);
}

Json LevelDataModelWrapper::ToJson() const {
    Json j;
    j["items"] = ToJsonArray(items);
    return j;
}

void LevelDataModelWrapper::FromJson(const Json& j) {
    // PuzzleGeneratorManager finds rows by position, not by Level, so array order matters.
    JsonRead::Value(j, "items", items);
}
