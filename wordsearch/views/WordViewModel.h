// One word of the word list: the word in capitals, black while it is to be found, light grey once found,
// white over its marker while it carries the butterfly; the found word's pop and the letters flying into it.
#pragma once

#include <vector>

#include "engine/Math.h"
#include "foundation/Event.h"
#include "wordsearch/views/FlexibleGrid.h"

class BoardTileModel;
class BoardViewModel;
class Node;
class TargetWordViewModel;
class Text;
class WordModel;

class WordViewModel final : public FlexibleGridItem {
public:
    static constexpr Color ACTIVE_COLOR{0, 0, 0, 1};
    // Dimmed but readable (4.9:1 on the white list) and struck through: the player sees what was found.
    static constexpr Color FOUND_COLOR{0.44f, 0.44f, 0.44f, 1};
    static constexpr Color BUTTERFLY_COLOR{1, 1, 1, 1};
    // On the dark theme's card (13:1 and 5.4:1).
    static constexpr Color DARK_ACTIVE_COLOR = Color::Rgb255(236, 234, 248);
    static constexpr Color DARK_FOUND_COLOR = Color::Rgb255(154, 157, 180);
    static constexpr float FADE_DURATION = 0.2f;
    // The pop starts just before the flying letters land.
    static constexpr float FOUND_POP_DELAY = 0.45f;

    void Awake() override;
    // `word` is not owned; the word list keeps the level's model alive while the label is bound.
    void Init(WordModel& word, bool isFound);
    void Unbind();
    void UpdateUI();
    // The word was found with these tiles: they fly into its letters, then the label pops.
    void OnFoundThisWord(const std::vector<BoardTileModel*>& selectedTiles, BoardViewModel& board);
    // The label's parent's horizontal scale, which sizes the flying letters.
    float ParentScaleMultiplier() const;
    void FadeIn(float delay);

    Vec2 GetSize() const override;
    Text& Label() const { return *_text; }
    WordModel* Word() const { return _word; }
    bool IsFound() const { return isFound; }
    bool HasTargetMarker() const { return _target != nullptr; }

private:
    void SetTappable(bool tappable);

    WordModel* _word = nullptr;
    Text* _text = nullptr;
    TargetWordViewModel* _target = nullptr;  // a child of this label's node while shown
    Node* _strike = nullptr;                 // the line through a found word, from the prefab
    bool isFound = false;
    Subscription _typeChanged;
    Subscription _tap;  // a found word's label opens its meaning
};
