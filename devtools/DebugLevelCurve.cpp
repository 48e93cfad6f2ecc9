// The easing-curve printer of the debug menu.
#include "devtools/DebugLevelCurve.h"

#include <fmt/format.h>

#include "devtools/DebugBind.h"
#include "engine/Text.h"
#include "platform/Log.h"

// Samples an easing curve at evenly spaced steps and prints the results as a difficulty curve over
// levels. Start fills the list of curves, the buttons move the selection through it, and the
// calculate button logs and shows the points of the selected one. The division is done in float,
// since whole numbers would give 0 for each step but the last. A linear curve gives 2, 4, 6 and so
// on up to 40.
std::vector<float> DebugLevelCurve::Points(Ease ease) {
    std::vector<float> points;
    for (int i = 1; i <= POINTS; ++i)
        points.push_back(CURVE_TOP * EvaluateEase(ease, static_cast<float>(i) / POINTS));
    return points;
}

void DebugLevelCurve::Awake() {
    Node& panel = GetNode();
    easingDropdown = DebugBind::Part<Text>(panel, "EasingName");
    resultText = DebugBind::Part<Text>(panel, "ResultText");
    // There is no list to unfold: a tap on the dropdown steps forward, just as the next button
    // does.
    _subs += DebugBind::OnClick(panel, "EasingDropdown", [this] { OnClickNext(1); });
    _subs += DebugBind::OnClick(panel, "PreviousButton", [this] { OnClickNext(-1); });
    _subs += DebugBind::OnClick(panel, "NextButton", [this] { OnClickNext(1); });
    _subs += DebugBind::OnClick(panel, "CalculateButton", [this] { OnClickCalculate(); });
}

void DebugLevelCurve::Start() {
    // The tweens have fewer curves than the 36 the list may hold: every one of them is offered.
    _options.clear();
    // The casts rely on the curves being numbered from 0 without gaps, with COUNT after the last.
    for (int i = 0; i < static_cast<int>(Ease::COUNT) && i < MAX_EASING_OPTIONS; ++i)
        _options.push_back(static_cast<Ease>(i));
    _selected = 0;
    ShowSelected();
}

void DebugLevelCurve::OnClickNext(int step) {
    if (_options.empty())
        return;
    const auto n = static_cast<int>(_options.size());
    // Adding n before the second remainder wraps backward steps, as the first remainder can be
    // negative. With 10 curves, a step of -1 from 0 gives -1, then 9, the last curve.
    _selected = static_cast<std::size_t>(((static_cast<int>(_selected) + step) % n + n) % n);
    ShowSelected();
}

void DebugLevelCurve::OnClickCalculate() {
    const auto points = Points(Selected());
    std::string shown;
    for (std::size_t i = 0; i < points.size(); ++i) {
        Log::Info(fmt::format("level: {0} point: {1}", i + 1, points[i]));
        // Five points go on a row: indexes 5, 10 and 15 start a new line and the others follow
        // after spaces, so 20 points make four rows.
        shown += fmt::format("{}{:.1f}", i == 0 ? "" : i % 5 == 0 ? "\n" : "   ", points[i]);
    }
    if (resultText)
        resultText->SetText(shown);
}

void DebugLevelCurve::ShowSelected() {
    if (easingDropdown)
        easingDropdown->SetText(std::string(EaseName(Selected())));
    // The old points are cleared so that they do not stand under the name of another curve.
    if (resultText)
        resultText->SetText("");
}
