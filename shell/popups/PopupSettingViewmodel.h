// The settings: version line, sound, music and reminder switches with their icons, the letter-size switch
// with its two labels, the colour-blind, dark-theme and reduced-motion switches, the statistics, and the
// support and privacy links. Every switch is kept in the player record.
#pragma once

#include <string>

#include "engine/Math.h"
#include "foundation/Event.h"
#include "foundation/Json.h"
#include "shell/popups/BasePopupViewModel.h"

class Image;
class SwitchButton;
class Text;

class PopupSettingViewmodel final : public BasePopupViewModel {
public:
    // Darker than the first orange (255, 104, 0), which read at 2.9:1 on the white card.
    static inline const Color sizeActiveColor = Color::Rgb255(200, 76, 0);
    static inline const Color sizeInactiveColor = Color::Rgb255(69, 93, 115);

    PopupType GetPopupType() const override { return PopupType::POPUP_SETTING; }
    void Init(const ViewData& data) override;
    bool CanUseBackButton() const override { return true; }

    void OnSoundClick();
    void OnMusicClick();
    void OnNotificationClick();
    void OnLetterSizeChanged(bool isLarge);
    // The look and motion switches apply at once, through the theme manager.
    void OnColorBlindChanged(bool on);
    void OnDarkThemeChanged(bool on);
    void OnReducedMotionChanged(bool on);
    void OnSupportClick();
    void OnPrivacyClick();

    // Prefab fields: "stateOnColor", "stateOffColor" (the colour of the On / Off line under each icon).
    void Configure(const Json& data);
    void Awake() override;

private:
    void UpdateIcons();
    void UpdateLetterSizeLabels();
    void SetIcon(Image* image, Text* state, bool on, const char* onSprite, const char* offSprite);
    void OpenLink(const std::string& url);
    // Keeps the switched settings: a setting must not wait for the next level end to survive a kill.
    void ApplyAndSave(const char* what, bool on);

    Text* versionText = nullptr;  // non-owning: components of this popup's nodes
    Image* musicImage = nullptr;
    Image* soundImage = nullptr;
    Image* notificationImage = nullptr;
    Text* _musicState = nullptr;
    Text* _soundState = nullptr;
    Text* _notificationState = nullptr;
    SwitchButton* letterSizeSwitch = nullptr;
    SwitchButton* _colorBlindSwitch = nullptr;
    SwitchButton* _darkThemeSwitch = nullptr;
    SwitchButton* _reducedMotionSwitch = nullptr;
    Text* textSmall = nullptr;
    Text* textLarge = nullptr;
    Color _stateOnColor = Color::Rgb255(23, 128, 74);
    Color _stateOffColor = Color::Rgb255(110, 116, 140);
    SubscriptionBag _subs;
};
