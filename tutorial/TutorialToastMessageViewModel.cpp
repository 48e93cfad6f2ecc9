// Tutorial message box: text, height fitted to the text, fade and pop on first show.
#include "tutorial/TutorialToastMessageViewModel.h"

#include <algorithm>

#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "platform/Log.h"

namespace {
constexpr float MIN_HEIGHT = 220;
constexpr float TEXT_PADDING = 110;
constexpr float TEXT_INSET = 70;      // the message's margin inside the card, top and bottom together
constexpr float TAP_HINT_SPACE = 76;  // what the tap hint adds at the foot of the card
}  // namespace

void TutorialToastMessageViewModel::Awake() {
    background = GetNode().GetComponent<Image>();
    if (Node* n = GetNode().Find("MessageText"))
        messageText = n->GetComponent<Text>();
    if (!messageText)
        Log::Error("TutorialToastMessage has no MessageText");
    _tapHint = GetNode().Find("TapHint");
}

void TutorialToastMessageViewModel::ShowTapHint(bool shown) {
    if (!_tapHint || _tapHint->ActiveSelf() == shown)
        return;
    _tapHint->SetActive(shown);
    RebuildLayout();
}

bool TutorialToastMessageViewModel::IsTapHintShown() const {
    return _tapHint && _tapHint->ActiveSelf();
}

void TutorialToastMessageViewModel::SetMessage(const std::string& text) {
    if (messageText)
        messageText->SetText(text);
    RebuildLayout();
    if (_shown)
        return;
    _shown = true;
    Node& node = GetNode();
    node.rect.scale = {0.9f, 0.9f};
    Tweens::Scale(node, 1.f, FADE_DURATION).SetEase(Ease::OUT_BACK);
    Tweens::Value(node, 0, 1, FADE_DURATION, [this](float a) {
        if (auto* g = GetNode().GetComponent<CanvasGroup>())
            g->alpha = a;
    });
}

void TutorialToastMessageViewModel::RebuildLayout() {
    if (!messageText)
        return;
    const float hint = IsTapHintShown() ? TAP_HINT_SPACE : 0;
    const float h = messageText->GetPreferredHeight() + TEXT_PADDING;
    GetNode().rect.sizeDelta.y = std::max(MIN_HEIGHT, h) + hint;
    // The message keeps the card's top part; the hint takes the foot.
    messageText->GetNode().rect.sizeDelta.y = -TEXT_INSET - hint;
    messageText->GetNode().rect.anchoredPosition.y = -hint / 2;
}

std::string TutorialToastMessageViewModel::Message() const {
    return messageText ? messageText->GetText() : std::string{};
}
