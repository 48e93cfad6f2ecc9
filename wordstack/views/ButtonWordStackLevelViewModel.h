// The word-stack play button of the home and level-end screens: "Play {level}", or "Coming soon" with its
// toast once the chapters run out.
#pragma once

#include "engine/Component.h"
#include "foundation/Event.h"

class Text;

class ButtonWordStackLevelViewModel : public Component {
public:
    // A valid press: the screen starts the word-stack game.
    Event<> EventClickPlay;

    void Awake() override;
    void OnEnable() override;
    // Reads the player's word-stack level again (also when the level changed while shown).
    void Refresh();
    void OnPress();

    bool IsComingSoon() const { return isComingSoon; }

private:
    Text* playText = nullptr;
    bool isComingSoon = false;
    Subscription _click;
};
