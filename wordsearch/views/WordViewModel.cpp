// Word label: its colours by state, the butterfly marker and the found animation.
#include "wordsearch/views/WordViewModel.h"

#include <cctype>

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/GameAudio.h"
#include "engine/Node.h"
#include "engine/Prefab.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "platform/Log.h"
#include "shell/PopupManager.h"
#include "shell/ThemeManager.h"
#include "wordsearch/WordModel.h"
#include "wordsearch/views/BoardTileViewModel.h"
#include "wordsearch/views/BoardViewModel.h"
#include "wordsearch/views/TargetWordViewModel.h"

namespace {
// Binds a label to one word model and keeps its colour and butterfly marker in step with it. Awake
// has to run first, since it finds or creates the text and canvas group that the other methods use
// unchecked. Init subscribes UpdateUI to type changes and leaves the label transparent until
// FadeIn. OnFoundThisWord sets the found flag at once but leaves the recolouring to the peak of
// the pop, and Unbind drops the model, subscription, tweens and marker.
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

void WordViewModel::SetTappable(bool tappable) {
    _text->raycastTarget = tappable;
    if (auto* group = GetNode().GetComponent<CanvasGroup>())
        group->blocksRaycasts = tappable;
    // The button comes with the first find: a label that cannot be tapped has none to catch a press.
    Button* button = GetNode().GetComponent<Button>();
    if (!button && tappable) {
        button = &GetNode().AddComponent<Button>();
        button->pressedScale = 0.95f;
        _tap = button->OnClick.Subscribe([this] {
            if (!isFound || !_word || PopupManager::Get().GetOpeningPopup(PopupType::POPUP_MEANING))
                return;
            PlaySfx(AudioID::BUTTON_CLICK);
            PopupManager::Get().OpenPopup(PopupType::POPUP_MEANING, {_word->word});
        });
    }
    if (button)
        button->enabled = tappable;
}

void WordViewModel::Init(WordModel& word, bool found) {
    _word = &word;
    isFound = found;
    // Only a found word takes taps (its meaning); the others, and a target marker on them, let taps
    // through to what lies behind (a tutorial's dim layer).
    SetTappable(found);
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
    // The list's card turns dark with the dark theme; the board's letters, also black, stay on white tiles,
    // so the list picks its own colours instead of the theme's table.
    const bool dark = ThemeManager::Instance && ThemeManager::Instance->Palette().IsDark();
    if (isFound) {
        _text->color = dark ? DARK_FOUND_COLOR : FOUND_COLOR;
        return;
    }
    if (!butterfly) {
        _text->color = dark ? DARK_ACTIVE_COLOR : ACTIVE_COLOR;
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
    SetTappable(true);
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
