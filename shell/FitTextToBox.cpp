// Font size search for a text that must fit its box.
#include "shell/FitTextToBox.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/Text.h"

namespace {
// Half a unit of rounding is no overflow.
constexpr float SLACK = 0.5f;
constexpr float STEP = 1;

// The preferred size is read from the text as it stands, so the font size to be tried must already
// be set on it.
bool Fits(const Text& text, Vec2 box) {
    const Vec2 preferred = text.GetPreferredSize();
    return preferred.x <= box.x + SLACK && preferred.y <= box.y + SLACK;
}
}  // namespace

void FitTextToBox::Awake() {
    _text = GetNode().GetComponent<Text>();
    if (!_text)
        return;
    _authored = _text->fontSize;
    _textChanged = _text->OnTextChanged.Subscribe([this](const Text&) { Fit(); });
}

void FitTextToBox::Start() {
    Fit();
}

void FitTextToBox::Update(float) {
    const Vec2 box = GetNode().RectSize();
    if (box.x != _fittedBox.x || box.y != _fittedBox.y)
        Fit();
}

// Each search restarts at the authored size, which is how text grows back after shrinking. With 40
// authored and a minimum of 36 it tries 40, 39, 38, 37 and 36, and 36 stays even if it is too big.
void FitTextToBox::Fit() {
    if (!_text)
        return;
    const Vec2 box = GetNode().RectSize();
    _fittedBox = box;
    // Text authored below the minimum keeps its own size: the floor never raises it.
    const float floor = std::min(minFontSize, _authored);
    float size = _authored;
    _text->fontSize = size;
    while (size - STEP >= floor && !Fits(*_text, box)) {
        size -= STEP;
        _text->fontSize = size;
    }
}
