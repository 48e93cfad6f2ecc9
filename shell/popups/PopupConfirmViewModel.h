// The confirmation question: a red and a blue button, each running the caller's callback and closing.
#pragma once

#include <functional>

#include "engine/Component.h"
#include "foundation/Event.h"
#include "shell/popups/BasePopupViewModel.h"

class PopupConfirmViewModel final : public BasePopupViewModel {
public:
    PopupType GetPopupType() const override { return PopupType::POPUP_CONFIRM; }
    // data[0]: the red button's callback, data[1]: the blue button's; anything not callable counts as none.
    void Init(const ViewData& data) override;
    // The back key closes without running either callback.
    bool CanUseBackButton() const override { return true; }

    void OnRedButtonClick();
    void OnBlueButtonClick();

    void Awake() override;

private:
    void Run(const std::function<void()>& callback);

    std::function<void()> redButtonEvent;
    std::function<void()> blueButtonEvent;
    SubscriptionBag _subs;
};
