// Changing the daily quest's progress from the debug menu.
#include "devtools/DebugChangeDailyQuestProgressScript.h"

#include <fmt/format.h>

#include "devtools/DebugBind.h"
#include "devtools/DebugInputField.h"
#include "devtools/DebugMenuManager.h"
#include "engine/Text.h"
#include "features/dailyquest/DailyQuestManager.h"
#include "foundation/Enums.h"
#include "platform/Log.h"

// Lets a tester add an amount to the daily quest and see where that quest stands. The button
// handler checks the typed text and hands the number to DailyQuestManager, but does not redraw
// anything itself. The quest text is redrawn when the manager raises OnDailyQuestUpdate, and once
// here when the panel wakes. The text component has to be looked up before that first draw,
// because ShowQuest returns at once without it.
void DebugChangeDailyQuestProgressScript::Awake() {
    Node& panel = GetNode();
    levelInput = DebugBind::Part<DebugInputField>(panel, "LevelInput");
    questText = DebugBind::Part<Text>(panel, "QuestText");
    _subs += DebugBind::OnClick(panel, "ApplyButton", [this] { OnClickChange(); });
    _subs += DailyQuestManager::Get().OnDailyQuestUpdate.Subscribe([this] { ShowQuest(); });
    ShowQuest();
}

void DebugChangeDailyQuestProgressScript::OnClickChange() {
    if (!levelInput || levelInput->GetText().empty())
        return;
    const auto amount = levelInput->Value();
    // This tests whether a number was read, not its value, so 0 and negative amounts go on to the
    // manager.
    if (!amount) {
        DebugMenuManager::Say("Not a whole number");
        return;
    }
    Log::Info("DebugChangeDailyQuestProgressScript change progress " + levelInput->GetText());
    if (!DailyQuestManager::Get().CheatUpdateProgress(*amount))
        DebugMenuManager::Say("No daily quest in progress");
}

void DebugChangeDailyQuestProgressScript::ShowQuest() {
    if (!questText)
        return;
    const DailyQuestManager* quests = DailyQuestManager::Instance;
    // The conditional yields an optional of its own, which the reference keeps alive to the end of
    // the method. A missing manager therefore reads the same as a manager without a quest.
    const auto& quest = quests ? quests->CurrentDailyQuest() : std::nullopt;
    if (!quest) {
        questText->SetText("No daily quest yet");
        return;
    }
    const auto target = quests->GetCurrentActiveDailyQuestModel();
    // Without a model for the active quest the required quantity is shown as 0, so a quantity of 3
    // reads "3 / 0".
    questText->SetText(fmt::format("{}: {} / {}, {}", EnumName(quest->type), quest->currentQuantity,
                                   target ? target->requireQuantity : 0, EnumName(quest->status)));
}
