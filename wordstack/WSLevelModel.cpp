// Level record construction and its JSON form.
#include "wordstack/WSLevelModel.h"

#include <fmt/format.h>

#include <cstdint>

// Builds a level record from its parts and converts it to and from JSON. The constructor parses
// the layout only when its text is not empty. ToJson stores an absent layout as null, which
// FromJson takes back as no layout.
WSLevelModel::WSLevelModel(int level, std::string title, std::vector<std::string> words,
                           std::string_view idPrefix, const std::string& layoutText)
    : Id(FormatId(idPrefix, level)), Title(std::move(title)), WordList(std::move(words)) {
    if (!layoutText.empty())
        PrefixLayout = WSLayoutDataModel::FromJsonText(layoutText);
}

std::string WSLevelModel::FormatId(std::string_view prefix, int level) {
    // The minus is written by hand so the padding stays at three digits: -5 with WS_ gives
    // WS_-005, where {:03d} on -5 would give only -05.
    if (level < 0)
        return fmt::format("{}-{:03d}", prefix, -std::int64_t{level});  // 64-bit: -INT_MIN does not fit
    return fmt::format("{}{:03d}", prefix, level);
}

Json WSLevelModel::ToJson() const {
    Json j = Json::object();
    j["Id"] = Id;
    j["Title"] = Title;
    j["PrefixLayout"] = PrefixLayout ? PrefixLayout->ToJson() : Json(nullptr);
    j["WordList"] = WordList;
    return j;
}

void WSLevelModel::FromJson(const Json& j) {
    JsonRead::Value(j, "Id", Id);
    JsonRead::Value(j, "Title", Title);
    // Reset first, so a reused record does not keep its old layout when the JSON has none.
    PrefixLayout.reset();
    if (auto it = j.find("PrefixLayout"); it != j.end() && !it->is_null()) {
        WSLayoutDataModel layout;
        JsonRead::Value(j, "PrefixLayout", layout);
        PrefixLayout = std::move(layout);
    }
    JsonRead::Value(j, "WordList", WordList);
}
