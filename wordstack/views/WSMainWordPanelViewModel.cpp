// Word panel: slots in order of length, their layout, and reveals.
#include "wordstack/views/WSMainWordPanelViewModel.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Tweens.h"
#include "platform/Log.h"
#include "wordsearch/views/WordStackFlexibleGrid.h"

namespace {
// Builds a slot for each word of the level and passes reveals, highlights and the closing
// animations on to them. Awake has to find the grid and the template first; Init then throws away
// the old slots, makes new ones and has the grid lay them out. The list of slots holds plain
// pointers in display order while the grid's children own the slots, so both have to be emptied
// together, as CleanUp does.
bool Holds(const std::vector<std::string>& list, const std::string& word) {
    return std::find(list.begin(), list.end(), word) != list.end();
}
}  // namespace

void WSMainWordPanelViewModel::Awake() {
    Node& n = GetNode();
    if (Node* g = n.Find("Grid"))
        _flexibleGrid = g->GetComponent<WordStackFlexibleGrid>();
    _itemTemplate = n.Find("WSMainWordItem");
    // Logged here once; Init then builds no slots, and the other methods find an empty list.
    if (!_flexibleGrid || !_itemTemplate)
        Log::Error("WSMainWordPanel: the panel lacks its Grid or its WSMainWordItem template");
    if (_itemTemplate)
        _itemTemplate->SetActive(false);
}

// Destroying the nodes leaves the pointers in the list dangling, so the list is cleared before
// anything else can walk it.
void WSMainWordPanelViewModel::CleanUp() {
    for (auto* item : _mainWordItemViewModels) {
        // At once: the grid lays out the new slots in this same frame.
        item->GetNode().DetachFromParent().reset();
    }
    _mainWordItemViewModels.clear();
}

void WSMainWordPanelViewModel::Init(const std::vector<std::string>& words,
                                    const std::vector<std::string>& found,
                                    const std::vector<std::string>& hinted) {
    CleanUp();
    if (!_flexibleGrid || !_itemTemplate)
        return;
    std::vector<std::string> ordered = words;
    // Sorts a copy and keeps the level's order among words of equal length: HOUSE, CAT, DOG
    // becomes CAT, DOG, HOUSE.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
    for (const auto& word : ordered) {
        auto node = _itemTemplate->Clone();
        node->SetName("WSMainWordItem_" + word);  // by word, as the word-search list names its labels
        node->SetActive(true);
        Node& placed = _flexibleGrid->GetNode().AddChild(std::move(node));
        auto* item = placed.GetComponent<WSMainWordItemViewModel>();
        if (!item)
            continue;
        // Found is tested first, so a word in both lists shows as revealed and can be tapped for
        // its meaning.
        const auto state = Holds(found, word)    ? WSMainWordItemViewModel::State::REVEALED
                           : Holds(hinted, word) ? WSMainWordItemViewModel::State::HIGHLIGHT
                                                 : WSMainWordItemViewModel::State::HIDDEN;
        item->Init(word, state);
        _mainWordItemViewModels.push_back(item);
    }
    // Comes last because the slots' sizes follow from their words, which item->Init has just set.
    _flexibleGrid->Init();
}

// An exact match, upper and lower case included. A word without a slot gives null, and the reveal
// or highlight is then quietly dropped.
WSMainWordItemViewModel* WSMainWordPanelViewModel::SlotFor(const std::string& word) const {
    for (auto* item : _mainWordItemViewModels)
        if (item->IsThisWord(word))
            return item;
    return nullptr;
}

void WSMainWordPanelViewModel::RevealThisWord(const std::string& word,
                                              const std::vector<WSLetterTileViewModel*>& tiles) {
    if (auto* slot = SlotFor(word))
        slot->OnWordRevealed(tiles);
}

void WSMainWordPanelViewModel::HighlightThisWord(const std::string& word, Vec2 fromWorld) {
    if (auto* slot = SlotFor(word))
        slot->OnWordHighlight(fromWorld);
}

void WSMainWordPanelViewModel::TransitionOut() {
    for (auto* item : _mainWordItemViewModels)
        item->TransitionOut();
}

// Returns at once and leaves the bounces to timers. With five slots they start at 0, 0.08, 0.16,
// 0.24 and 0.32 seconds, and the last ends at 0.77.
void WSMainWordPanelViewModel::CelebrateWin() {
    for (std::size_t i = 0; i < _mainWordItemViewModels.size(); ++i) {
        Node* slot = &_mainWordItemViewModels[i]->GetNode();
        Timers::After(*slot, WIN_BOUNCE_STAGGER * static_cast<float>(i), [slot] {
            Tweens::PunchScale(*slot, {0.18f, 0.18f}, WIN_BOUNCE_DURATION, 6, 0.6f);
        });
    }
}
