// The bonus-word button of the top bar: a jar that fills with the bonus words counted towards the next
// reward, with the count on a badge; it bounces when a word flies in and shakes at a word found again.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Scheduler.h"
#include "foundation/Event.h"

class Animator;
class Image;
class Text;

class BonusWordButtonViewModel final : public Component {
public:
    static constexpr float FILL_SECONDS = 0.2f;

    // The word arrived ("Scale"), or was found again ("Rotate").
    void PlayBounce();
    void PlayShake();
    void OnClick();

    void Awake() override;
    void Start() override;

private:
    void ShowCount(std::int32_t count, bool animate);

    Image* progressImage = nullptr;  // non-owning: elements of this button
    Animator* iconAnimator = nullptr;
    Text* countText = nullptr;
    TweenHandle _fill;
    Subscription _countChange;
    Subscription _click;
};
