// The time-challenge play button: locked (grey, with a padlock) below the unlock level, where a tap only
// says when it opens; on the level end it reads "Next challenge" or "Try again".
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "foundation/Event.h"

class Image;
class Text;

class ButtonChallengeLevelViewModel final : public Component {
public:
    static constexpr Color BACKGROUND_LOCK_COLOR{0.5f, 0.5f, 0.5f, 1};
    static constexpr Color BACKGROUND_UNLOCK_COLOR = Colors::WHITE;

    Event<> EventClickPlay;

    void SetLevelEndData(bool isWin);
    void OnClickPlay();
    bool IsLocked() const;
    // Applies the lock and the label for the player's level now.
    void Refresh();

    bool isFromLevelEnd = false;
    bool isWin = false;

    void Awake() override;
    void OnEnable() override;

private:
    void UpdateLabel();
    static int UnlockLevel();

    Node* backgroundGradient = nullptr;  // non-owning: nodes and elements of this button
    Image* backgroundImage = nullptr;
    Node* lockIcon = nullptr;
    Text* buttonText = nullptr;
    Text* captionText = nullptr;
    Subscription _click;
};
