// Reading of the tutorial records: enumerations by name or by stored integer, vectors as [x, y, z].
#include "tutorial/TutorialData.h"

#include <set>
#include <stdexcept>

#include "platform/Log.h"

namespace {

// Turns tutorial JSON into TutorialData records and tests a trigger's level. Parse walks the list
// and hands each entry to ReadTutorial, which calls ReadAction for the steps; both rely on the
// member helpers, which give a default for an absent member and throw for a malformed one. Those
// exceptions are caught per record in Parse, so one bad step drops its whole tutorial but not its
// neighbours.
template <class E>
E EnumMember(const Json& j, const char* name, E fallback) {
    if (!j.contains(name))
        return fallback;
    const Json& v = j.at(name);
    if (v.is_number_integer()) {
        const int n = v.get<int>();
        // The cast accepts numbers that have no enumerator, so the value is checked through its
        // name before it is returned.
        if (EnumName(static_cast<E>(n)) == "UNKNOWN")
            throw std::runtime_error(fmt::format("{} {} is not a known value", name, n));
        return static_cast<E>(n);
    }
    if (v.is_string()) {
        const auto text = v.get<std::string>();
        // Names are found by trying the values 0 to 31 in turn; an enumerator numbered 32 or
        // higher can be given by integer but not by name.
        for (int i = 0; i < 32; ++i)
            if (EnumName(static_cast<E>(i)) == text)
                return static_cast<E>(i);
        throw std::runtime_error(fmt::format("{} \"{}\" is not a known value", name, text));
    }
    // An explicit null ends here too: only an absent member takes the fallback.
    throw std::runtime_error(fmt::format("{} is neither a name nor a number", name));
}

// Absent and null both read as empty text, so a caller that needs a value must test for empty, as
// ReadTutorial does for the id.
std::string TextMember(const Json& j, const char* name) {
    if (!j.contains(name) || j.at(name).is_null())
        return {};
    if (!j.at(name).is_string())
        throw std::runtime_error(fmt::format("{} is not a text", name));
    return j.at(name).get<std::string>();
}

// An absent member gives the zero vector, which the arrow's Init treats as no offset or no
// rotation. Null is rejected, unlike in TextMember and ArrayMember.
TutorialVector3 VectorMember(const Json& j, const char* name) {
    TutorialVector3 v;
    if (!j.contains(name))
        return v;
    const Json& a = j.at(name);
    if (!a.is_array() || a.size() < 2 || a.size() > 3)
        throw std::runtime_error(fmt::format("{} is not [x, y] or [x, y, z]", name));
    v.x = a.at(0).get<float>();
    v.y = a.at(1).get<float>();
    // With two elements z keeps its default: [10, 20] becomes (10, 20, 0).
    if (a.size() == 3)
        v.z = a.at(2).get<float>();
    return v;
}

// Applies `read` to each element in list order; if it throws for one, the whole list is abandoned
// and the exception goes on to the caller.
template <class T, class F>
std::vector<T> ArrayMember(const Json& j, const char* name, F&& read) {
    std::vector<T> out;
    if (!j.contains(name) || j.at(name).is_null())
        return out;
    if (!j.at(name).is_array())
        throw std::runtime_error(fmt::format("{} is not a list", name));
    for (const Json& e : j.at(name))
        out.push_back(read(e));
    return out;
}

TutorialActionData ReadAction(const Json& j) {
    TutorialActionData a;
    a.type = EnumMember(j, "type", TutorialActionType::SHOW_TOAST);
    // The optional stays empty when the toast is absent or null, which keeps "no toast" distinct
    // from a toast with empty texts.
    if (j.contains("toastMessageData") && !j.at("toastMessageData").is_null()) {
        const Json& t = j.at("toastMessageData");
        a.toastMessageData =
            TutorialToastMessageData{TextMember(t, "localizationKey"), VectorMember(t, "localPosition"),
                                     TextMember(t, "relativeObject")};
    }
    a.highlightData = ArrayMember<TutorialHighlightData>(j, "highlightData", [](const Json& h) {
        return TutorialHighlightData{TextMember(h, "objectName"), h.value("clickable", false)};
    });
    a.dimDisplay = EnumMember(j, "dimDisplay", TutorialDimDisplay::ACTIVE_CLICKABLE);
    a.arrows = ArrayMember<TutorialArrowData>(j, "arrows", [](const Json& r) {
        return TutorialArrowData{TextMember(r, "targetObject"), VectorMember(r, "offset"),
                                 VectorMember(r, "rotation")};
    });
    a.SendMessageData = ArrayMember<TutorialSendMessageData>(j, "SendMessageData", [](const Json& m) {
        return TutorialSendMessageData{
            TextMember(m, "objectName"), TextMember(m, "functionName"),
            EnumMember(m, "triggerType", TutorialMessageType::TUTORIAL_STEP_START)};
    });
    return a;
}

TutorialData ReadTutorial(const Json& j) {
    TutorialData t;
    t.id = TextMember(j, "id");
    if (t.id.empty())
        throw std::runtime_error("no id");
    // The trigger is required as a member, but its own fields may be absent: an empty object gives
    // ENTER_HOME with level -1, which passes at any level.
    if (j.contains("triggerData")) {
        const Json& tr = j.at("triggerData");
        t.triggerData.type = EnumMember(tr, "type", TutorialTriggerType::ENTER_HOME);
        t.triggerData.level = tr.value("level", -1);
        t.triggerData.condition = EnumMember(tr, "condition", TutorialTriggerCondition::EQUAL);
    } else {
        throw std::runtime_error("no triggerData");
    }
    t.actions = ArrayMember<TutorialActionData>(j, "actions", ReadAction);
    return t;
}

// The player's level is on the left: GREATER with level 5 holds for a player at 6, not at 5.
bool Holds(TutorialTriggerCondition condition, std::int32_t player, std::int32_t level) {
    switch (condition) {
        case TutorialTriggerCondition::EQUAL:
            return player == level;
        case TutorialTriggerCondition::LOWER:
            return player < level;
        case TutorialTriggerCondition::GREATER:
            return player > level;
    }
    return false;
}

}  // namespace

