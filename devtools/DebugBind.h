// Finding the parts of a debug panel by name: a missing part is logged with the panel's name.
#pragma once

#include <functional>
#include <string_view>

#include "engine/Button.h"
#include "engine/GameAudio.h"
#include "engine/Node.h"
#include "foundation/Event.h"
#include "platform/Log.h"

namespace DebugBind {
template <class T>
T* Part(Node& panel, std::string_view name) {
    Node* node = panel.Find(name);
    T* part = node ? node->GetComponent<T>() : nullptr;
    if (!part)
        Log::Errorf("Debug panel {} has no {} with the needed component", panel.Name(), name);
    return part;
}

// A tap of the named button plays the click and runs `action`; an empty subscription when it is missing.
inline Subscription OnClick(Node& panel, std::string_view name, std::function<void()> action) {
    auto* button = Part<Button>(panel, name);
    if (!button)
        return {};
    return button->OnClick.Subscribe([action = std::move(action)] {
        PlaySfx(AudioID::BUTTON_CLICK);
        action();
    });
}
}  // namespace DebugBind
