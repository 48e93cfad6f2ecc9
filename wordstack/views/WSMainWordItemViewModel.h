// One word slot of the word-stack word panel: a row of dots while the word is hidden, the word on a coloured
// plate once it is found (revealed) or shown by a clear boost (highlighted).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "foundation/Enums.h"
#include "foundation/Event.h"
#include "foundation/Json.h"
#include "wordsearch/views/WordStackFlexibleGrid.h"

class CanvasGroup;
class Image;
class Node;
class Text;
class WSLetterTileViewModel;

class WSMainWordItemViewModel final : public WordStackFlexibleGridItem {
public:
    using State = ::WSMainWordItemState;

    static constexpr float DOT_WIDTH = 100;
    static constexpr float DOT_HEIGHT = 100;
    static constexpr float PLATE_HEIGHT = 130;
    static constexpr float FLY_DURATION = 1;
    static constexpr float FADE_OUT_DURATION = 0.3f;
    static constexpr int FLY_SORT_ORDER = 40;

    // Plate colours from the prefab: "revealedColor", "highlightColor".
    void Configure(const Json& data);
    void Awake() override;
    std::unique_ptr<Component> CloneFor(Node&) const override;

    void Init(const std::string& word, State state);
    void UpdateUI();
    // Letters fly from the destroyed tiles into the dots, then the plate shows the word.
    void OnWordRevealed(const std::vector<WSLetterTileViewModel*>& tiles);
    // The word flies from `fromWorld` (canvas units) onto the slot, then the highlight plate shows it.
    void OnWordHighlight(Vec2 fromWorld);
    bool IsThisWord(const std::string& word) const { return _word == word; }
    void TransitionOut();

    Vec2 GetSize() const override;
    float GetGlobalFontSize() const;
    const std::string& Word() const { return _word; }
    State GetState() const { return _state; }
    bool PlateShown() const;
    Color PlateColor() const;
    const std::vector<Node*>& Dots() const { return _dots; }

private:
    Node* FlyLayer() const;
    void PlayRevealEffect();

    Node* _wrapperTrans = nullptr;
    Node* _dotGrid = nullptr;
    Node* _dotTemplate = nullptr;
    Node* _revealedUITrans = nullptr;
    Text* _revealedText = nullptr;
    Image* _revealedBackground = nullptr;
    CanvasGroup* _wrapperCanvasGroup = nullptr;
    Node* _revealVFX = nullptr;  // template, inactive
    Color _revealedColor{0.36f, 0.48f, 0.91f, 1};
    Color _highlightColor{0.99f, 0.32f, 0.57f, 1};
    std::string _word;
    bool revealed = false;
    std::vector<Node*> _dots;  // children of the dot row, in letter order
    State _state = State::HIDDEN;
    Subscription _tap;  // a revealed word opens its meaning
};
