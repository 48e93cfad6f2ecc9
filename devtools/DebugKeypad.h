// The number keys of a debug screen: the field last tapped under the keypad's node takes the taps of the
// buttons named DebugKey0 to DebugKey9, DebugKeyMinus and DebugKeyDelete, and, on a desktop, typed text and
// Backspace while it is shown.
#pragma once

#include "engine/Component.h"
#include "foundation/Event.h"

class DebugInputField;

class DebugKeypad final : public Component {
public:
    void Awake() override;
    void Update(float dt) override;

    // The field that takes the keys (null: none); the old one loses its caret.
    void Focus(DebugInputField* field);
    DebugInputField* Focused() const { return _focused; }
    // One key: "0" to "9", "Minus" or "Delete".
    void Press(const char* key);

    // Raised when another field (or none) takes the keys.
    Event<DebugInputField*> OnFocusChanged;

private:
    DebugInputField* _focused = nullptr;  // a field under this node, let go when it is destroyed
    Subscription _focusedGone;
    SubscriptionBag _subs;
};
