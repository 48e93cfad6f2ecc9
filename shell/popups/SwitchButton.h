// A two-state switch: a tap flips it, slides its handle ("Switch On" / "Switch Off") and reports the new
// state.
#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "foundation/Event.h"
#include "foundation/Json.h"

class Animator;
class Button;
class Image;

class SwitchButton final : public Component {
public:
    using ValueChange = std::function<void(bool)>;

    // Sets the state and the callback, and shows the state.
    void Init(bool on, ValueChange onValueChange);
    bool IsOn() const { return isOn; }
    // Plays the state's animation and colours the track.
    void AnimateSwitch();

    // Prefab fields: "onColor", "offColor" (the track's tint in each state).
    void Configure(const Json& data);
    void Awake() override;

private:
    void OnTap();

    Animator* switchAnimator = nullptr;  // non-owning: components of this switch's nodes
    Button* switchButton = nullptr;
    Image* _track = nullptr;
    bool isOn = false;
    ValueChange OnValueChange;
    Color _onColor = Color::Rgb255(255, 104, 0);
    Color _offColor = Color::Rgb255(180, 188, 204);
    Subscription _tap;
};
