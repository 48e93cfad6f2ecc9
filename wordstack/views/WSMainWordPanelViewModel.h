// The word panel of the word-stack screen: one slot per level word, shortest first, laid out in shrinking
// rows by a WordStackFlexibleGrid; slots reveal their words as they are found or cleared.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "wordstack/views/WSMainWordItemViewModel.h"

class Node;
class WordStackFlexibleGrid;
class WSLetterTileViewModel;

class WSMainWordPanelViewModel final : public Component {
public:
    static constexpr float WIN_BOUNCE_STAGGER = 0.08f;
    static constexpr float WIN_BOUNCE_DURATION = 0.45f;

    void Awake() override;

    void Init(const std::vector<std::string>& words, const std::vector<std::string>& found,
              const std::vector<std::string>& hinted);
    void CleanUp();
    void RevealThisWord(const std::string& word, const std::vector<WSLetterTileViewModel*>& tiles);
    void HighlightThisWord(const std::string& word, Vec2 fromWorld);
    void TransitionOut();
    // The level is won: the plates bounce one after another.
    void CelebrateWin();

    const std::vector<WSMainWordItemViewModel*>& Items() const { return _mainWordItemViewModels; }
    WordStackFlexibleGrid* Grid() const { return _flexibleGrid; }

private:
    WSMainWordItemViewModel* SlotFor(const std::string& word) const;

    WordStackFlexibleGrid* _flexibleGrid = nullptr;
    Node* _itemTemplate = nullptr;
    std::vector<WSMainWordItemViewModel*> _mainWordItemViewModels;  // owned by their nodes under the grid
};
