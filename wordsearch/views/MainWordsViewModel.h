// The level's word list: one label per puzzle word laid out by the flexible grid, its entrance and exit, and
// the label of each word found on the board.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Scheduler.h"
#include "foundation/Event.h"

class BaseGamePlayModel;
class BoardViewModel;
class FlexibleGrid;
class Node;
class WordViewModel;

class MainWordsViewModel final : public Component {
public:
    static constexpr float FRAME_IN_SCALE = 0.4f;
    static constexpr float FRAME_IN_DURATION = 0.2f;
    static constexpr float LABEL_IN_STAGGER = 0.05f;
    static constexpr float OUT_DELAY = 0.2f;
    static constexpr float OUT_DURATION = 0.2f;

    void Awake() override;
    ~MainWordsViewModel() override;

    // One label per puzzle word in word-list order; found words of a resumed level start found. Neither the
    // model nor the board is owned; the game view keeps both alive while the labels are bound.
    void Init(BaseGamePlayModel& gamePlayModel, BoardViewModel& board);
    void TransitionOut();
    // The first label carrying the butterfly, for the tutorial's highlight (null when none does).
    Node* TutorialGameModeButterflyStart() const;

    WordViewModel* LabelOf(const std::string& word) const;
    const std::vector<WordViewModel*>& Labels() const { return _ordered; }
    FlexibleGrid* Grid() const { return _grid; }

private:
    Routine TransitionIn();
    Routine TransitionOutRoutine();
    void ReleaseLabels();

    Node* _frame = nullptr;
    FlexibleGrid* _grid = nullptr;
    BoardViewModel* _board = nullptr;
    std::map<std::string, WordViewModel*, std::less<>> _labels;  // by word text; nodes owned by the grid
    std::vector<WordViewModel*> _ordered;
    std::vector<std::unique_ptr<Node>> _spare;  // labels of an earlier level, detached
    Subscription _released;
};
