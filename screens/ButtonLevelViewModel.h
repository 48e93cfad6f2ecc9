// The word-search play button: "Level 12", reused on the level end.
#pragma once

#include "engine/Component.h"
#include "foundation/Event.h"

class Text;

class ButtonLevelViewModel final : public Component {
public:
    Event<> EventClickPlay;

    void OnClickPlay();
    // Shows the player's word-search level again (the level end calls it after a level up).
    void Refresh();

    void Awake() override;
    void OnEnable() override;

private:
    Text* playText = nullptr;  // non-owning: the button's label
    Subscription _click;
};
