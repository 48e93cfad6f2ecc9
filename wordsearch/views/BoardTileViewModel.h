// One tile of the word-search board on screen: its letter in the colour of its display state, the state
// animations, and the selection sounds.
#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"
#include "foundation/Enums.h"
#include "foundation/Event.h"

class BoardTileModel;
class BoardViewModel;
class Node;
class Text;

class BoardTileViewModel final : public Component {
public:
    static constexpr Color SELECTING_COLOR{1, 1, 1, 1};
    static constexpr Color NORMAL_COLOR{0, 0, 0, 1};
    static constexpr Color HINTED_COLOR{1, 0, 0, 1};
    static constexpr Color CLEARED_COLOR{0.95f, 0.95f, 0.95f, 1};
    static constexpr float FADE_DURATION = 0.2f;
    static constexpr float FLY_DURATION = 0.5f;
    // TILE_CONNECT_1 to TILE_CONNECT_12 and their volume.
    static constexpr const char* tileSounds[12] = {"soundA", "soundB", "soundC", "soundD",
                                                   "soundE", "soundF", "soundG", "soundH",
                                                   "soundI", "soundJ", "soundK", "soundL"};
    static constexpr float TILE_SOUND_VOLUME = 0.2f;
    // The hint token's 9 world units per second, with the 1920-unit canvas 10 world units high.
    static constexpr float HINT_TOKEN_SPEED = 9.f * 192.f;
    // Above the board and the flying letters.
    static constexpr int HINT_TOKEN_SORT_ORDER = 60;

    void Awake() override;
    // A copy is an unbound tile view (the board binds it with Init).
    std::unique_ptr<Component> CloneFor(Node&) const override {
        return std::make_unique<BoardTileViewModel>();
    }

    // `tile` and `board` are not owned; the board view keeps both alive while this view is bound.
    void Init(BoardTileModel& boardTileModel, int fontSize, BoardViewModel& boardViewModel);
    // Lets go of the tile: animations stop and a hint token on its way is dropped.
    void Unbind();
    void UpdateUI(bool isInit);
    void FadeIn(float delay);
    void FadeOut(float delay);
    void OnSelected(int index, bool changedDirection);
    // White, or black on a light colour-blind-safe line.
    Color SelectingLetterColor() const;
    void OnDeselected(ConnectActionStatus actionStatus);
    void OnDeselectedWithSound(ConnectActionStatus actionStatus, int index);
    // Flies a copy of this tile into letter `index` of a word label (the word list), then drops the copy.
    void CloneMeAndFlyToTarget(Text& wordLabel, int index);
    void PlayTutorial();
    void StopTutorial();

    BoardTileModel* Tile() const { return _tile; }
    Text* Letter() const { return _letter; }
    Node& LetterNode() const;
    // The hint token flying to this tile, if one is.
    Node* HintToken() const { return _hintToken; }

private:
    void DrawAsAtStart();
    void FlyToTarget(Text& wordLabel, int index);
    void PlayHintArrival();
    void SetLetterColor(Color c);
    void DropHintToken();

    BoardTileModel* _tile = nullptr;
    BoardViewModel* _board = nullptr;
    Text* _letter = nullptr;
    Node* _hintToken = nullptr;  // a child of this tile's node while it flies
    Subscription _displayChanged;
};
