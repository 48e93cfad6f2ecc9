// The coloured bar under the letters of a selection: it follows the finger, settles on a found word in that
// word's colour, and serves the tutorial as an animated pointer.
#pragma once

#include <cstddef>

#include "engine/Component.h"
#include "engine/Math.h"
#include "foundation/Enums.h"

class BoardTileViewModel;
class BoardViewModel;
class CurrentSelectingWordModel;
class Image;
class Node;

class ConnectLineSpriteViewModel final : public Component {
public:
    static constexpr float DEFAULT_LINE_HEIGHT = 95;
    static constexpr float BIG_LINE_HEIGHT = 135;
    static constexpr float DEFAULT_LINE_PPU_MULTIPLIER = 0.75f;
    static const Color lineColorsFound[10];
    static const Color lineColorsConnecting[10];
    static constexpr const char* SOLVED_WORD_SOUND = "tile_connect_6";
    static constexpr float SOLVED_WORD_VOLUME = 0.5f;

    static Color GetConnectingLineColor(int index);
    static Color GetFoundLineColor(int index);

    void Awake() override;

    // `board` is not owned and outlives its lines.
    void Init(BoardViewModel& board, BoardTileViewModel& startTile, int foundWordCount);
    // One drag step: `farthest` is the last tile on the board in the snapped direction (or null),
    // `lastSelected` the selection's last tile; the bar always covers the selected letters.
    void DoUpdate(Vec2 fingerCanvas, BoardTileViewModel* farthest,
                  BoardTileViewModel* lastSelected = nullptr);
    // Settles on the selection for a found word (true) or goes away: a word of two letters or more that
    // was not taken shakes and fades out with a soft sound, so the player sees it was tried. `firstTile` is
    // the released run's first tile (the release may have aimed the run beside the dragged one), null for
    // the tile the line started on.
    bool OnFingerReleased(ConnectActionStatus actionStatus, BoardTileViewModel* firstTile,
                          BoardTileViewModel* lastTile, std::size_t selectedCount = 0);

    static constexpr float WRONG_SHAKE_DURATION = 0.3f;
    static constexpr float WRONG_FADE_DELAY = 0.15f;
    static constexpr float WRONG_FADE_DURATION = 0.25f;
    void InitSolvedWord(BoardViewModel& board, BoardTileViewModel& startTile, BoardTileViewModel& endTile,
                        int solvedIndex);
    void PlayWordHintForTutorialAnimation(BoardViewModel& board, BoardTileViewModel& startTile,
                                          BoardTileViewModel& endTile);
    void TransitionOut(int index);

    float GetLineHeight() const;
    // The room the bar leaves around the letters at its ends, from the board's font size.
    float LetterAllowance() const;
    // The board's font size changed: the bar keeps its ends over the same tiles with the new room
    // (`oldAllowance` is the room it was sized with).
    void RefitLetters(float oldAllowance);
    bool IsConnectingWord() const { return isConnecting; }
    int SolvingIndex() const { return solvingIndex; }
    WordDirection Direction() const { return direction; }
    // The bar's length and thickness in canvas units.
    Vec2 BarSize() const;
    Color BarColor() const;

private:
    void Prepare(BoardViewModel& board, BoardTileViewModel& startTile);
    void SetLinePositionAndRotation(Vec2 start, Vec2 end);
    void SetLineSize(bool isFromDragging, Vec2 start, Vec2 end);
    float LengthTo(bool isFromDragging, Vec2 start, Vec2 end) const;

    BoardViewModel* _board = nullptr;
    Node* _bar = nullptr;
    Image* lineImage = nullptr;
    BoardTileViewModel* startTile = nullptr;  // null once settled
    WordDirection direction = WordDirection::TOP;
    bool isConnecting = false;
    int solvingIndex = 0;
};
