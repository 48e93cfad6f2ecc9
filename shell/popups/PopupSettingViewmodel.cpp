// The settings popup's switches, icons and links.
#include "shell/popups/PopupSettingViewmodel.h"

#include "engine/Button.h"
#include "engine/GameAudio.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Prefab.h"
#include "engine/Text.h"
#include "foundation/GameConstants.h"
#include "platform/ILinkOpener.h"
#include "platform/Log.h"
#include "profile/AccountManager.h"
#include "profile/NewPlayerInventory.h"
#include "shell/LocalizationManager.h"
#include "shell/ThemeManager.h"
#include "shell/atlas/GeneralAtlasBinding.h"
#include "shell/popups/SwitchButton.h"

namespace {
// Shows the player's settings and writes each change back to the account. Awake finds the elements
// by path and connects the buttons; Init then fills the switches, labels and icons from the
// account, so it needs Awake to have run. Each handler changes the account first and then redraws
// from it, which keeps the account the one source of what is shown. The colour-blind, dark theme
// and reduced motion switches share one path that applies the theme and saves.
template <class T>
T* ComponentOf(Node& root, const char* name) {
    Node* n = root.Find(name);
    return n ? n->GetComponent<T>() : nullptr;
}

std::string Localized(std::string_view key) {
    return LocalizationManager::Get().GetLocalizedValue(key);
}
}  // namespace

void PopupSettingViewmodel::Configure(const Json& data) {
    // The present colour is passed along as the value to fall back on, so a prefab may set one
    // colour, both or neither.
    _stateOnColor = PrefabRead::ReadColor(data.value("stateOnColor", Json()), _stateOnColor);
    _stateOffColor = PrefabRead::ReadColor(data.value("stateOffColor", Json()), _stateOffColor);
}

void PopupSettingViewmodel::Awake() {
    BasePopupViewModel::Awake();
    Node& root = GetNode();
    // A missing node and a node without the component both give null, so later uses check each
    // pointer.
    versionText = ComponentOf<Text>(root, "VersionText");
    musicImage = ComponentOf<Image>(root, "MusicButton/Icon");
    soundImage = ComponentOf<Image>(root, "SoundButton/Icon");
    notificationImage = ComponentOf<Image>(root, "NotificationButton/Icon");
    _musicState = ComponentOf<Text>(root, "MusicButton/State");
    _soundState = ComponentOf<Text>(root, "SoundButton/State");
    _notificationState = ComponentOf<Text>(root, "NotificationButton/State");
    letterSizeSwitch = ComponentOf<SwitchButton>(root, "LetterSizeSwitch");
    textSmall = ComponentOf<Text>(root, "TextSmall");
    textLarge = ComponentOf<Text>(root, "TextLarge");
    _colorBlindSwitch = ComponentOf<SwitchButton>(root, "ColorBlindRow/Switch");
    _darkThemeSwitch = ComponentOf<SwitchButton>(root, "DarkThemeRow/Switch");
    _reducedMotionSwitch = ComponentOf<SwitchButton>(root, "ReducedMotionRow/Switch");
    // One message covers all these elements and the popup carries on without the missing one. The
    // three state texts are not part of the check; SetIcon skips those that are absent.
    if (!versionText || !musicImage || !soundImage || !notificationImage || !letterSizeSwitch || !textSmall ||
        !textLarge || !_colorBlindSwitch || !_darkThemeSwitch || !_reducedMotionSwitch)
        Log::Error("PopupSettingPrefab lacks one of its elements");

    // Pairs a button's name with a member function. The inner lambda copies the handler pointer
    // because the subscription outlives this call, while the outer one captures by reference and
    // is used only within Awake.
    auto bind = [&](const char* name, void (PopupSettingViewmodel::*handler)()) {
        if (auto* b = ComponentOf<Button>(root, name))
            _subs += b->OnClick.Subscribe([this, handler] { (this->*handler)(); });
        else
            Log::Errorf("PopupSettingPrefab lacks its button {}", name);
    };
    bind("SoundButton", &PopupSettingViewmodel::OnSoundClick);
    bind("MusicButton", &PopupSettingViewmodel::OnMusicClick);
    bind("NotificationButton", &PopupSettingViewmodel::OnNotificationClick);
    bind("SupportButton", &PopupSettingViewmodel::OnSupportClick);
    bind("PrivacyButton", &PopupSettingViewmodel::OnPrivacyClick);
    if (auto* close = ComponentOf<Button>(root, "SettingsCloseButton"))
        _subs += close->OnClick.Subscribe([this] { Close(false); });
}

void PopupSettingViewmodel::Init(const ViewData&) {
    if (versionText)
        versionText->SetText(LocalizationManager::Format(Localized("VersionText"), GameConstants::Version));
    // The account holds the letter size as an integer, so the enum value is converted before
    // comparing. Any value other than LARGE shows as small.
    const bool large = AccountManager::Get().LetterSize() == ToInt(LetterSize::LARGE);
    if (letterSizeSwitch)
        letterSizeSwitch->Init(large, [this](bool isLarge) { OnLetterSizeChanged(isLarge); });
    UpdateLetterSizeLabels();
    UpdateIcons();
    const AccountManager& account = AccountManager::Get();
    // Each switch gets its starting state together with its callback, so what it shows first is
    // what the account holds.
    if (_colorBlindSwitch)
        _colorBlindSwitch->Init(account.ColorBlind(), [this](bool on) { OnColorBlindChanged(on); });
    if (_darkThemeSwitch)
        _darkThemeSwitch->Init(account.DarkTheme(), [this](bool on) { OnDarkThemeChanged(on); });
    if (_reducedMotionSwitch)
        _reducedMotionSwitch->Init(account.ReducedMotion(), [this](bool on) { OnReducedMotionChanged(on); });
}

