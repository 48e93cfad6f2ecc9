// The tutorial records of the content (trigger and steps) and their reading from Tutorials.json.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/Enums.h"
#include "foundation/Json.h"

struct TutorialVector3 {
    float x = 0, y = 0, z = 0;
    bool IsZero() const { return x == 0 && y == 0 && z == 0; }
};

struct TutorialToastMessageData {
    std::string localizationKey;
    TutorialVector3 localPosition;
    std::string relativeObject;
};

struct TutorialHighlightData {
    std::string objectName;
    bool clickable = false;
};

struct TutorialArrowData {
    std::string targetObject;
    TutorialVector3 offset;
    TutorialVector3 rotation;
};

struct TutorialSendMessageData {
    std::string objectName;
    std::string functionName;
    TutorialMessageType triggerType = TutorialMessageType::TUTORIAL_STEP_START;
};

struct TutorialActionData {
    TutorialActionType type = TutorialActionType::SHOW_TOAST;
    std::optional<TutorialToastMessageData> toastMessageData;
    std::vector<TutorialHighlightData> highlightData;
    TutorialDimDisplay dimDisplay = TutorialDimDisplay::ACTIVE_CLICKABLE;
    std::vector<TutorialArrowData> arrows;
    std::vector<TutorialSendMessageData> SendMessageData;
};

struct TutorialTriggerData {
    TutorialTriggerType type = TutorialTriggerType::ENTER_HOME;
    std::int32_t level = -1;
    TutorialTriggerCondition condition = TutorialTriggerCondition::EQUAL;

    // Whether the trigger's level test passes for a player at these word-search and word-stack levels.
    bool Matches(std::int32_t wordSearchLevel, std::int32_t wordStackLevel) const;
};

struct TutorialData {
    std::string id;
    std::vector<TutorialActionData> actions;
    TutorialTriggerData triggerData;

    const std::string& Id() const { return id; }
    const std::vector<TutorialActionData>& Actions() const { return actions; }
    const TutorialTriggerData& TriggerData() const { return triggerData; }
};

namespace TutorialContent {
// The tutorials of a document {"tutorials": [...]} in their order. A record that cannot be read (no id, a
// repeated id, a member of the wrong type, an unknown enumeration name) is logged and left out; the others
// stay.
std::vector<TutorialData> Parse(const std::string& text, const std::string& sourceName);
}  // namespace TutorialContent
