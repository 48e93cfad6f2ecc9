// Word label: its colours by state, the butterfly marker and the found animation.
#include "wordsearch/views/WordViewModel.h"

#include <cctype>

#include "engine/CanvasGroup.h"
#include "engine/Node.h"
#include "engine/Prefab.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "platform/Log.h"
#include "wordsearch/WordModel.h"
#include "wordsearch/views/BoardTileViewModel.h"
#include "wordsearch/views/BoardViewModel.h"
#include "wordsearch/views/TargetWordViewModel.h"

namespace {
std::string Upper(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

void WordViewModel::Awake() {
    Node& n = GetNode();
    Node* label = n.Find("Label");
    _text = label ? label->GetComponent<Text>() : n.GetComponent<Text>();
    if (!_text)
        _text = &n.AddComponent<Text>();
    _strike = n.Find("Strike");
    if (!n.GetComponent<CanvasGroup>())
        n.AddComponent<CanvasGroup>();
}

void WordViewModel::Init(WordModel& word, bool found) {
    _word = &word;
    isFound = found;
    Tweens::Kill(GetNode());
    Tweens::Kill(_text->GetNode());
    _text->GetNode().rect.scale = {1, 1};
    _text->SetText(Upper(word.word));
    GetNode().rect.sizeDelta = GetSize();
    _typeChanged = word.OnWordTypeChangeEvent.Subscribe([this] { UpdateUI(); });
    UpdateUI();
    GetNode().GetComponent<CanvasGroup>()->alpha = 0;
}

void WordViewModel::Unbind() {
    _typeChanged.Reset();
    Tweens::Kill(GetNode());
    Tweens::Kill(_text->GetNode());
    if (_target)
        _target->DestroyMe();
    _target = nullptr;
    _word = nullptr;
}

Vec2 WordViewModel::GetSize() const {
    return _text->GetPreferredSize();
}

void WordViewModel::UpdateUI() {
    if (!_word)
        return;
    const bool butterfly = _word->IsButterflyWord();
    if (!butterfly && _target) {
        _target->DestroyMe();
        _target = nullptr;
    }
    if (_strike) {
        _strike->SetActive(isFound);
        _strike->rect.sizeDelta.x = _text->GetPreferredSize().x + 8;
    }
    if (isFound) {
        _text->color = FOUND_COLOR;
        return;
    }
    if (!butterfly) {
        _text->color = ACTIVE_COLOR;
        return;
    }
    if (!_target) {
        // Behind the text: the first child of the label.
        if (auto marker = Prefabs::Instantiate("TargetWordIndicatorPrefab")) {
            Node& placed = GetNode().AddChild(std::move(marker), 0);
            placed.rect.anchorMin = placed.rect.anchorMax = {0.5f, 0.5f};
            placed.rect.pivot = {0.5f, 0.5f};
            placed.rect.anchoredPosition = {0, 0};
            _target = placed.GetComponent<TargetWordViewModel>();
            if (!_target) {
                Log::Error("TargetWordIndicatorPrefab has no TargetWordViewModel");
                placed.Destroy();
            }
        }
    }
    if (_target) {
        const Vec2 size = _text->GetPreferredSize();
        _target->Init(size.x, size.y);
    }
    _text->color = BUTTERFLY_COLOR;
}

float WordViewModel::ParentScaleMultiplier() const {
    const Node* parent = GetNode().Parent();
    return parent ? parent->rect.scale.x : 1.f;
}

void WordViewModel::FadeIn(float delay) {
    Tweens::Fade(GetNode(), 1, FADE_DURATION).SetDelay(delay);
}

void WordViewModel::OnFoundThisWord(const std::vector<BoardTileModel*>& selectedTiles,
                                    BoardViewModel& board) {
    isFound = true;
    Node& label = _text->GetNode();
    Tweens::Kill(label);
    label.rect.scale = {1, 1};
    Tweens::Scale(label, 1.3f, 0.1f)
        .SetDelay(FOUND_POP_DELAY)
        .SetEase(Ease::IN_QUART)
        .OnComplete([this, &label] {
            UpdateUI();
            Tweens::Scale(label, 1.f, 0.1f);
        });
    for (std::size_t i = 0; i < selectedTiles.size(); ++i)
        if (selectedTiles[i])
            if (BoardTileViewModel* tile = board.ViewOf(*selectedTiles[i]))
                tile->CloneMeAndFlyToTarget(*_text, static_cast<int>(i));
}
