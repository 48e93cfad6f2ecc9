// One drawn tile of the word-stack board: its letter on a tile picture whose colour shows the tile's state,
// and its animations (fall, glide, vanish, hint token, selection feedback).
#pragma once

#include <functional>
#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"
#include "foundation/Enums.h"
#include "foundation/Json.h"
#include "wordstack/WSLetterModel.h"

class Animator;
class Image;
class Node;
class Text;
class WSLetterBoardViewModel;

class WSLetterTileViewModel final : public Component {
public:
    static constexpr const char* CLONE_NAME = "WSLetterTile(Clone)";
    static constexpr float GEM_DROP_DOWN_SPEED = 2500;  // units per second
    static constexpr float GEM_MOVE_TO_DURATION = 0.3f;
    static constexpr Vec2 VFX_LOCAL_POS{0, 10};  // canvas y points down: 10 units below the centre
    static constexpr float COLOR_DURATION = 0.2f;
    // The letter-size setting's large letters against the prefab's (small) size: the widest letter, W, still
    // fits the tile.
    static constexpr float LARGE_LETTER_SCALE = 1.18f;
    static constexpr float DESTROY_DELAY = 0.5f;
    // The hint token's 9 world units per second, with the 1920-unit canvas 10 world units high.
    static constexpr float HINT_TOKEN_SPEED = 9.f * 192.f;

    // Colours come from the prefab: "normalColor", "selectedColor", "hintedColor".
    void Configure(const Json& data);
    void Awake() override;
    std::unique_ptr<Component> CloneFor(Node&) const override;

    // `board` is not owned and outlives the tile (it owns the tile's node).
    void Init(const WSLetterModel& letter, WSLetterBoardViewModel& board);
    void DestroyMe();
    // Glides to the centre of cell (x + shiftX, y) at GEM_DROP_DOWN_SPEED; the copy takes the cell (x, y).
    void DropDown(int x, int y, int shiftX, std::function<void()> callback);
    // Glides to the centre of cell (x, y) in GEM_MOVE_TO_DURATION.
    void MoveTo(int x, int y, std::function<void()> callback);
    void OnSelected(int index, bool changedDirection);
    void OnDeselected(ConnectActionStatus status, WSSelectionDirection wordDirection);
    void OnDeselectedWithSound(ConnectActionStatus status, int index);
    // A hint token flies from `flyFromWorld` (canvas units) to the tile, which then takes the hint colour.
    void ShowHint(Vec2 flyFromWorld);
    void TransitionOut();
    void UpdateTileSortingLayer();
    // Marks the tile for the first tutorial: the selection colour and a bounce, without a sound.
    void ShowTutorialHighlight();

    char Letter() const { return _letterDataModel.Letter(); }
    int X() const { return _letterDataModel.X(); }
    int Y() const { return _letterDataModel.Y(); }
    WSCell Pos() const { return _letterDataModel.Pos(); }
    const WSLetterModel& LetterModel() const { return _letterDataModel; }
    Text* LetterText() const { return letterText; }
    Node& TileRectTransform() const { return GetNode(); }
    bool IsHinted() const { return hinted; }
    bool IsDestroying() const { return _destroying; }
    Color BackgroundColor() const;

private:
    void SetBackgroundColor(Color c);
    Color RestColor() const { return hinted ? HintedColor() : normalColor; }
    // The prefab's colours, or the colour-blind-safe ones when that setting is on.
    Color SelectedColor() const;
    Color HintedColor() const;

    Text* letterText = nullptr;
    float _smallFontSize = 72;
    Vec2 _smallLetterBox;
    bool _smallSizeKnown = false;
    Text* debugPosText = nullptr;
    Image* backgroundSpriteRenderer = nullptr;
    Node* parent = nullptr;  // the visible part
    Animator* animator = nullptr;
    Node* destroyVFX = nullptr;  // template, inactive
    Color normalColor = Colors::WHITE;
    Color selectedColor{1.f, 0.84f, 0.31f, 1};
    Color hintedColor{0.56f, 0.89f, 0.69f, 1};
    WSLetterModel _letterDataModel{0, 0, ' '};
    WSLetterBoardViewModel* _letterBoardViewModel = nullptr;  // non-owning
    bool hinted = false;
    bool _destroying = false;
};
