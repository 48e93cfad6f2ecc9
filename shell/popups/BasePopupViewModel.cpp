// The popup base: open and close animations and the close request to the popup manager.
#include "shell/popups/BasePopupViewModel.h"

#include "engine/Animator.h"
#include "engine/Node.h"
#include "shell/PopupManager.h"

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
    _closing = true;
    _openPending = false;
    if (PopupManager::Instance)
        PopupManager::Instance->OnPopupClosing(*this);
    if (ignoreAnim || !animator)
        OnCloseAnimFinished();
    else
        animator->SetTrigger("Close");
}

void BasePopupViewModel::OnCloseAnimFinished() {
    GetNode().Destroy();
}
