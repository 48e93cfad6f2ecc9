// JSON form of the word-search themes.
#include "wordsearch/WordThemeDataModel.h"

// Writes and reads themes under the same keys, so a key renamed in one direction must be renamed
// in the other and in the data.
Json WordThemeDataModel::ToJson() const {
    Json j;
    j["name"] = name;
    j["words"] = words;
    return j;
}

void WordThemeDataModel::FromJson(const Json& j) {
    JsonRead::Value(j, "name", name);
    JsonRead::Value(j, "words", words);
}

Json WordThemeListDataModel::ToJson() const {
    Json j;
    j["items"] = ToJsonArray(items);
    return j;
}

void WordThemeListDataModel::FromJson(const Json& j) {
    JsonRead::Value(j, "items", items);
}