void PopupSettingViewmodel::OnColorBlindChanged(bool on) {
    // The account is set before ApplyAndSave, because Apply receives no value and Save has to
    // write the new one.
    AccountManager::Get().SetColorBlind(on);
    ApplyAndSave("colour-blind colours", on);
}

void PopupSettingViewmodel::OnDarkThemeChanged(bool on) {
    AccountManager::Get().SetDarkTheme(on);
    ApplyAndSave("dark theme", on);
}

void PopupSettingViewmodel::OnReducedMotionChanged(bool on) {
    AccountManager::Get().SetReducedMotion(on);
    ApplyAndSave("reduced motion", on);
}

// Shared end of the three switch handlers. The text in what goes only into the log line.
void PopupSettingViewmodel::ApplyAndSave(const char* what, bool on) {
    Log::Infof("Settings: {} {}", what, on ? "on" : "off");
    ThemeManager::Get().Apply();
    AccountManager::Get().Save();
}

void PopupSettingViewmodel::OnSoundClick() {
    if (IsClosing())
        return;
    // The click is requested before the toggle, so the tap that turns sound off is still asked for
    // under the old setting.
    PlaySfx(AudioID::BUTTON_CLICK);
    AccountManager::Get().ToggleSound();
    Log::Infof("Settings: sound {}", AccountManager::Get().EnableSound() ? "on" : "off");
    UpdateIcons();
}

void PopupSettingViewmodel::OnMusicClick() {
    if (IsClosing())
        return;
    PlaySfx(AudioID::BUTTON_CLICK);
    AccountManager::Get().ToggleMusic();
    Log::Infof("Settings: music {}", AccountManager::Get().EnableMusic() ? "on" : "off");
    // Read after the toggle, so this is the new state: music that was off starts here, and music
    // that was on stops.
    if (AccountManager::Get().EnableMusic())
        IGameAudio::Get().PlayAudioBGM(AudioID::BACKGROUND_MUSIC, true, 1);
    else
        IGameAudio::Get().StopAllAudioBGM(0);
    UpdateIcons();
}

void PopupSettingViewmodel::OnNotificationClick() {
    if (IsClosing())
        return;
    PlaySfx(AudioID::BUTTON_CLICK);
    AccountManager::Get().ToggleNotification();
    Log::Infof("Settings: reminders {}", AccountManager::Get().EnableNotification() ? "on" : "off");
    // Redraws all three rows from the account, so no handler has to know which icon belongs to it.
    UpdateIcons();
}

void PopupSettingViewmodel::OnLetterSizeChanged(bool isLarge) {
    // Stored before the labels are refreshed, since UpdateLetterSizeLabels reads the account and
    // not the switch.
    AccountManager::Get().SetLetterSize(ToInt(isLarge ? LetterSize::LARGE : LetterSize::SMALL));
    Log::Infof("Settings: letters {}", isLarge ? "large" : "small");
    UpdateLetterSizeLabels();
}

void PopupSettingViewmodel::OnSupportClick() {
    if (IsClosing())
        return;
    PlaySfx(AudioID::BUTTON_CLICK);
    // The address is read from the configuration at the tap, not kept from when the popup opened.
    OpenLink(CurrentConfig().SUPPORT_URL);
}

void PopupSettingViewmodel::OnPrivacyClick() {
    if (IsClosing())
        return;
    PlaySfx(AudioID::BUTTON_CLICK);
    OpenLink(CurrentConfig().PRIVACY_URL);
}

void PopupSettingViewmodel::OpenLink(const std::string& url) {
    ILinkOpener::Get().OpenLink(url);  // a refused or failing link is logged there
}

void PopupSettingViewmodel::UpdateIcons() {
    const AccountManager& account = *AccountManager::Instance;
    SetIcon(musicImage, _musicState, account.EnableMusic(), "Music-Icon", "Music-Off");
    SetIcon(soundImage, _soundState, account.EnableSound(), "SoundOn", "SoundOff");
    SetIcon(notificationImage, _notificationState, account.EnableNotification(), "Notification-On",
            "Notification-Off");
}

// Sets a row's icon and its state text independently, so either may be missing. With sound off,
// the row gets the sprite "SoundOff", the text under "TextOff" and the off colour.
void PopupSettingViewmodel::SetIcon(Image* image, Text* state, bool on, const char* onSprite,
                                    const char* offSprite) {
    if (image) {
        const GeneralAtlasBinding* atlas = GeneralAtlasBinding::Get();
        // A missing atlas and a missing sprite end the same way: the error is logged and the image
        // keeps the sprite it had.
        const auto sprite = atlas ? atlas->GetSprite(on ? onSprite : offSprite) : std::nullopt;
        if (sprite)
            image->sprite = *sprite;
        else
            Log::Errorf("The general atlas has no {}", on ? onSprite : offSprite);
    }
    if (state) {
        state->SetText(Localized(on ? "TextOn" : "TextOff"));
        state->color = on ? _stateOnColor : _stateOffColor;
    }
}

// Exactly one of the two labels has the active colour. With large letters that is textLarge, and
// textSmall takes the inactive one.
void PopupSettingViewmodel::UpdateLetterSizeLabels() {
    const bool large = AccountManager::Get().LetterSize() == ToInt(LetterSize::LARGE);
    if (textLarge)
        textLarge->color = large ? sizeActiveColor : sizeInactiveColor;
    if (textSmall)
        textSmall->color = large ? sizeInactiveColor : sizeActiveColor;
}
