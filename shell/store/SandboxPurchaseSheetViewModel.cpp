// The purchase sheet's texts, buttons and slide.
#include "shell/store/SandboxPurchaseSheetViewModel.h"

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Node.h"
#include "engine/Prefab.h"
#include "engine/Text.h"
#include "engine/Tweens.h"

// Shows one purchase from slide-in to removal and passes the player's taps on as events; it
// decides nothing about the payment itself. Awake must run before Show, because it finds the card,
// buttons and status line that the other methods use. The owner then drives the sheet through
// SetBusy and SetStatus and ends it with Hide, which destroys the node. A node or component
// missing from the prefab is skipped, so a reduced prefab still works with fewer parts.
void SandboxPurchaseSheetViewModel::Configure(const Json& data) {
    if (auto it = data.find("goodColor"); it != data.end())
        _goodColor = PrefabRead::ReadColor(*it, _goodColor);
    if (auto it = data.find("badColor"); it != data.end())
        _badColor = PrefabRead::ReadColor(*it, _badColor);
}

void SandboxPurchaseSheetViewModel::Awake() {
    _card = GetNode().Find("Sheet");
    if (Node* n = GetNode().Find("SandboxBuyButton"))
        _buy = n->GetComponent<Button>();
    if (Node* n = GetNode().Find("SandboxCancelButton"))
        _cancel = n->GetComponent<Button>();
    _status = TextOf("StatusText");
    if (_buy)
        _subs += _buy->OnClick.Subscribe([this] { OnBuy.Invoke(); });
    if (_cancel)
        _subs += _cancel->OnClick.Subscribe([this] { OnCancel.Invoke(); });
}

Text* SandboxPurchaseSheetViewModel::TextOf(const char* name) const {
    Node* n = GetNode().Find(name);
    return n ? n->GetComponent<Text>() : nullptr;
}

void SandboxPurchaseSheetViewModel::Show(const std::string& product, const std::string& price,
                                         const std::string& note) {
    if (Text* t = TextOf("ProductText"))
        t->SetText(product);
    if (Text* t = TextOf("PriceText"))
        t->SetText(price);
    if (Text* t = TextOf("NoteText"))
        t->SetText(note);
    SetStatus("", true);
    if (_card) {
        // The resting place is read from the card itself, so the card must be at rest when Show is
        // called. With a rest y of 0 and a height of 400, it jumps to 400 and slides back to 0.
        const Vec2 rest = _card->rect.anchoredPosition;
        _card->rect.anchoredPosition = rest + Vec2{0, _card->rect.sizeDelta.y};
        Tweens::Move(*_card, rest, SLIDE_SECONDS).SetEase(Ease::OUT_QUAD);
    }
    if (Node* dim = GetNode().Find("Dim")) {
        if (auto* image = dim->GetComponent<CanvasGroup>())
            image->alpha = 0;
        Tweens::Fade(*dim, 1, SLIDE_SECONDS);
    }
}

void SandboxPurchaseSheetViewModel::SetStatus(const std::string& text, bool good) {
    if (!_status)
        return;
    _status->SetText(text);
    _status->color = good ? _goodColor : _badColor;
}

void SandboxPurchaseSheetViewModel::SetBusy(bool busy) {
    for (Button* button : {_buy, _cancel}) {
        if (!button)
            continue;
        button->interactable = !busy;
        // Buttons that do nothing look it.
        auto* group = button->GetNode().GetComponent<CanvasGroup>();
        // The fade needs a CanvasGroup, so a button without one gets it on the first call and
        // keeps it for later ones.
        if (!group)
            group = &button->GetNode().AddComponent<CanvasGroup>();
        group->alpha = busy ? 0.45f : 1.0f;
    }
}

void SandboxPurchaseSheetViewModel::Hide(std::function<void()> done) {
    SetBusy(true);
    Node& self = GetNode();
    if (Node* dim = GetNode().Find("Dim"))
        Tweens::Fade(*dim, 0, SLIDE_SECONDS);
    // Captures the node and not the component, since Destroy takes the component with it. `done`
    // lives in the closure, so it can still run afterwards.
    auto finish = [&self, done = std::move(done)] {
        self.Destroy();
        if (done)
            done();
    };
    // Without a card there is no slide to wait for, so `done` runs before Hide returns.
    if (!_card) {
        finish();
        return;
    }
    Tweens::Move(*_card, _card->rect.anchoredPosition + Vec2{0, _card->rect.sizeDelta.y}, SLIDE_SECONDS)
        .SetEase(Ease::IN_QUAD)
        .OnComplete(std::move(finish));
}
