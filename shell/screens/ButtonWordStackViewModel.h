// The word-stack play button on the home screen, showing the player's word-stack level.
#pragma once

#include "engine/Component.h"
#include "foundation/Event.h"

class Text;

class ButtonWordStackViewModel final : public Component {
public:
    Event<> EventClickPlay;

    void OnClickPlay();
    void Refresh();

    void Awake() override;
    void OnEnable() override;

private:
    Text* playText = nullptr;  // non-owning: the button's label
    Subscription _click;
};
