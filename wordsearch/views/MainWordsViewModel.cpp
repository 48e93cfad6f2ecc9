// Word list: labels for the level's words, their layout, entrance, exit and finds.
#include "wordsearch/views/MainWordsViewModel.h"

#include "engine/CanvasGroup.h"
#include "engine/Node.h"
#include "engine/Prefab.h"
#include "engine/Tweens.h"
#include "platform/Log.h"
#include "wordsearch/BaseGamePlayModel.h"
#include "wordsearch/views/BoardViewModel.h"
#include "wordsearch/views/FlexibleGrid.h"
#include "wordsearch/views/WordViewModel.h"

// Shows the level's words as labels in a grid and recycles those labels between levels. Init stops
// what is still running, takes the old labels back, fills the grid from the model, listens to the
// board for found words and starts the entrance. TransitionOut plays the exit and then frees the
// labels. The ordered list drives the layout order and the staggered fade, while the map finds a
// label by its word; both hold plain pointers into nodes the grid owns, so they are emptied
// together.
void MainWordsViewModel::Awake() {
    Node& n = GetNode();
    _frame = n.Find("Frame");
    if (!_frame)
        _frame = &n;
    if (!_frame->GetComponent<CanvasGroup>())
        _frame->AddComponent<CanvasGroup>();
    if (Node* grid = n.Find("Grid"))
        _grid = grid->GetComponent<FlexibleGrid>();
    if (!_grid)
        Log::Error("MainWordsViewModel: no FlexibleGrid named Grid");
}

MainWordsViewModel::~MainWordsViewModel() {
    _released.Reset();
}

// Takes each label out of the grid and keeps its node for the next level. Unbinding comes first,
// and the lists are cleared because their pointers would outlive the grid's ownership.
void MainWordsViewModel::ReleaseLabels() {
    for (WordViewModel* label : _ordered) {
        label->Unbind();
        if (auto node = label->GetNode().DetachFromParent())
            _spare.push_back(std::move(node));
    }
    _ordered.clear();
    _labels.clear();
}

void MainWordsViewModel::Init(BaseGamePlayModel& model, BoardViewModel& board) {
    // A pending exit would otherwise wake later and release the labels of the new level, and an
    // entrance would go on with the old ones.
    GetNode().StopAllRoutines();
    Tweens::Kill(*_frame);
    ReleaseLabels();
    _board = &board;
    if (!_grid)
        return;
    for (const auto& word : model.puzzleWords()) {
        std::unique_ptr<Node> node;
        if (!_spare.empty()) {
            // Spares are taken from the front, so they are reused in the order they were released;
            // a prefab is made only when none is left.
            node = std::move(_spare.front());
            _spare.erase(_spare.begin());
        } else {
            node = Prefabs::Instantiate("WordViewModelPrefab");
        }
        // A word whose label cannot be made is skipped and the rest of the list still appears.
        if (!node)
            continue;
        Node& placed = _grid->GetNode().AddChild(std::move(node));
        auto* label = placed.GetComponent<WordViewModel>();
        if (!label) {
            Log::Error("WordViewModelPrefab has no WordViewModel");
            placed.Destroy();
            continue;
        }
        placed.SetName("Word_" + word->word);
        placed.SetActive(true);
        label->Init(*word, model.IsFoundThisWord(word->word));
        // If a word occurs twice, the map keeps the later label while the ordered list keeps both.
        _labels[word->word] = label;
        _ordered.push_back(label);
    }
    // Spares left over from a longer list are destroyed here.
    _spare.clear();
    _grid->Init();

    _released =
        board.OnFingerReleasedEvent.Subscribe([this](const std::string& word, ConnectActionStatus status,
                                                     const std::vector<BoardTileModel*>& tiles) {
            if (status != ConnectActionStatus::CORRECT_WORD || !_board)
                return;
            if (WordViewModel* label = LabelOf(word))
                label->OnFoundThisWord(tiles, *_board);
        });
    GetNode().StartRoutine(TransitionIn());
}

WordViewModel* MainWordsViewModel::LabelOf(const std::string& word) const {
    auto it = _labels.find(word);
    return it == _labels.end() ? nullptr : it->second;
}

Routine MainWordsViewModel::TransitionIn() {
    _frame->rect.scale = {FRAME_IN_SCALE, FRAME_IN_SCALE};
    _frame->GetComponent<CanvasGroup>()->alpha = 0;
    Tweens::Scale(*_frame, 1.f, FRAME_IN_DURATION);
    Tweens::Fade(*_frame, 1, FRAME_IN_DURATION);
    co_await Seconds{FRAME_IN_DURATION};
    // The labels start one after another: the first at once, the second after 0.05 s, the third
    // after 0.1 s.
    for (std::size_t i = 0; i < _ordered.size(); ++i)
        _ordered[i]->FadeIn(static_cast<float>(i) * LABEL_IN_STAGGER);
}

void MainWordsViewModel::TransitionOut() {
    // Stops an entrance still in progress, so it cannot fade labels in during the exit.
    GetNode().StopAllRoutines();
    GetNode().StartRoutine(TransitionOutRoutine());
}

Routine MainWordsViewModel::TransitionOutRoutine() {
    co_await Seconds{OUT_DELAY};
    Tweens::Scale(*_frame, 0.f, OUT_DURATION);
    Tweens::Fade(*_frame, 0, OUT_DURATION);
    co_await Seconds{OUT_DURATION};
    // The board is let go before the labels, so no find reaches a label that has been released.
    _released.Reset();
    ReleaseLabels();
}

Node* MainWordsViewModel::TutorialGameModeButterflyStart() const {
    for (WordViewModel* label : _ordered)
        if (label->Word() && label->Word()->IsButterflyWord())
            return &label->GetNode();
    return nullptr;
}
