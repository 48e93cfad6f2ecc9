// Base of every popup: opened by type through the popup manager, animated in ("Open") and out ("Close"),
// destroyed when the close ends.
#pragma once

#include "engine/Component.h"
#include "foundation/Enums.h"
#include "foundation/Event.h"
#include "shell/ViewData.h"

class Animator;

class BasePopupViewModel : public Component {
public:
    ~BasePopupViewModel() override;

    virtual PopupType GetPopupType() const = 0;
    virtual void Init(const ViewData& data) = 0;
    virtual bool CanUseBackButton() const = 0;
    virtual void OnBackButtonPressed() { Close(false); }
    // Plays the tap sound, leaves the stack at once and plays the close (or ends at once with
    // `ignoreAnim`); a second call while closing does nothing.
    virtual void Close(bool ignoreAnim);
    virtual void OnCloseAnimFinished();
    // Runs once the open animation has ended (at once without an animator).
    virtual void OnOpenAnimFinished() {}

    bool IsClosing() const { return _closing; }
    bool IsOpenAnimating() const { return _openPending; }

    void Awake() override;
    void OnEnable() override;

protected:
    Animator* animator = nullptr;  // non-owning: a component of this popup's node, or none

private:
    bool _closing = false;
    bool _openPending = false;
    Subscription _clipDone;
};
