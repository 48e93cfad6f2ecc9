// The confirmation popup's buttons.
#include "shell/popups/PopupConfirmViewModel.h"

#include "engine/Button.h"
#include "engine/GameAudio.h"
#include "engine/Node.h"

// Turns a tap on either button into one run of the caller's callback followed by an animated
// close. Awake binds the buttons by node name and Init stores the callbacks, so Init has to come
// before the first tap. Both handlers go through Run, which ignores taps once the popup is
// closing.
void PopupConfirmViewModel::Awake() {
    BasePopupViewModel::Awake();
    auto bind = [this](const char* name, void (PopupConfirmViewModel::*handler)()) {
        if (Node* n = GetNode().Find(name))
            if (auto* b = n->GetComponent<Button>())
                _subs += b->OnClick.Subscribe([this, handler] { (this->*handler)(); });
    };
    bind("RedButton", &PopupConfirmViewModel::OnRedButtonClick);
    bind("BlueButton", &PopupConfirmViewModel::OnBlueButtonClick);
}

void PopupConfirmViewModel::Init(const ViewData& data) {
    redButtonEvent = CallbackAt(data, 0);
    blueButtonEvent = CallbackAt(data, 1);
}

void PopupConfirmViewModel::OnRedButtonClick() {
    Run(redButtonEvent);
}

void PopupConfirmViewModel::OnBlueButtonClick() {
    Run(blueButtonEvent);
}

void PopupConfirmViewModel::Run(const std::function<void()>& callback) {
    if (IsClosing())
        return;
    PlaySfx(AudioID::BUTTON_CLICK);
    // Copied first: the callback may open or close popups, and this one closes right after.
    if (auto run = callback)
        run();
    // Does nothing if the callback has already closed this popup, because Close returns early
    // while closing.
    Close(false);
}
