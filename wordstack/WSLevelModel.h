// A word-stack level: id, theme title, optional fixed starting layout and the words to find.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Json.h"
#include "wordstack/WSLayoutDataModel.h"

class WSLevelModel final {
public:
    static constexpr std::string_view WORD_STACK_ID_PREFIX = "WS_";
    static constexpr std::string_view SECOND_SITE_ID_PREFIX = "SS_";
    // Limits on a level from content or an outside page; larger ones are refused (see
    // WSLetterBoardManager::CheckLevel), as they would size the board's allocations and the generator's
    // loops.
    static constexpr std::size_t MAX_WORDS = 100;
    static constexpr std::size_t MAX_WORD_SIZE = 40;

    WSLevelModel() = default;
    // `layoutText` is the JSON of a layout or empty; a text that is not a layout throws JsonTypeError.
    WSLevelModel(int level, std::string title, std::vector<std::string> words, std::string_view idPrefix,
                 const std::string& layoutText);

    // Prefix followed by the number with at least three digits (7 gives WS_007, 1234 gives WS_1234).
    static std::string FormatId(std::string_view prefix, int level);

    void Clone(const WSLevelModel& other) { *this = other; }
    // A layout with at least one row, which the board is built from instead of being generated.
    bool HasPrefixLayout() const { return PrefixLayout.has_value() && !PrefixLayout->Rows.empty(); }

    Json ToJson() const;
    // Throws JsonTypeError for members of the wrong type.
    void FromJson(const Json& j);

    std::string Id;
    std::string Title;
    std::optional<WSLayoutDataModel> PrefixLayout;
    std::vector<std::string> WordList;
};
