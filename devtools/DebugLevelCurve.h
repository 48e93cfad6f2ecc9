// Debug panel: picks one of the tweens' easing curves and logs it as 20 points between 0 and 40, the way a
// difficulty curve over levels would read.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ease.h"
#include "foundation/Event.h"

class Text;

class DebugLevelCurve final : public Component {
public:
    static constexpr int MAX_EASING_OPTIONS = 36;
    static constexpr int POINTS = 20;
    static constexpr float CURVE_TOP = 40;

    void Awake() override;
    void Start() override;

    void OnClickNext(int step);
    // Logs "level: {0} point: {1}" for i = 1 to 20 and shows the points.
    void OnClickCalculate();
    // The points of a curve: the eased value between 0 and 40 at i / 20, for i = 1 to 20.
    static std::vector<float> Points(Ease ease);

    const std::vector<Ease>& Options() const { return _options; }
    Ease Selected() const { return _options.empty() ? Ease::LINEAR : _options[_selected]; }

private:
    void ShowSelected();

    std::vector<Ease> _options;  // the dropdown's entries, in the tweens' order
    std::size_t _selected = 0;
    Text* easingDropdown = nullptr;  // components of the panel's nodes
    Text* resultText = nullptr;
    SubscriptionBag _subs;
};
