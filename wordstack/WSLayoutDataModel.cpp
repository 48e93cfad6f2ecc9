// JSON form of the board layout records.
#include "wordstack/WSLayoutDataModel.h"

// Nests each row's object in the layout's "Rows" array, and reads it back the same way.
Json WSLayoutRowDataModel::ToJson() const {
    Json j = Json::object();
    j["Letters"] = Letters;
    return j;
}

void WSLayoutRowDataModel::FromJson(const Json& j, JsonRead::Problems* problems) {
    JsonRead::Value(j, "Letters", Letters, problems);
}

Json WSLayoutDataModel::ToJson() const {
    Json j = Json::object();
    j["Rows"] = ToJsonArray(Rows);
    return j;
}

void WSLayoutDataModel::FromJson(const Json& j, JsonRead::Problems* problems) {
    JsonRead::Value(j, "Rows", Rows, problems);
}

// Passes no problem list on to FromJson, so the caller receives only the layout or an exception.
WSLayoutDataModel WSLayoutDataModel::FromJsonText(const std::string& text) {
    WSLayoutDataModel layout;
    layout.FromJson(JsonRead::ParseObject(text));
    return layout;
}
