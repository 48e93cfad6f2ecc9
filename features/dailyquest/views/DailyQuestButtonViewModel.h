// The daily-quest button: a ring that fills with the quest's progress around a star, which turns into the
// chest once the goal is reached. Hidden without a quest in progress or waiting to be claimed; a tap opens
// the daily-quest popup.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Scheduler.h"
#include "foundation/Event.h"
#include "foundation/Json.h"

class Animator;
class Image;
class Node;

class DailyQuestButtonViewModel final : public Component {
public:
    static constexpr float FILL_SECONDS = 0.2f;
    static constexpr float PULSE_SCALE = 1.1f;
    static constexpr float PULSE_STEP_SECONDS = 0.1f;  // up, hold, down

    // The fill shown for the quest in hand, 0 to 1 (0 without one).
    static float ProgressOf();
    void Refresh(bool animate);
    void OnClick();

    // Prefab field: "fillColor", the tint of the chest once the goal is reached.
    void Configure(const Json& data);
    void Awake() override;
    void Start() override;

private:
    Node* _body = nullptr;   // non-owning: parts of this button
    Node* _ready = nullptr;  // the badge that says the chest waits
    Image* progressImage = nullptr;
    Image* starImage = nullptr;
    Animator* starAnimator = nullptr;
    Color fillColor{0.9882353f, 0.32156864f, 0.57254905f, 1};
    TweenHandle _fill;
    TweenHandle _pulse;
    Subscription _update;
    Subscription _click;
};
