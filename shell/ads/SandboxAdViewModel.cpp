// Countdown, skip and close of the sandbox's sample advertisement.
#include "shell/ads/SandboxAdViewModel.h"

#include <algorithm>
#include <cmath>

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "platform/Log.h"

// Runs the countdown of the sample advertisement and turns its end and the viewer's click into two
// callbacks. Awake finds the child nodes and wires the buttons, Init then sets the length and
// callbacks, and Update counts down until Finish swaps the skip button for the close button. Awake
// has to come before Init, which uses the nodes found here. Missing children are logged and
// skipped later, so an incomplete prefab still counts down.
void SandboxAdViewModel::Awake() {
    Node& root = GetNode();
    if (Node* n = root.Find("Countdown"))
        countdownText = n->GetComponent<Text>();
    if (Node* n = root.Find("Status"))
        statusText = n->GetComponent<Text>();
    if (Node* n = root.Find("Progress"))
        progressBar = n->GetComponent<Image>();
    skipButton = root.Find("SandboxAdSkip");
    closeButton = root.Find("SandboxAdClose");
    if (!countdownText || !statusText || !skipButton || !closeButton)
        Log::Error("SandboxAdPrefab lacks Countdown, Status, SandboxAdSkip or SandboxAdClose");
    // Skip and close do the same thing; whether the reward was paid depends only on Finish having
    // run before the click.
    for (Node* n : {skipButton, closeButton})
        if (Button* b = n ? n->GetComponent<Button>() : nullptr)
            _subs += b->OnClick.Subscribe([this] { CloseNow(); });
    if (Node* cta = root.Find("SandboxAdInstall"))
        if (Button* b = cta->GetComponent<Button>())
            _subs += b->OnClick.Subscribe(
                [] { Log::Info("Sandbox advertisement: the install button leads nowhere"); });
}

void SandboxAdViewModel::Init(float seconds, bool rewarded, std::function<void()> onWatched,
                              std::function<void()> onClose) {
    _remaining = seconds;
    _length = seconds;
    _rewarded = rewarded;
    _onWatched = std::move(onWatched);
    _onClose = std::move(onClose);
    _running = true;
    if (closeButton)
        closeButton->SetActive(false);
    // Only a rewarded advertisement can be left early; an interstitial has no button to close it
    // until the countdown ends.
    if (skipButton)
        skipButton->SetActive(rewarded);
    if (statusText)
        statusText->SetText(rewarded ? "Watch to the end to earn your reward"
                                     : "Sandbox network advertisement");
    if (auto* group = GetNode().GetComponent<CanvasGroup>()) {
        group->alpha = 0;
        Tweens::Fade(GetNode(), 1, FADE_SECONDS);
    }
    // Fills in the bar and the countdown text at once instead of a frame later. A length of 0 or
    // less finishes inside this call.
    Update(0);
}

void SandboxAdViewModel::Update(float dt) {
    if (!_running)
        return;
    _remaining -= dt;
    // The share already watched: with 3.5 of 5 seconds left the bar stands at 0.3. The clamp
    // covers a last frame that overshoots the end, and the length test avoids dividing by zero.
    if (progressBar && _length > 0)
        progressBar->fillAmount = std::clamp(1 - _remaining / _length, 0.f, 1.f);
    if (_remaining <= 0) {
        Finish();
        return;
    }
    if (countdownText) {
        // Rounded up, so 3.5 seconds left reads 4 and the text does not show 0 while time remains.
        const int seconds = static_cast<int>(std::ceil(_remaining));
        countdownText->SetText(_rewarded ? "Reward in " + std::to_string(seconds) : std::to_string(seconds));
    }
}

void SandboxAdViewModel::Finish() {
    // Stops Update from coming here again, which keeps the reward to a single call.
    _running = false;
    _remaining = 0;
    _watched = true;
    if (countdownText)
        countdownText->GetNode().Parent()->SetActive(false);
    // Hides the countdown's parent, so everything grouped with the text disappears too.
    if (skipButton)
        skipButton->SetActive(false);
    if (statusText)
        statusText->SetText(_rewarded ? "Reward earned! Close to collect it" : "Thanks for watching");
    if (closeButton) {
        closeButton->SetActive(true);
        closeButton->rect.scale = {0.4f, 0.4f};
        Tweens::Scale(*closeButton, 1, 0.25f).SetEase(Ease::OUT_BACK);
    }
    // Called last, when the view already shows its finished state.
    if (_rewarded && _onWatched)
        _onWatched();
}

void SandboxAdViewModel::CloseNow() {
    if (_closed)
        return;
    _closed = true;
    // Stops the countdown, so a skipped advertisement cannot reach Finish and pay afterwards.
    _running = false;
    // The callback is moved into a local because it leads to this view being destroyed; the
    // function being run is then not a member of it.
    if (auto close = std::move(_onClose))
        close();
}
