// The word-search play button's label and tap.
#include "screens/ButtonLevelViewModel.h"

#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "profile/AccountManager.h"
#include "shell/LocalizationManager.h"

// Writes the player's level into the button's label when the button is enabled or refreshed, and
// passes taps on through EventClickPlay, so the subscribing screen decides what starts.
void ButtonLevelViewModel::Awake() {
    if (Node* label = GetNode().Find("Label"))
        playText = label->GetComponent<Text>();
    if (auto* button = GetNode().GetComponent<Button>())
        _click = button->OnClick.Subscribe([this] { OnClickPlay(); });
}

void ButtonLevelViewModel::OnEnable() {
    Refresh();
}

void ButtonLevelViewModel::Refresh() {
    // With no "Label" text found in Awake there is nothing to write, yet taps still work.
    if (!playText)
        return;
    playText->SetText(LocalizationManager::Format(LocalizationManager::Get().GetLocalizedValue("TextPlay"),
                                                  AccountManager::Get().Level()));
}

void ButtonLevelViewModel::OnClickPlay() {
    EventClickPlay();
}
