// The word-stack play button's label and tap.
#include "shell/screens/ButtonWordStackViewModel.h"

#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "profile/AccountManager.h"
#include "shell/LocalizationManager.h"

// Shows the player's word-stack level on the play button and passes its tap on as EventClickPlay.
// Awake finds the label and subscribes to the button; OnEnable refreshes the text, so the level is
// read again whenever the button is enabled.
void ButtonWordStackViewModel::Awake() {
    if (Node* label = GetNode().Find("Label"))
        playText = label->GetComponent<Text>();
    if (auto* button = GetNode().GetComponent<Button>())
        _click = button->OnClick.Subscribe([this] { OnClickPlay(); });
}

void ButtonWordStackViewModel::OnEnable() {
    Refresh();
}

void ButtonWordStackViewModel::Refresh() {
    // Without the label or either manager the text stays as it was.
    if (!playText || !LocalizationManager::Instance || !AccountManager::Instance)
        return;
    playText->SetText(
        LocalizationManager::Format(LocalizationManager::Instance->GetLocalizedValue("TextPlay"),
                                    AccountManager::Instance->WordStackLevel()));
}

void ButtonWordStackViewModel::OnClickPlay() {
    EventClickPlay();
}
