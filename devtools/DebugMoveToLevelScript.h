// Debug panel: moves the player to a word-search or a word-stack level (the saved game of that type goes).
#pragma once

#include "engine/Component.h"
#include "foundation/Event.h"

class DebugInputField;

class DebugMoveToLevelScript final : public Component {
public:
    void Awake() override;

    void OnClickMoveToLevel();
    void OnClickMoveToWordStackLevel();

private:
    DebugInputField* levelInput = nullptr;  // components of the panel's nodes
    DebugInputField* stackLevelInput = nullptr;
    SubscriptionBag _subs;
};
