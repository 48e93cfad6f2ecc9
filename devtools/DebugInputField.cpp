// The debug panels' number fields.
#include "devtools/DebugInputField.h"

#include <charconv>

#include "devtools/DebugKeypad.h"
#include "engine/Button.h"
#include "engine/GameAudio.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Prefab.h"
#include "engine/Text.h"

// Holds the text of a number field, filters what is typed into it and draws it with a caret or a
// placeholder. Keys arrive from DebugKeypad, which also decides which field has the focus; a tap
// on the field only asks the keypad for it. Changes to the text or the focus end in Redraw, which
// derives the label and the frame colour from that state.
std::optional<int> DebugInputField::ReadInteger(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12a" stops at the letter and gives none. A lone "-" and a
    // number too large for an int, such as 2147483648, give none as well.
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

void DebugInputField::Configure(const Json& data) {
    _placeholder = PrefabRead::String(data, "placeholder", _placeholder);
    _focusColor = PrefabRead::ReadColor(data.value("focusColor", Json()), _focusColor);
    _placeholderColor = PrefabRead::ReadColor(data.value("placeholderColor", Json()), _placeholderColor);
}

void DebugInputField::Awake() {
    // The frame and label colours set in the prefab are kept as the normal look before Redraw
    // starts to overwrite them.
    _frame = GetNode().GetComponent<Image>();
    if (_frame)
        _frameColor = _frame->color;
    if (Node* label = GetNode().Find("Text"))
        _label = label->GetComponent<Text>();
    if (_label)
        _textColor = _label->color;
    if (auto* button = GetNode().GetComponent<Button>())
        _tap = button->OnClick.Subscribe([this] {
            PlaySfx(AudioID::BUTTON_CLICK);
            if (auto* keypad = GetNode().GetComponentInParent<DebugKeypad>())
                keypad->Focus(this);
        });
    Redraw();
}

DebugInputField::~DebugInputField() {
    OnGone();
}

// Takes the text as it is, without the character filter and length limit that Type applies.
void DebugInputField::SetText(std::string text) {
    _text = std::move(text);
    Redraw();
}

void DebugInputField::Type(std::string_view typed) {
    for (const char c : typed) {
        if (_text.size() >= MAX_LENGTH)
            break;
        // A minus counts only as the first character, so "1-2" typed into an empty field becomes
        // "12". It also uses up one of the 10 places, which makes -999999999 the lowest number
        // that can be typed.
        if ((c >= '0' && c <= '9') || (c == '-' && _text.empty()))
            _text += c;
    }
    Redraw();
}

void DebugInputField::Backspace() {
    if (!_text.empty())
        _text.pop_back();
    Redraw();
}

void DebugInputField::SetFocused(bool focused) {
    _focused = focused;
    Redraw();
}

void DebugInputField::Redraw() {
    if (_frame)
        _frame->color = _focused ? _focusColor : _frameColor;
    if (!_label)
        return;
    const bool placeholder = _text.empty() && !_focused;
    _label->color = placeholder ? _placeholderColor : _textColor;
    // The caret is added to the label only and never enters the text that is read as a number. A
    // focused empty field shows just the caret.
    _label->SetText(placeholder ? _placeholder : _focused ? _text + "|" : _text);
}
