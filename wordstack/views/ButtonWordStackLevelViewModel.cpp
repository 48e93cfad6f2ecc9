// Word-stack play button: the level number or the coming-soon notice.
#include "wordstack/views/ButtonWordStackLevelViewModel.h"

#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "profile/AccountManager.h"
#include "shell/LocalizationManager.h"
#include "shell/popups/NotificationManager.h"
#include "wordstack/WSChapterManager.h"

namespace {
std::string Localized(const char* key) {
    return LocalizationManager::Get().GetLocalizedValue(key);
}
}  // namespace

// Either child part may be missing: without a Label text the press still works, and without a
// Button no press arrives. The handler captures `this`, and its subscription is kept in `_click`.
void ButtonWordStackLevelViewModel::Awake() {
    Node& n = GetNode();
    if (Node* label = n.Find("Label"))
        playText = label->GetComponent<Text>();
    if (auto* button = n.GetComponent<Button>())
        _click = button->OnClick.Subscribe([this] { OnPress(); });
}

void ButtonWordStackLevelViewModel::OnEnable() {
    Refresh();
}

void ButtonWordStackLevelViewModel::Refresh() {
    const int level = AccountManager::Get().WordStackLevel();
    const bool available = WSChapterManager::Get().GetLevel(level).has_value();
    // Set before the return for a missing label, because OnPress decides by this flag even when
    // there is no text to update.
    isComingSoon = !available;
    if (!playText)
        return;
    playText->SetText(available ? LocalizationManager::Format(Localized("TextPlay"), level)
                                : Localized("Text_ComingSoon"));
}

// Refreshes first, so the choice rests on the player's present level and not on the one read when
// the button was enabled. A press leads to either the toast or the event, not both.
void ButtonWordStackLevelViewModel::OnPress() {
    Refresh();
    if (isComingSoon) {
        NotificationManager::Get().ShowToastNotification(NotificationToastType::COMING_SOON,
                                                         Localized("ComingSoonTitle"),
                                                         Localized("ComingSoonDescription"));
        return;
    }
    EventClickPlay();
}
