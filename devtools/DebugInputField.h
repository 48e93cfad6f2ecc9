// A number field of the debug panels: a tap gives it the menu's keypad (and, on desktop, the keyboard);
// its text is read as a decimal integer.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"
#include "foundation/Event.h"
#include "foundation/Json.h"

class Image;
class Text;

class DebugInputField final : public Component {
public:
    static constexpr std::size_t MAX_LENGTH = 10;

    void Configure(const Json& data);
    void Awake() override;
    ~DebugInputField() override;

    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    // Digits, and a minus sign in front; anything else is ignored.
    void Type(std::string_view typed);
    void Backspace();
    void SetFocused(bool focused);
    bool IsFocused() const { return _focused; }

    // Raised as the field is destroyed (the keypad that holds it lets go).
    Event<> OnGone;

    // The text as a decimal integer: none for an empty text or one that is not a whole number.
    std::optional<int> Value() const { return ReadInteger(_text); }
    static std::optional<int> ReadInteger(std::string_view text);

private:
    void Redraw();

    std::string _text;
    std::string _placeholder = "type a number";
    bool _focused = false;
    Text* _label = nullptr;  // components of this field's nodes
    Image* _frame = nullptr;
    Color _frameColor = Colors::WHITE;
    Color _focusColor{0.33f, 0.42f, 0.91f, 1};
    Color _textColor = Colors::BLACK;
    Color _placeholderColor{0.42f, 0.41f, 0.5f, 1};
    Subscription _tap;
};
