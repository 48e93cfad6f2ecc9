// The word-search themes ("GameData/Themes"): a name and its words, one theme per level in file order.
#pragma once

#include <string>
#include <vector>

#include "foundation/Json.h"

struct WordThemeDataModel {
    std::string name;
    std::vector<std::string> words;

    Json ToJson() const;
    void FromJson(const Json& j);
};

struct WordThemeListDataModel {
    std::vector<WordThemeDataModel> items;

    Json ToJson() const;
    void FromJson(const Json& j);
};
