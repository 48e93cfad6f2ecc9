// The live-selection label above the board: the letters being selected on a pill in the colour of the line
// being drawn.
#pragma once

#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Scheduler.h"
#include "foundation/Event.h"

class BoardViewModel;
class Image;
class Text;

class ConnectingWordViewModel final : public Component {
public:
    static constexpr float BACKGROUND_HEIGHT = 75;
    static constexpr float BACKGROUND_PADDING = 40;
    // Above the board's top edge (0.16 world units of the 10-unit-high canvas).
    static constexpr float BOARD_GAP = 0.16f * 192.f;

    void Awake() override;
    // Follows the board's live selection; one frame later sits centred above the board. The board is not
    // owned and outlives this label (both belong to the game view).
    void Init(BoardViewModel& board);
    void OnUpdateSelectedLetters(const std::optional<std::string>& letters, int wordIndex);

    Text* WordText() const { return _text; }
    Image* Background() const { return _background; }

private:
    Routine PlaceAboveBoard();

    BoardViewModel* _board = nullptr;
    Image* _background = nullptr;
    Text* _text = nullptr;
    int _lastIndex = -1;
    Subscription _letters;
};
