// Debug panel: keeps a server-time offset in minutes (which no clock of the game reads) and shows the
// device's local and UTC times.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "foundation/Event.h"

class DebugInputField;
class Text;

class DebugChangeServerTimeScript final : public Component {
public:
    void Awake() override;
    void OnEnable() override;
    void Update(float dt) override;

    void OnClickChange();
    // "23/12/2025 10:15:03" for a stamp in milliseconds since 1970 (local stamps count the wall clock).
    static std::string DateTimeText(std::int64_t ms);

private:
    void RefreshTimes();

    DebugInputField* dayInput = nullptr;  // components of the panel's nodes
    Text* localTimeText = nullptr;
    Text* utcTimeText = nullptr;
    SubscriptionBag _subs;
};
