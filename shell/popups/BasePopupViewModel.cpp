// The popup base: open and close animations and the close request to the popup manager.
#include "shell/popups/BasePopupViewModel.h"

#include "engine/Animator.h"
#include "engine/CanvasGroup.h"
#include "engine/GameAudio.h"
#include "engine/Node.h"
#include "shell/PopupManager.h"

BasePopupViewModel::~BasePopupViewModel() {
    // A popup destroyed without closing (its parent went) must not stay on the stack.
    if (!_closing)
        PopupManager::Get().Forget(*this);
}

void BasePopupViewModel::Awake() {
    animator = GetNode().GetComponent<Animator>();
    if (animator) {
        _clipDone = animator->OnClipComplete.Subscribe([this](const std::string& clip) {
            if (clip == "Open" && _openPending && !_closing) {
                _openPending = false;
                OnOpenAnimFinished();
            } else if (clip == "Close" && _closing) {
                OnCloseAnimFinished();
            }
        });
    }
}

void BasePopupViewModel::OnEnable() {
    if (_closing)
        return;
    if (!animator) {
        OnOpenAnimFinished();
        return;
    }
    _openPending = true;
    animator->SetTrigger("Open");
}

void BasePopupViewModel::Close(bool ignoreAnim) {
    if (_closing)
        return;
    PlaySfx(AudioID::BUTTON_CLICK);
    _closing = true;
    _openPending = false;
    // A popup on its way out still catches taps but answers none: a second tap must neither run its action
    // twice nor fall through to the screen below.
    CanvasGroup* group = GetNode().GetComponent<CanvasGroup>();
    if (!group)
        group = &GetNode().AddComponent<CanvasGroup>();
    group->interactable = false;
    PopupManager::Get().OnPopupClosing(*this);
    if (ignoreAnim || !animator)
        OnCloseAnimFinished();
    else
        animator->SetTrigger("Close");
}

void BasePopupViewModel::OnCloseAnimFinished() {
    GetNode().Destroy();
}
