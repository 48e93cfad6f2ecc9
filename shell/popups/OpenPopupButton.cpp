// The tap of a popup-opening button.
#include "shell/popups/OpenPopupButton.h"

#include "engine/Button.h"
#include "engine/GameAudio.h"
#include "engine/Node.h"
#include "engine/Prefab.h"
#include "shell/PopupManager.h"

namespace {
// Resolves a popup type from its name in the prefab by comparing the names of the values 0 to 63,
// then opens that type on each tap.
constexpr std::int32_t POPUP_TYPE_SEARCH_END = 64;  // past the last popup type
}

void OpenPopupButton::Configure(const Json& data) {
    const std::string name = PrefabRead::String(data, "popup");
    for (std::int32_t v = 0; v < POPUP_TYPE_SEARCH_END; ++v)
        if (EnumName(static_cast<PopupType>(v)) == name)
            popup = static_cast<PopupType>(v);
    if (!popup)
        throw PrefabError("unknown popup type " + name);
}

void OpenPopupButton::Awake() {
    if (auto* button = GetNode().GetComponent<Button>())
        _tap = button->OnClick.Subscribe([this] {
            PlaySfx(AudioID::BUTTON_CLICK);
            // Stays empty until Configure has found a match, so a button that was not configured
            // only plays the sound.
            if (popup)
                PopupManager::Get().OpenPopup(*popup);
        });
}
