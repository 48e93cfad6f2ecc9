// Button: a tap (press and release over the same button) raises OnClick; pressed buttons sink a little.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "foundation/Event.h"

class Button final : public Component {
public:
    Event<> OnClick;
    bool interactable = true;
    float pressedScale = 0.95f;

    bool IsPressed() const { return _pressed; }
    // True when this button and every canvas group above it let taps through.
    bool IsInteractable() const;

    // The scene's input dispatch calls these.
    void PointerDown();
    void PointerUp(bool releasedOver);
    void Cancel();

    void OnDisable() override { Cancel(); }
    ~Button() override;
    std::unique_ptr<Component> CloneFor(Node&) const override;

private:
    bool _pressed = false;
    Vec2 _restScale{1, 1};
};
