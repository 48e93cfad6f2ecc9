// The message box of a tutorial step: a card with the step's text, fading in when it is placed.
#pragma once

#include <string>

#include "engine/Component.h"

class Image;
class Node;
class Text;

class TutorialToastMessageViewModel final : public Component {
public:
    static constexpr float FADE_DURATION = 0.25f;

    void Awake() override;
    void SetMessage(const std::string& text);
    // The "tap anywhere" line at the foot of the card, for steps that a tap anywhere ends.
    void ShowTapHint(bool shown);
    bool IsTapHintShown() const;
    // Grows the card to fit its text (and the tap hint).
    void RebuildLayout();
    std::string Message() const;

private:
    Text* messageText = nullptr;
    Image* background = nullptr;
    Node* _tapHint = nullptr;
    bool _shown = false;
};
