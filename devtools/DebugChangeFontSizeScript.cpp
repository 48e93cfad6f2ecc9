// Changing the word-search board's letter size from the debug menu.
#include "devtools/DebugChangeFontSizeScript.h"

#include "devtools/DebugBind.h"
#include "devtools/DebugInputField.h"
#include "devtools/DebugMenuManager.h"
#include "platform/Log.h"
#include "wordsearch/views/BoardViewModel.h"

// Sets the letter size of the word-search board from a typed number. A tap on the button reads the
// field, checks the number against the two limits, and only then looks for a board to change. Each
// refusal is told on the menu's status line, except an empty field, which is passed over silently.
void DebugChangeFontSizeScript::Awake() {
    Node& panel = GetNode();
    levelInput = DebugBind::Part<DebugInputField>(panel, "LevelInput");
    _subs += DebugBind::OnClick(panel, "ApplyButton", [this] { OnClickChange(); });
}

void DebugChangeFontSizeScript::OnClickChange() {
    if (!levelInput || levelInput->GetText().empty())
        return;
    const auto size = levelInput->Value();
    if (!size) {
        DebugMenuManager::Say("Not a whole number");
        return;
    }
    // Both limits are allowed sizes: 10 and 300 pass, 9 and 301 are refused. The range is checked
    // before the board, so a bad size is reported even when no board is on screen.
    if (*size < MIN_FONT_SIZE || *size > MAX_FONT_SIZE) {
        DebugMenuManager::Say("Sizes go from " + std::to_string(MIN_FONT_SIZE) + " to " +
                              std::to_string(MAX_FONT_SIZE));
        return;
    }
    Log::Info("DebugChangeDailyQuestProgressScript change progress " + levelInput->GetText());
    // Optional by design: a word-search board exists only while a word-search level is on screen.
    if (!BoardViewModel::Instance) {
        DebugMenuManager::Say("No word-search board on screen");
        return;
    }
    // The check above has to come first, since Get is reached only with an instance present.
    BoardViewModel::Get().ChangeFontSize(*size);
    DebugMenuManager::Say("Board letters at size " + std::to_string(*size));
}
