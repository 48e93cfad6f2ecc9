// Debug panel: adds progress to the daily quest in progress and shows where the quest stands.
#pragma once

#include "engine/Component.h"
#include "foundation/Event.h"

class DebugInputField;
class Text;

class DebugChangeDailyQuestProgressScript final : public Component {
public:
    void Awake() override;

    void OnClickChange();

private:
    void ShowQuest();

    DebugInputField* levelInput = nullptr;  // components of the panel's nodes
    Text* questText = nullptr;
    SubscriptionBag _subs;
};
