// The challenge button's lock, label and tap.
#include "screens/ButtonChallengeLevelViewModel.h"

#include "engine/Button.h"
#include "engine/GameAudio.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "profile/AccountManager.h"
#include "profile/NewPlayerInventory.h"
#include "shell/LocalizationManager.h"
#include "shell/popups/NotificationManager.h"

namespace {
std::string Localized(std::string_view key) {
    return LocalizationManager::Get().GetLocalizedValue(key);
}
}  // namespace

// Read from the configuration at each call and not cached, so the lock test and the texts follow
// the configuration in force.
int ButtonChallengeLevelViewModel::UnlockLevel() {
    return CurrentConfig().TIME_CHALLENGE_CONFIG.unlockLevel;
}

// Looks up the parts once for the later methods. Child nodes and components may be missing from a
// layout, so each use tests its pointer first.
void ButtonChallengeLevelViewModel::Awake() {
    Node& node = GetNode();
    backgroundImage = node.GetComponent<Image>();
    backgroundGradient = node.Find("Gradient");
    lockIcon = node.Find("Lock");
    if (Node* label = node.Find("Label"))
        buttonText = label->GetComponent<Text>();
    if (Node* caption = node.Find("Caption"))
        captionText = caption->GetComponent<Text>();
    // The handler captures this object, so the subscription is held in a member of the same
    // object.
    if (auto* button = node.GetComponent<Button>())
        _click = button->OnClick.Subscribe([this] { OnClickPlay(); });
}

// The level may have changed while the button was disabled, so the lock state is worked out
// afresh.
void ButtonChallengeLevelViewModel::OnEnable() {
    Refresh();
}

// The unlock level itself is open: if it is 10, level 9 is locked and level 10 is not.
bool ButtonChallengeLevelViewModel::IsLocked() const {
    return AccountManager::Get().Level() < UnlockLevel();
}

// Works out the lock once, so icon, gradient, colour and caption agree. The gradient shows only
// when the icon does not.
void ButtonChallengeLevelViewModel::Refresh() {
    const bool locked = IsLocked();
    if (lockIcon)
        lockIcon->SetActive(locked);
    if (backgroundGradient)
        backgroundGradient->SetActive(!locked);
    if (backgroundImage)
        backgroundImage->color = locked ? BACKGROUND_LOCK_COLOR : BACKGROUND_UNLOCK_COLOR;
    if (captionText)
        captionText->SetText(
            locked ? LocalizationManager::Format(Localized("ChallengeModeLockedCaption"), UnlockLevel())
                   : Localized("ChallengeModeCaption"));
    UpdateLabel();
}

void ButtonChallengeLevelViewModel::UpdateLabel() {
    if (!buttonText)
        return;
    if (isFromLevelEnd)
        buttonText->SetText(Localized(isWin ? "Text_NextChallenge" : "Text_TryAgain"));
    else
        buttonText->SetText(Localized("Text_ChallengeMode"));
}

// Changes the label alone, not the lock state. The flags stay set, so a later Refresh keeps the
// level-end label instead of going back to the mode's name.
void ButtonChallengeLevelViewModel::SetLevelEndData(bool win) {
    isFromLevelEnd = true;
    isWin = win;
    UpdateLabel();
}

// Tests the lock again at the tap and does not rely on what was last drawn, so a level gained
// since the last Refresh already counts.
void ButtonChallengeLevelViewModel::OnClickPlay() {
    if (!IsLocked()) {
        EventClickPlay();
        return;
    }
    // Every tap answers with the click, the locked one too.
    PlaySfx(AudioID::BUTTON_CLICK);
    NotificationManager::Get().ShowToastNotification(
        NotificationToastType::CHALLENGE_MODE_LOCKED, Localized("ChallengeModeLockedTitle"),
        LocalizationManager::Format(Localized("ChallengeModeLockedDescription"), UnlockLevel()));
}
