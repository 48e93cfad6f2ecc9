// A button row of the debug menu: shows its entry's name and hands itself to the menu's callback on a tap.
#pragma once

#include <functional>

#include "engine/Component.h"
#include "foundation/Event.h"
#include "devtools/DebugMenuEntry.h"

class Button;
class Text;

class DebugRowScript final : public Component {
public:
    using Callback = std::function<void(DebugRowScript&)>;

    void Awake() override;
    void Init(DebugMenuEntry entry, Callback callback);
    const DebugMenuEntry& EntryData() const { return entryData; }

private:
    DebugMenuEntry entryData;
    Button* btnClick = nullptr;  // components of this row's nodes
    Text* textLabel = nullptr;
    Callback callback;
    Subscription _click;
};
