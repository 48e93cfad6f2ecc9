// The rate-us prompt's answers and the review flow.
#include "features/rateus/views/PopupRateUsViewModel.h"

#include "engine/Button.h"
#include "engine/GameAudio.h"
#include "engine/Node.h"
#include "features/rateus/RateUsManager.h"
#include "platform/IInAppReviewService.h"
#include "platform/ILinkOpener.h"
#include "platform/Log.h"
#include "profile/NewPlayerInventory.h"
#include "shell/LoadingViewModel.h"
#include "shell/LocalizationManager.h"

namespace {
// Turns the three buttons of the rating prompt into recorded answers and, for "rate", runs the
// in-app review or opens the store link. Later and no record the answer and close at once. The
// review takes two asynchronous steps, request and launch, and both end in ReviewDone. While it
// runs, _reviewing blocks the buttons and the back key.
std::string Localized(std::string_view key) {
    return LocalizationManager::Get().GetLocalizedValue(key);
}

void HideLoading() {
    LoadingViewModel::Get().Hide();
}
}  // namespace

void PopupRateUsViewModel::Awake() {
    BasePopupViewModel::Awake();
    auto bind = [&](const char* name, void (PopupRateUsViewModel::*handler)()) {
        Node* n = GetNode().Find(name);
        Button* b = n ? n->GetComponent<Button>() : nullptr;
        // A missing button is logged and skipped; the others are still bound.
        if (!b) {
            Log::Errorf("PopupRateUsPrefab lacks its button {}", name);
            return;
        }
        _clicks += b->OnClick.Subscribe([this, handler] { (this->*handler)(); });
    };
    bind("RateButton", &PopupRateUsViewModel::OnRateClick);
    bind("LaterButton", &PopupRateUsViewModel::OnLaterClick);
    bind("NoButton", &PopupRateUsViewModel::OnNoClick);
}

void PopupRateUsViewModel::Init(const ViewData&) {
    // Opening counts as a showing, whether or not an answer follows.
    RateUsManager::Get().OnRateUsShowed();
}

void PopupRateUsViewModel::OnBackButtonPressed() {
    if (!_reviewing)
        BasePopupViewModel::OnBackButtonPressed();
}

void PopupRateUsViewModel::Answer(RateUsStatus status) {
    PlaySfx(AudioID::BUTTON_CLICK);
    RateUsManager::Get().OnRespondedRateUsPopup(status);
}

void PopupRateUsViewModel::OnRateClick() {
    if (IsClosing() || _reviewing)
        return;
    // Recorded before the review or link is tried and not taken back if that fails. If the popup
    // then stays open, another button replaces the answer.
    Answer(RateUsStatus::CLICK_RATE);
    if (CurrentConfig().ENABLE_NEW_ANDROID_RATE) {
        StartReview();
        return;
    }
    ILinkOpener::Get().OpenLink(CurrentConfig().GOOGLE_STORE_URL);  // a refused link is logged there
    Close(false);
}

void PopupRateUsViewModel::OnLaterClick() {
    if (IsClosing() || _reviewing)
        return;
    Answer(RateUsStatus::CLICK_LATER);
    Close(false);
}

void PopupRateUsViewModel::OnNoClick() {
    if (IsClosing() || _reviewing)
        return;
    Answer(RateUsStatus::CLICK_NO);
    Close(false);
}

void PopupRateUsViewModel::StartReview() {
    IInAppReviewService* review = IInAppReviewService::Instance;
    // Returns before _reviewing is set, so the buttons keep working.
    if (!review) {
        Log::Error("No in-app review service; the prompt stays open");
        return;
    }
    // Set before the request, as is the overlay: if the service answered within the call,
    // ReviewDone would run first and its reset would be overwritten.
    _reviewing = true;
    LoadingViewModel::Get().Show(Localized("TextConnecting"));
    std::weak_ptr<PopupRateUsViewModel*> weak = _self;
    review->RequestReviewFlow([weak](std::optional<ReviewInfo> info, const std::string& error) {
        // The popup holds the only lasting owner of this pointer, so the lock fails once the popup
        // is destroyed.
        auto self = weak.lock();
        if (!self)
            return;
        if (!info) {
            Log::Warningf("Review request failed: {}", error);
            (*self)->ReviewDone(false);
            return;
        }
        // Captures the weak pointer again; capturing the locked one would keep the cell alive and
        // defeat the check.
        IInAppReviewService::Get().LaunchReviewFlow(*info, [weak](const std::string& launchError) {
            auto again = weak.lock();
            if (!again)
                return;
            // An empty error text means the launch succeeded, and only then does the popup close.
            if (!launchError.empty())
                Log::Warningf("Review flow failed: {}", launchError);
            (*again)->ReviewDone(launchError.empty());
        });
    });
}

void PopupRateUsViewModel::ReviewDone(bool close) {
    // Cleared on failure too, so the player can press a button again.
    _reviewing = false;
    HideLoading();
    if (close)
        Close(false);
}