// Level -1 switches the test off whatever the condition. Otherwise one of the two levels passing
// is enough: GREATER 5 with levels 3 and 7 matches through the 7. The trigger type is not looked
// at here, so the caller has to compare it.
bool TutorialTriggerData::Matches(std::int32_t wordSearchLevel, std::int32_t wordStackLevel) const {
    return level == -1 || Holds(condition, wordSearchLevel, level) || Holds(condition, wordStackLevel, level);
}

std::vector<TutorialData> TutorialContent::Parse(const std::string& text, const std::string& sourceName) {
    std::vector<TutorialData> out;
    Json doc;
    try {
        doc = Json::parse(text);
    } catch (const std::exception& e) {
        Log::Errorf("Tutorials {}: not JSON ({}); no tutorial will play", sourceName, e.what());
        return out;
    }
    if (!doc.is_object() || !doc.contains("tutorials") || !doc.at("tutorials").is_array()) {
        Log::Errorf("Tutorials {}: no \"tutorials\" list; no tutorial will play", sourceName);
        return out;
    }
    std::set<std::string> ids;
    int index = 0;
    for (const Json& j : doc.at("tutorials")) {
        try {
            TutorialData t = ReadTutorial(j);
            // The id is claimed only after the record has been read in full, so a broken record
            // does not block a later one with the same id; among readable duplicates the first
            // wins.
            if (!ids.insert(t.id).second)
                throw std::runtime_error("the id " + t.id + " is used twice");
            out.push_back(std::move(t));
        } catch (const std::exception& e) {
            Log::Errorf("Tutorials {}: record {} left out: {}", sourceName, index, e.what());
        }
        // Counted outside the try so that rejected records advance it too; the logged number is
        // the zero-based place in the source list.
        ++index;
    }
    return out;
}
