// Countdown label: time text, warning colours, placement and fades.
#include "wordsearch/views/TimerViewModel.h"

#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "foundation/Utils.h"
#include "shell/ThemeManager.h"
#include "wordsearch/BaseGamePlayModel.h"
#include "wordsearch/views/BoardViewModel.h"

// Shows the time left as text, coloured by how little remains, beside the board's corner. Init
// binds the model's clock and snaps to the starting look; after that OnTimeChanged rewrites the
// text and lets SetColor tween when the colour changes. The tutorial suspends these updates, and
// _target remembers the last colour asked for.
Color TimerViewModel::ColorFor(float secondsLeft) {
    // Orange and red read alike to the red-blind: the colour-blind-safe warnings differ in lightness too.
    // Timer tests run without the app's managers, so the theme manager is optional here.
    const bool colorBlind = ThemeManager::Instance && ThemeManager::Instance->Palette().IsColorBlind();
    const MeaningColors& safe = MeaningPalettes::COLOR_BLIND_SAFE;
    // The tighter limit is tested first, as 4 s is also below the warning limit. Both limits are
    // inclusive: 5 is alert, 5.1 and 10 are warning, 10.1 is normal.
    if (secondsLeft <= ALERT_SECONDS)
        return colorBlind ? Color::Rgb255(safe.timerAlert.r, safe.timerAlert.g, safe.timerAlert.b)
                          : ALERT_TIME_COLOR;
    if (secondsLeft <= WARNING_SECONDS)
        return colorBlind ? Color::Rgb255(safe.timerWarning.r, safe.timerWarning.g, safe.timerWarning.b)
                          : WARNING_TIME_COLOR;
    return NORMAL_TIME_COLOR;
}

void TimerViewModel::Awake() {
    Node& n = GetNode();
    if (Node* t = n.Find("TimeText"))
        _text = t->GetComponent<Text>();
    if (Node* i = n.Find("ClockIcon"))
        _icon = i->GetComponent<Image>();
    // Init uses the group without a null check, so Awake must have run first.
    if (!n.GetComponent<CanvasGroup>())
        n.AddComponent<CanvasGroup>();
}

void TimerViewModel::Init(BaseGamePlayModel& model, BoardViewModel& board) {
    _board = &board;
    _tutorial = false;
    // Forgetting the target makes SetColor apply the colour even if it was the last one asked for.
    // A level resumed at 4 s starts in the alert colour, with no tween.
    _target.reset();
    _timeChanged = model.OnTimeChangedEvent.Subscribe([this](float left) { OnTimeChanged(left); });
    // A fade still running from before would overwrite the zero alpha.
    Tweens::Kill(GetNode());
    GetNode().GetComponent<CanvasGroup>()->alpha = 0;
    const float left = model.GetTimeLeftSeconds();
    if (_text)
        _text->SetText(WordSearch::Utils::FormatMinutesSeconds(std::max(0.f, left)));
    SetColor(ColorFor(left), false);
    GetNode().StopAllRoutines();
    GetNode().StartRoutine(PlaceAndFadeIn());
}

Routine TimerViewModel::PlaceAndFadeIn() {
    co_await NextFrame();
    if (_board) {
        const Node& board = _board->GetNode();
        const Rect r = board.LocalRect();
        const Vec2 corner = board.WorldMatrix().Apply({r.x + r.w, r.y});
        GetNode().SetWorldPosition(corner + Vec2{BOARD_GAP, -BOARD_GAP});
    }
    // Fades in only after the move, so the timer is not seen at its old place.
    Tweens::Fade(GetNode(), 1, FADE_DURATION);
}

void TimerViewModel::SetColor(Color c, bool animate) {
    // The clock changes every frame: a tween starts only when the colour to reach changes.
    if (_target && *_target == c)
        return;
    _target = c;
    auto apply = [&](Node& n, Color& current) {
        // Killed before the comparison: a tween towards the previous colour would otherwise carry
        // on even when the current colour already matches.
        Tweens::Kill(n);
        if (current == c)
            return;
        if (animate)
            Tweens::ColorTo(n, c, COLOR_DURATION);
        else
            current = c;
    };
    if (_text)
        apply(_text->GetNode(), _text->color);
    if (_icon)
        apply(_icon->GetNode(), _icon->color);
}

void TimerViewModel::OnTimeChanged(float secondsLeft) {
    if (_tutorial)
        return;
    if (_text)
        _text->SetText(WordSearch::Utils::FormatMinutesSeconds(std::max(0.f, secondsLeft)));
    SetColor(ColorFor(secondsLeft), true);
}

void TimerViewModel::StartTutorial() {
    _tutorial = true;
    SetColor(TUTORIAL_TIME_COLOR, true);
}

// The colour is left as it is. The next clock change corrects it: at 4 s it differs from _target
// and tweens to the alert colour.
void TimerViewModel::StopTutorial() {
    _tutorial = false;
}

void TimerViewModel::TransitionOut() {
    Tweens::Fade(GetNode(), 0, FADE_DURATION);
}

void TimerViewModel::Hide() {
    _timeChanged.Reset();
    GetNode().SetActive(false);
}

// Does not bind the clock again: after Hide the text stays frozen until the next Init.
void TimerViewModel::Show() {
    GetNode().SetActive(true);
}
