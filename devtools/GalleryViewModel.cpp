// Builds the easing rows and keeps the gallery's tweens running.
#include "devtools/GalleryViewModel.h"

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Prefab.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "shell/LayoutHelpers.h"

namespace {
// Dot colours, picked by row index modulo 10: row 12 takes entry 2. The array must keep at least
// ten entries, or that index runs past its end.
const Color LINE_COLORS[] = {Color::Rgb255(0, 143, 255),  Color::Rgb255(255, 222, 23),
                             Color::Rgb255(0, 189, 102),  Color::Rgb255(105, 100, 159),
                             Color::Rgb255(255, 134, 61), Color::Rgb255(253, 82, 146),
                             Color::Rgb255(92, 46, 145),  Color::Rgb255(226, 69, 233),
                             Color::Rgb255(249, 38, 72),  Color::Rgb255(112, 190, 68)};
}

void GalleryViewModel::Awake() {
    Node& root = GetNode();
    _toast = root.Find("Toast");
    const char* buttons[] = {"PlayButton", "StoreButton", "CollectButton", "LockedButton"};
    // The handler keeps a copy of `name`, which points at a string literal, so it stays valid
    // after the local array is gone. The subscriptions are stored in `_buttons` to last as long as
    // this component.
    for (const char* name : buttons)
        if (Node* n = root.Find(name))
            if (auto* b = n->GetComponent<Button>())
                _buttons.push_back(b->OnClick.Subscribe([this, name] {
                    ++_clicks;
                    ShowToast(name);
                }));

    // One row per easing curve, in two columns, cloned from the template row.
    Node* rows = root.Find("Rows");
    Node* templ = rows ? rows->Find("EaseRowTemplate") : nullptr;
    if (!templ)
        return;
    const int count = static_cast<int>(Ease::COUNT);
    // Rounded up, so an odd count puts the extra row in the first column: 31 curves would give 16
    // and 15.
    const int perColumn = (count + 1) / 2;
    for (int i = 0; i < count; ++i) {
        Node* row = TransformExtension::InstantiateElement(rows, templ);
        // This name is the key by which `StartTweens` finds the row again; both places must build
        // it the same way.
        row->SetName(std::string("Ease_") + std::string(EaseName(static_cast<Ease>(i))));
        // The quotient picks the column and the remainder the place in it. With 16 rows per
        // column, row 17 lands at {480, 31}.
        row->rect.anchoredPosition = {static_cast<float>(i / perColumn) * 480.f,
                                      static_cast<float>(i % perColumn) * 31.f};
        if (auto* t = row->Find("Name")->GetComponent<Text>())
            t->SetText(std::string(EaseName(static_cast<Ease>(i))));
        if (auto* dot = row->Find("Dot")->GetComponent<Image>())
            dot->color = LINE_COLORS[i % 10];
    }
}

// The tweens start here and not in `Awake`, as they need the cloned rows with their names and rest
// positions in place.
void GalleryViewModel::Start() {
    StartTweens();
}

void GalleryViewModel::StartTweens() {
    Node& root = GetNode();
    auto chip = [&](const char* name) { return root.Find(name); };
    if (Node* n = chip("FadeChip"))
        Tweens::Fade(*n, 0.15f, 0.9f).SetEase(Ease::IN_OUT_SINE).SetLoops(-1, true);
    if (Node* n = chip("ScaleChip"))
        Tweens::Scale(*n, 0.6f, 0.8f).SetEase(Ease::IN_OUT_QUAD).SetLoops(-1, true);
    // The target is worked out from the chip's present position: one at {50, 100} heads for {50,
    // 74}.
    if (Node* n = chip("MoveChip"))
        Tweens::Move(*n, n->rect.anchoredPosition + Vec2{0, -26}, 0.6f)
            .SetEase(Ease::OUT_QUAD)
            .SetLoops(-1, true);
    if (Node* n = chip("ColourChip"))
        Tweens::ColorTo(*n, Color::Rgb255(0, 189, 102), 1.2f).SetEase(Ease::IN_OUT_SINE).SetLoops(-1, true);
    if (Node* n = chip("SizeChip"))
        Tweens::Size(*n, {100, 44}, 0.9f).SetEase(Ease::IN_OUT_BACK).SetLoops(-1, true);
    if (Node* n = chip("FillChip"))
        Tweens::Fill(*n, 1.f, 1.4f).SetEase(Ease::IN_OUT_CUBIC).SetLoops(-1, true);
    if (Node* n = chip("PunchChip")) {
        Node* p = n;
        // A punch lasts 0.6 s and the timer's period is 1.2 s, so one ends before the next begins.
        // The timer is tied to the same node its callback points to, and the call after it gives
        // the first punch without waiting.
        Timers::Every(*n, 1.2f, [p] { Tweens::PunchScale(*p, {0.35f, 0.35f}, 0.6f); });
        Tweens::PunchScale(*n, {0.35f, 0.35f}, 0.6f);
    }
    if (Node* n = chip("RotateChip"))
        Tweens::Rotate(*n, 360.f, 2.f).SetEase(Ease::IN_OUT_BACK).SetLoops(-1);
    if (Node* n = root.Find("RadialFill"))
        Tweens::Fill(*n, 0.25f, 2.5f).SetEase(Ease::IN_OUT_SINE).SetLoops(-1, true);
    if (Node* n = root.Find("BarFill"))
        Tweens::Fill(*n, 1.f, 2.f).SetEase(Ease::IN_OUT_QUAD).SetLoops(-1, true);
    // Every dot covers the same 260 units in the same 1.6 s, so the rows differ by their curve
    // alone. Rows are missing if `Awake` found no template, hence the null tests.
    for (int i = 0; i < static_cast<int>(Ease::COUNT); ++i) {
        const Ease e = static_cast<Ease>(i);
        Node* row = root.Find(std::string("Ease_") + std::string(EaseName(e)));
        Node* dot = row ? row->Find("Dot") : nullptr;
        if (dot)
            Tweens::Move(*dot, dot->rect.anchoredPosition + Vec2{260, 0}, 1.6f).SetEase(e).SetLoops(-1, true);
    }
}

void GalleryViewModel::ShowToast(const char* message) {
    if (!_toast)
        return;
    if (auto* t = _toast->Find("Label")->GetComponent<Text>())
        t->SetText(std::string(message) + " tapped");
    _toast->SetActive(true);
    if (auto* a = _toast->GetComponent<Animator>())
        a->SetTrigger("In");
    // Ends the wait of an earlier tap. With taps at 0 s and 1 s, the first routine would otherwise
    // begin hiding at 1.5 s, half a second into the second message; now the wait runs to 2.5 s.
    _hide.Stop();
    _hide = GetNode().StartRoutine(HideToastLater());
}

// Started only by `ShowToast`, after its null test, so `_toast` is set here.
Routine GalleryViewModel::HideToastLater() {
    co_await Seconds(1.5f);
    if (auto* a = _toast->GetComponent<Animator>()) {
        a->SetTrigger("Out");
        // Lets the "Out" clip finish before the node is switched off, which would otherwise cut it
        // short. Without an animator the toast goes at once.
        co_await Until([a] { return !a->IsPlaying(); });
    }
    _toast->SetActive(false);
}
