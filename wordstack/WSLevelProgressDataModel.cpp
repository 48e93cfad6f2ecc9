// JSON form and checks of the saved word-stack level.
#include "wordstack/WSLevelProgressDataModel.h"

// Writes the level in progress as a JSON object and reads it back, refusing a text whose layout is
// not a board. Parse fills a fresh record inside a try block, so a thrown error becomes a reason
// and an empty result, then checks the layout's size and shape.
Json WSLevelProgressDataModel::ToJson() const {
    Json j = Json::object();
    j["Id"] = Id;
    j["Layout"] = Layout.ToJson();
    j["WordList"] = WordList;
    j["SolvedWords"] = SolvedWords;
    j["HintedWords"] = ToJsonArray(HintedWords);
    j["BonusWords"] = BonusWords;
    return j;
}

void WSLevelProgressDataModel::FromJson(const Json& j, JsonRead::Problems* problems) {
    JsonRead::Value(j, "Id", Id, problems);
    JsonRead::Value(j, "Layout", Layout, problems);
    JsonRead::Value(j, "WordList", WordList, problems);
    JsonRead::Value(j, "SolvedWords", SolvedWords, problems);
    JsonRead::Value(j, "HintedWords", HintedWords, problems);
    JsonRead::Value(j, "BonusWords", BonusWords, problems);
}

std::string WSLevelProgressDataModel::ToJsonText() const {
    // Invalid UTF-8 in a text is replaced instead of throwing, so saving does not fail on it.
    return ToJson().dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<WSLevelProgressDataModel> WSLevelProgressDataModel::Parse(const std::string& text,
                                                                        std::string* error,
                                                                        JsonRead::Problems* problems) {
    auto fail = [&](std::string why) -> std::optional<WSLevelProgressDataModel> {
        if (error)
            *error = std::move(why);
        return std::nullopt;
    };
    WSLevelProgressDataModel record;
    try {
        record.FromJson(JsonRead::ParseObject(text), problems);
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    // With `problems` given, a layout of the wrong type does not throw but stays without rows, and
    // is refused here.
    const int width = record.Layout.Width();
    const int height = record.Layout.Height();
    if (width < 1 || height < 1)
        return fail("layout has no board");
    if (width > MAX_LAYOUT_SIDE || height > MAX_LAYOUT_SIDE)
        return fail("layout is too large");
    // Width() is one number for the whole layout, so each row is compared with it: at width 5, a
    // row of 4 letters fails.
    for (const auto& row : record.Layout.Rows)
        if (static_cast<int>(row.Letters.size()) != width)
            return fail("layout rows differ in length");
    return record;
}
