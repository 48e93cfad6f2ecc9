// The word-stack level in progress, stored as JSON under "wsgp".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/Json.h"
#include "wordstack/WSHintDataModel.h"
#include "wordstack/WSLayoutDataModel.h"

struct WSLevelProgressDataModel {
    // Largest board a record may describe; anything bigger is not one of ours.
    static constexpr int MAX_LAYOUT_SIDE = 64;

    std::string Id;
    WSLayoutDataModel Layout;
    std::vector<std::string> WordList;
    std::vector<std::string> SolvedWords;
    std::vector<WSHintDataModel> HintedWords;
    std::vector<std::string> BonusWords;

    Json ToJson() const;
    void FromJson(const Json& j, JsonRead::Problems* problems = nullptr);
    std::string ToJsonText() const;
    // The record of a text; nothing, with the reason in `error`, when it is not a JSON object or its layout
    // is not a board (no rows, rows of different lengths, a side above MAX_LAYOUT_SIDE). With `problems`,
    // members of the wrong type keep their defaults and are listed there; without, they make it unreadable.
    static std::optional<WSLevelProgressDataModel> Parse(const std::string& text,
                                                         std::string* error = nullptr,
                                                         JsonRead::Problems* problems = nullptr);
};
