// The debug screens' number keys.
#include "devtools/DebugKeypad.h"

#include <string>

#include "devtools/DebugBind.h"
#include "devtools/DebugInputField.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace {
// Sends key taps and desktop typing to one focused number field at a time. Each name here is both
// the ending of a button's node name and the argument Press receives. Focus moves the caret
// between fields and watches the current one for its destruction, so that the pointer is dropped
// with the field.
constexpr const char* KEYS[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "Minus", "Delete"};
}  // namespace

void DebugKeypad::Awake() {
    // Keys without a node are skipped, so a keypad may have fewer buttons. The lambda keeps the
    // pointer to the name, which stays valid because the names are string literals.
    for (const char* key : KEYS)
        if (GetNode().Find(std::string("DebugKey") + key))
            _subs +=
                DebugBind::OnClick(GetNode(), std::string("DebugKey") + key, [this, key] { Press(key); });
}

void DebugKeypad::Focus(DebugInputField* field) {
    if (_focused == field)
        return;
    if (_focused)
        _focused->SetFocused(false);
    _focused = field;
    // The watch on the old field ends before the new one starts; otherwise the old field's
    // destruction would clear the focus of the new one.
    _focusedGone.Reset();
    if (_focused) {
        _focused->SetFocused(true);
        _focusedGone = _focused->OnGone.Subscribe([this] {
            _focused = nullptr;
            OnFocusChanged(nullptr);
        });
    }
    OnFocusChanged(_focused);
}

void DebugKeypad::Press(const char* key) {
    if (!_focused)
        return;
    const std::string k = key;
    if (k == "Delete")
        _focused->Backspace();
    else
        _focused->Type(k == "Minus" ? "-" : k);
}

void DebugKeypad::Update(float) {
    // The focus outlives hiding, so a hidden field must not collect what is typed meanwhile.
    if (!_focused || !_focused->GetNode().ActiveInHierarchy())
        return;
    const Input& input = Scene::Get().GetInput();
    if (!input.TypedText().empty())
        _focused->Type(input.TypedText());
    if (input.KeyPressed("Backspace"))
        _focused->Backspace();
}
