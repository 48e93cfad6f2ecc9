// Button press state and click.
#include "engine/Button.h"

#include "engine/CanvasGroup.h"
#include "engine/Node.h"
#include "engine/Scene.h"

// Turns pointer presses into clicks: a press shrinks the node, and release or cancel restores it.
// The scene is told when a button dies so that it drops its reference.
Button::~Button() {
    // Optional: a button may outlive its scene (its teardown, a prefab loaded without one).
    if (Scene::Instance)
        Scene::Instance->ForgetButton(*this);
}

bool Button::IsInteractable() const {
    if (!interactable || !enabled)
        return false;
    // Starts at the button's own node, so a group there counts too.
    for (const Node* n = &GetNode(); n; n = n->Parent())
        if (auto* g = n->GetComponent<CanvasGroup>(); g && !g->interactable)
            return false;
    return true;
}

void Button::PointerDown() {
    if (!IsInteractable() || _pressed)
        return;
    _pressed = true;
    // Saved on each press, since the node's scale may have changed since the last one.
    _restScale = GetNode().rect.scale;
    GetNode().rect.scale = _restScale * pressedScale;
}

void Button::PointerUp(bool releasedOver) {
    if (!_pressed)
        return;
    // Restores the scale before listeners run.
    Cancel();
    if (releasedOver && IsInteractable()) {
        // Optional: a button pressed in a bare node tree (tests) has no scene to tell.
        if (Scene::Instance)
            Scene::Instance->OnAnyButtonClick.Invoke(*this);
        OnClick.Invoke();
    }
}

void Button::Cancel() {
    if (!_pressed)
        return;
    _pressed = false;
    GetNode().rect.scale = _restScale;
}

std::unique_ptr<Component> Button::CloneFor(Node&) const {
    auto b = std::make_unique<Button>();
    b->interactable = interactable;
    b->pressedScale = pressedScale;
    return b;
}
