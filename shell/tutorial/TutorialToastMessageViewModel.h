// The message box of a tutorial step: a card with the step's text, fading in when it is placed.
#pragma once

#include <string>

#include "engine/Component.h"

class Image;
class Text;

class TutorialToastMessageViewModel final : public Component {
public:
    static constexpr float FADE_DURATION = 0.25f;

    void Awake() override;
    void SetMessage(const std::string& text);
    // Grows the card to fit its text.
    void RebuildLayout();
    std::string Message() const;

private:
    Text* messageText = nullptr;
    Image* background = nullptr;
    bool _shown = false;
};
