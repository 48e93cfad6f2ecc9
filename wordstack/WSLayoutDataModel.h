// A word-stack board layout: rows bottom first, each a string per column (empty = no tile).
#pragma once

#include <string>
#include <vector>

#include "foundation/Json.h"

struct WSLayoutRowDataModel {
    std::vector<std::string> Letters;

    Json ToJson() const;
    void FromJson(const Json& j, JsonRead::Problems* problems = nullptr);
};

struct WSLayoutDataModel {
    std::vector<WSLayoutRowDataModel> Rows;

    // Width is the length of row 0; both are 0 for a layout without rows.
    int Width() const { return Rows.empty() ? 0 : static_cast<int>(Rows.front().Letters.size()); }
    int Height() const { return static_cast<int>(Rows.size()); }

    Json ToJson() const;
    void FromJson(const Json& j, JsonRead::Problems* problems = nullptr);
    std::string ToJsonText() const { return ToJson().dump(); }
    // Throws JsonTypeError when the text is not a layout object.
    static WSLayoutDataModel FromJsonText(const std::string& text);
};
