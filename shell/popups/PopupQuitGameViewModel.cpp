// The quit popup's buttons.
#include "shell/popups/PopupQuitGameViewModel.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameAudio.h"
#include "engine/Node.h"
#include "platform/Log.h"

// Connects the quit and stay buttons to their handlers after the base has set up its animations.
// Quit asks the engine to end and leaves the popup open, while stay closes it with the animation.
// Both ignore taps once closing has begun.
void PopupQuitGameViewModel::Awake() {
    BasePopupViewModel::Awake();
    if (Node* n = GetNode().Find("QuitButton"))
        if (auto* b = n->GetComponent<Button>())
            _subs += b->OnClick.Subscribe([this] { OnQuitClick(); });
    if (Node* n = GetNode().Find("StayButton"))
        if (auto* b = n->GetComponent<Button>())
            _subs += b->OnClick.Subscribe([this] { OnStayClick(); });
}

void PopupQuitGameViewModel::OnQuitClick() {
    if (IsClosing())
        return;
    PlaySfx(AudioID::BUTTON_CLICK);
    Engine::Get().RequestQuit();
}

void PopupQuitGameViewModel::OnStayClick() {
    if (IsClosing())
        return;
    PlaySfx(AudioID::BUTTON_CLICK);
    Close(false);
}
