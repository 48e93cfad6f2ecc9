// Moving the player to a level from the debug menu.
#include "devtools/DebugMoveToLevelScript.h"

#include "devtools/DebugBind.h"
#include "devtools/DebugInputField.h"
#include "devtools/DebugMenuManager.h"
#include "platform/Log.h"
#include "profile/AccountManager.h"

namespace {
// A level number the game can start; the panel tells why another is refused.
bool Usable(const std::optional<int>& level) {
    // The empty optional goes first, because the next test dereferences it.
    if (!level) {
        DebugMenuManager::Say("Not a whole number");
        return false;
    }
    if (*level < 1) {
        DebugMenuManager::Say("Levels start at 1");
        return false;
    }
    return true;
}
}  // namespace

// Ties the panel's parts to this component by node name. The click handlers test both field
// pointers again before use, so a panel without one of the fields leaves its button without
// effect.
void DebugMoveToLevelScript::Awake() {
    Node& panel = GetNode();
    levelInput = DebugBind::Part<DebugInputField>(panel, "LevelInput");
    stackLevelInput = DebugBind::Part<DebugInputField>(panel, "StackLevelInput");
    _subs += DebugBind::OnClick(panel, "MoveButton", [this] { OnClickMoveToLevel(); });
    _subs += DebugBind::OnClick(panel, "MoveStackButton", [this] { OnClickMoveToWordStackLevel(); });
}

// An empty field ends the call silently, while text that gives no usable level is answered by
// `Usable`: a value of 0 brings "Levels start at 1" and moves nothing.
void DebugMoveToLevelScript::OnClickMoveToLevel() {
    if (!levelInput || levelInput->GetText().empty())
        return;
    const auto level = levelInput->Value();
    if (!Usable(level))
        return;
    // From here on the level is known to be 1 or more. The account moves first, so the menu calls
    // that follow already work with the new level.
    AccountManager::Get().MoveToLevel(*level);
    Log::Info("DebugMoveToLevelScript Moved to level " + levelInput->GetText());
    DebugMenuManager::LeaveLevelLeftBehind(GameType::WORD_SEARCH);
    DebugMenuManager::RefreshPlayButtons();
    DebugMenuManager::Say("Word search: level " + std::to_string(*level));
}

// Same steps as the word-search move, but with the other field, account call and game type; a
// change to the order in one belongs in both.
void DebugMoveToLevelScript::OnClickMoveToWordStackLevel() {
    if (!stackLevelInput || stackLevelInput->GetText().empty())
        return;
    const auto level = stackLevelInput->Value();
    if (!Usable(level))
        return;
    AccountManager::Get().MoveToWordStackLevel(*level);
    Log::Info("DebugMoveToLevelScript Moved to level " + stackLevelInput->GetText());
    DebugMenuManager::LeaveLevelLeftBehind(GameType::WORD_STACK);
    DebugMenuManager::RefreshPlayButtons();
    DebugMenuManager::Say("Word stack: level " + std::to_string(*level));
}
