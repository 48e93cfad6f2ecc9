// The label above the word-stack board showing the letters being selected, on a pill that fits them.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "foundation/Enums.h"
#include "foundation/Event.h"

class Image;
class Node;
class Text;
class WSLetterBoardViewModel;

class WSConnectingWordViewModel final : public Component {
public:
    static constexpr float BACKGROUND_HEIGHT = 70;
    static constexpr float BACKGROUND_PADDING = 80;

    void Awake() override;
    // Follows the board's selection; `board` is not owned (the subscription ends with either).
    void Bind(WSLetterBoardViewModel& board);
    void OnSelectionChanged(const std::string& letters);

    Text* WordText() const { return wordText; }
    Vec2 BackgroundSize() const { return backgroundSize; }

private:
    Text* wordText = nullptr;
    Image* backgroundImage = nullptr;
    Node* backgroundRectTransform = nullptr;
    Vec2 backgroundSize{0, BACKGROUND_HEIGHT};
    Subscription _selection;
};
