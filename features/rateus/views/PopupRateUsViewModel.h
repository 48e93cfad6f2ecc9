// The rate-us prompt: rate, later or no. Rate runs the platform's in-app review (or, with that switched off,
// opens the store page); the popup closes when the review flow ran and stays open when it failed.
#pragma once

#include <memory>

#include "foundation/Enums.h"
#include "foundation/Event.h"
#include "shell/popups/BasePopupViewModel.h"

class PopupRateUsViewModel final : public BasePopupViewModel {
public:
    PopupType GetPopupType() const override { return PopupType::POPUP_RATE_US; }
    void Init(const ViewData& data) override;
    bool CanUseBackButton() const override { return true; }
    // The back key waits while the review is under way (the loading overlay is up).
    void OnBackButtonPressed() override;

    void OnRateClick();
    void OnLaterClick();
    void OnNoClick();
    // A review request or launch is under way.
    bool IsReviewing() const { return _reviewing; }

    void Awake() override;

private:
    void Answer(RateUsStatus status);
    void StartReview();
    void ReviewDone(bool close);

    bool _reviewing = false;
    // The review service answers later; its callbacks hold this weakly so a destroyed popup is never reached.
    std::shared_ptr<PopupRateUsViewModel*> _self = std::make_shared<PopupRateUsViewModel*>(this);
    SubscriptionBag _clicks;
};
