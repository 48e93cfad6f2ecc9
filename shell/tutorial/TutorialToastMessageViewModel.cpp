// Tutorial message box: text, height fitted to the text, fade and pop on first show.
#include "shell/tutorial/TutorialToastMessageViewModel.h"

#include <algorithm>

#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "platform/Log.h"

namespace {
// Sets a step's text and refits the card's height on each message, but plays the pop and fade only
// for the first one.
constexpr float MIN_HEIGHT = 220;
constexpr float TEXT_PADDING = 110;
}  // namespace

void TutorialToastMessageViewModel::Awake() {
    background = GetNode().GetComponent<Image>();
    if (Node* n = GetNode().Find("MessageText"))
        messageText = n->GetComponent<Text>();
    if (!messageText)
        Log::Error("TutorialToastMessage has no MessageText");
}

void TutorialToastMessageViewModel::SetMessage(const std::string& text) {
    if (messageText)
        messageText->SetText(text);
    RebuildLayout();
    // Later messages change text and height in place, without replaying the entrance.
    if (_shown)
        return;
    _shown = true;
    Node& node = GetNode();
    node.rect.scale = {0.9f, 0.9f};
    Tweens::Scale(node, 1.f, FADE_DURATION).SetEase(Ease::OUT_BACK);
    Tweens::Value(node, 0, 1, FADE_DURATION, [this](float a) {
        // Looked up on each tick; without a CanvasGroup the fade does nothing and the pop still
        // plays.
        if (auto* g = GetNode().GetComponent<CanvasGroup>())
            g->alpha = a;
    });
}

void TutorialToastMessageViewModel::RebuildLayout() {
    if (!messageText)
        return;
    const float h = messageText->GetPreferredHeight() + TEXT_PADDING;
    // Text 80 high gives 190, raised to the minimum of 220; text 150 high gives 260. The height is
    // set afresh, so a shorter message shrinks the card again.
    GetNode().rect.sizeDelta.y = std::max(MIN_HEIGHT, h);
}

std::string TutorialToastMessageViewModel::Message() const {
    return messageText ? messageText->GetText() : std::string{};
}
