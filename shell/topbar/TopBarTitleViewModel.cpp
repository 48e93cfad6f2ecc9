// Setting the title, and its presentation: fade in large at the centre, hold, then settle under the bar.
#include "shell/topbar/TopBarTitleViewModel.h"

#include <algorithm>
#include <cmath>

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Tweens.h"

// Shows the title and subtitle on one plate sized to fit them, and can present them large at the
// centre first. Awake records the authored colour, font sizes and plate opacity, because the
// presentation and the row layout change them and each SetTitle starts from them again. SetTitle
// puts the row in its resting state, then either stops there or starts Present, which animates
// back to that state.
void TopBarTitleViewModel::Awake() {
    Node& node = GetNode();
    if (Node* t = node.Find("TitleText")) {
        _title = t->GetComponent<Text>();
        if (_title) {
            _titleColor = _title->color;
            _titleFontSize = _title->fontSize;
        }
    }
    _plate = node.Find("Plate");
    _subtitlePlate = node.Find("SubtitlePlate");
    if (Node* t = node.Find("SubtitleText"))
        _subtitle = t->GetComponent<Text>();
    if (_subtitle)
        _subtitleFontSize = _subtitle->fontSize;
    if (_plate)
        if (auto* img = _plate->GetComponent<Image>())
            _plateAlpha = img->color.a;
    // The dim covers the whole screen, so it lives higher up in the top bar than the title's slot.
    for (Node* up = node.Parent(); up && !titleDim; up = up->Parent())
        if (Node* dim = up->Find("TitleDim"))
            titleDim = dim->GetComponent<Image>();
}

std::string TopBarTitleViewModel::Title() const {
    return _title ? _title->GetText() : std::string();
}

std::string TopBarTitleViewModel::Subtitle() const {
    return _subtitle && _subtitlePlate && _subtitlePlate->ActiveSelf() ? _subtitle->GetText() : std::string();
}

void TopBarTitleViewModel::ShowPlate(bool show) {
    if (!_plate)
        return;
    _plate->SetActive(show);
    if (auto* img = _plate->GetComponent<Image>())
        img->color.a = _plateAlpha;
}

void TopBarTitleViewModel::SetTitle(const std::string& text, bool isAnimate, const std::string& subtitle) {
    if (!_title)
        return;
    // Stopping the routine prevents its later steps; the tweens it already started must be killed
    // separately, or they would keep changing the row reset below.
    _presenting.Stop();
    Node& node = GetNode();
    Tweens::Kill(node);
    Tweens::Kill(_title->GetNode());
    if (_plate)
        Tweens::Kill(*_plate);
    _title->SetText(text);
    _title->color = _titleColor;
    ShowPlate(!text.empty());
    if (_subtitle && _subtitlePlate) {
        _subtitle->SetText(subtitle);
        _subtitlePlate->SetActive(!subtitle.empty() && !text.empty());
    }
    // Must follow the text and visibility changes: it measures the new texts and reads whether the
    // subtitle plate is active.
    LayoutRow();
    node.rect.anchoredPosition = {0, 0};
    node.rect.scale = {1, 1};
    if (!isAnimate) {
        if (titleDim) {
            // The dim's tweens were not killed above, so a fade from an interrupted presentation
            // may still be running.
            Tweens::Kill(titleDim->GetNode());
            titleDim->color = disableColor;
            titleDim->GetNode().SetActive(false);
        }
        return;
    }
    _presenting = node.StartRoutine(Present());
}

void TopBarTitleViewModel::LayoutRow() {
    const bool pill = _subtitle && _subtitlePlate && _subtitlePlate->ActiveSelf();
    // Measures from the authored sizes, so the shrinking done for an earlier, longer title does
    // not carry over.
    _title->fontSize = _titleFontSize;
    if (_subtitle)
        _subtitle->fontSize = _subtitleFontSize;
    const float fixed = 2 * PLATE_PAD + (pill ? PILL_GAP + 2 * PILL_PAD : 0);
    const float room = GetNode().RectSize().x - fixed;
    float titleWidth = _title->GetPreferredWidth();
    float pillWidth = pill ? _subtitle->GetPreferredWidth() : 0;
    if (titleWidth + pillWidth > room && titleWidth + pillWidth > 0) {
        // Both texts shrink by the same factor. With room 836 and widths 700 and 400, k is 0.76,
        // so a size of 60 becomes 45. MIN_FONT_SIZE takes precedence over fitting.
        const float k = room / (titleWidth + pillWidth);
        _title->fontSize = std::max(MIN_FONT_SIZE, std::floor(_titleFontSize * k));
        if (pill)
            _subtitle->fontSize = std::max(MIN_FONT_SIZE, std::floor(_subtitleFontSize * k));
        titleWidth = _title->GetPreferredWidth();
        pillWidth = pill ? _subtitle->GetPreferredWidth() : 0;
    }
    titleWidth = std::ceil(titleWidth) + 2;
    pillWidth = pill ? std::ceil(pillWidth) + 2 * PILL_PAD : 0;
    const float content = titleWidth + (pill ? PILL_GAP + pillWidth : 0);
    const float plateWidth = std::max(MIN_PLATE_WIDTH, content + 2 * PLATE_PAD);
    // Centres title, gap and pill around x = 0. Widths 302 and 156 give a content of 478, so left
    // is -239, the title sits at -88 and the pill at 161.
    const float left = -content / 2;
    Node& title = _title->GetNode();
    title.rect.sizeDelta.x = titleWidth;
    title.rect.anchoredPosition.x = left + titleWidth / 2;
    if (_plate)
        _plate->rect.sizeDelta.x = plateWidth;
    if (pill) {
        _subtitlePlate->rect.sizeDelta.x = pillWidth;
        _subtitlePlate->rect.anchoredPosition.x = left + titleWidth + PILL_GAP + pillWidth / 2;
    }
}

Routine TopBarTitleViewModel::Present() {
    Node& node = GetNode();
    if (titleDim) {
        Node& dim = titleDim->GetNode();
        Tweens::Kill(dim);
        titleDim->color = disableColor;
        dim.SetActive(true);
        Tweens::Fade(dim, DIM_ALPHA, 0.5f);
    }
    node.SetWorldPosition(Scene::Get().CanvasSize() / 2.0f);
    _title->color = titleDisableColor;
    Tweens::Fade(_title->GetNode(), 1, 0.5f);
    if (_plate)
        if (auto* img = _plate->GetComponent<Image>()) {
            img->color.a = 0;
            Tweens::Fade(*_plate, _plateAlpha, 0.5f);
        }
    // Large, but never wider than the screen.
    const float plateWidth = _plate ? _plate->RectSize().x : node.RectSize().x;
    // On a canvas 1080 wide, a 600 plate gets the full 1.3, while a 1200 plate is held to about
    // 0.85.
    const float scale = std::min(PRESENT_SCALE, Scene::Get().CanvasSize().x * 0.94f / plateWidth);
    Tweens::Scale(node, scale, 0.5f).SetEase(Ease::OUT_BACK);
    // Includes the 0.5 s fade-in, leaving about a second at full size.
    co_await Seconds(1.5f);

    if (titleDim) {
        Node* dim = &titleDim->GetNode();
        Tweens::Fade(*dim, 0, 0.2f).OnComplete([dim] { dim->SetActive(false); });
    }
    Tweens::Scale(node, 1.0f, 1.0f).SetEase(Ease::IN_OUT_QUAD);
    Tweens::Move(node, {0, 0}, 1.0f).SetEase(Ease::IN_OUT_QUAD);
    // Keeps IsPresenting true until the row has settled.
    co_await Seconds(1.0f);
}
