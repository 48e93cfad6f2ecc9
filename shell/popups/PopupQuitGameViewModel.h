// The quit question of the back key on the home screen: quit (the game saves, then ends) or stay.
#pragma once

#include "foundation/Event.h"
#include "shell/popups/BasePopupViewModel.h"

class PopupQuitGameViewModel final : public BasePopupViewModel {
public:
    PopupType GetPopupType() const override { return PopupType::POPUP_QUIT_GAME; }
    void Init(const ViewData&) override {}
    bool CanUseBackButton() const override { return true; }

    void OnQuitClick();
    void OnStayClick();

    void Awake() override;

private:
    SubscriptionBag _subs;
};
