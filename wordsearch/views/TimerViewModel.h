// The countdown of the timed modes: minutes and seconds left beside a clock, turning orange at 10 s and red
// at 5 s; sits at the board's top-right corner.
#pragma once

#include <optional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Scheduler.h"
#include "foundation/Event.h"

class BaseGamePlayModel;
class BoardViewModel;
class Image;
class Text;

class TimerViewModel final : public Component {
public:
    static constexpr Color NORMAL_TIME_COLOR{1, 1, 1, 1};
    static constexpr Color WARNING_TIME_COLOR{1, 0.40784314f, 0, 1};
    static constexpr Color ALERT_TIME_COLOR{1, 0.07450981f, 0, 1};
    static constexpr Color TUTORIAL_TIME_COLOR{1, 1, 1, 1};
    static constexpr float FADE_DURATION = 0.5f;
    static constexpr float COLOR_DURATION = 0.2f;
    static constexpr float WARNING_SECONDS = 10;
    static constexpr float ALERT_SECONDS = 5;
    // Beside the board's corner (0.16 world units of the 10-unit-high canvas).
    static constexpr float BOARD_GAP = 0.16f * 192.f;

    static Color ColorFor(float secondsLeft);

    void Awake() override;
    // Follows the model's clock; one frame later it stands at the board's corner and fades in. Neither is
    // owned: the game view keeps both alive while the timer is bound (Hide unbinds it).
    void Init(BaseGamePlayModel& gamePlayModel, BoardViewModel& board);
    void OnTimeChanged(float secondsLeft);
    void StartTutorial();
    void StopTutorial();
    void TransitionOut();
    void Hide();
    void Show();

    Text* TimeText() const { return _text; }
    Image* ClockIcon() const { return _icon; }

private:
    Routine PlaceAndFadeIn();
    void SetColor(Color c, bool animate);

    BoardViewModel* _board = nullptr;
    Text* _text = nullptr;
    Image* _icon = nullptr;
    bool _tutorial = false;
    std::optional<Color> _target;  // the colour the text and clock show or are tweening to
    Subscription _timeChanged;
};
