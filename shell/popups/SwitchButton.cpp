// The switch's tap, state and look.
#include "shell/popups/SwitchButton.h"

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/GameAudio.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Prefab.h"

// Keeps one on/off value and shows it through an animator trigger and the track's tint. Awake
// finds the parts and subscribes to the button, so it has to run before Init for the first state
// to be visible. Init sets the value without reporting it; a tap flips the value, redraws and then
// reports.
void SwitchButton::Configure(const Json& data) {
    _onColor = PrefabRead::ReadColor(data.value("onColor", Json()), _onColor);
    _offColor = PrefabRead::ReadColor(data.value("offColor", Json()), _offColor);
}

void SwitchButton::Awake() {
    Node& node = GetNode();
    switchAnimator = node.GetComponentInChildren<Animator>();
    switchButton = node.GetComponent<Button>();
    if (Node* track = node.Find("Track"))
        _track = track->GetComponent<Image>();
    if (switchButton)
        _tap = switchButton->OnClick.Subscribe([this] { OnTap(); });
}

void SwitchButton::Init(bool on, ValueChange onValueChange) {
    isOn = on;
    OnValueChange = std::move(onValueChange);
    AnimateSwitch();
}

void SwitchButton::OnTap() {
    PlaySfx(AudioID::BUTTON_CLICK);
    isOn = !isOn;
    AnimateSwitch();
    // The report comes last, so IsOn() already gives the new value inside the callback.
    if (OnValueChange)
        OnValueChange(isOn);
}

void SwitchButton::AnimateSwitch() {
    if (switchAnimator)
        switchAnimator->SetTrigger(isOn ? "Switch On" : "Switch Off");
    if (_track)
        _track->color = isOn ? _onColor : _offColor;
}
