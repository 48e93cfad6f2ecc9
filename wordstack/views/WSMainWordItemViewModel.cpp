// A word slot: dots, plates, and the flights of letters and words into it.
#include "wordstack/views/WSMainWordItemViewModel.h"

#include <cctype>

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/GameAudio.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Prefab.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "platform/Log.h"
#include "shell/PopupManager.h"
#include "wordstack/views/WSLetterTileViewModel.h"

namespace {
// Shows one word as dots or as a coloured plate and animates the change between them. Init follows
// Awake: it builds a dot per letter, sizes the plate and lets UpdateUI show what the state asks
// for. OnWordRevealed and OnWordHighlight set the state at once but call UpdateUI after
// FLY_DURATION, so the dots stay visible as targets while the copies fly. During that second
// GetState is therefore ahead of PlateShown.
std::string Upper(const std::string& word) {
    std::string out = word;
    // Works byte by byte, as the dot count does too. The cast to unsigned char is needed because
    // toupper is undefined for negative values other than EOF.
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

void WSMainWordItemViewModel::Configure(const Json& data) {
    _revealedColor = PrefabRead::ReadColor(data.value("revealedColor", Json()), _revealedColor);
    _highlightColor = PrefabRead::ReadColor(data.value("highlightColor", Json()), _highlightColor);
}

// Only the plate colours carry over; the copy finds its own nodes in Awake and gets its word and
// dots from Init.
std::unique_ptr<Component> WSMainWordItemViewModel::CloneFor(Node&) const {
    auto copy = std::make_unique<WSMainWordItemViewModel>();
    copy->_revealedColor = _revealedColor;
    copy->_highlightColor = _highlightColor;
    return copy;
}

void WSMainWordItemViewModel::Awake() {
    Node& n = GetNode();
    if (auto* button = n.GetComponent<Button>())
        _tap = button->OnClick.Subscribe([this] {
            // A highlighted word does not open its meaning, a revealed one does, even while its
            // letters are still flying. The popup check keeps a second tap from opening another on
            // top.
            if (_state != State::REVEALED || PopupManager::Get().GetOpeningPopup(PopupType::POPUP_MEANING))
                return;
            PlaySfx(AudioID::BUTTON_CLICK);
            PopupManager::Get().OpenPopup(PopupType::POPUP_MEANING, {_word});
        });
    _wrapperTrans = n.Find("Wrapper");
    _dotGrid = n.Find("DotGrid");
    _dotTemplate = n.Find("Dot");
    _revealedUITrans = n.Find("Revealed");
    _revealVFX = n.Find("RevealVFX");
    if (Node* t = n.Find("RevealedText"))
        _revealedText = t->GetComponent<Text>();
    if (_revealedUITrans)
        _revealedBackground = _revealedUITrans->GetComponent<Image>();
    if (_wrapperTrans)
        _wrapperCanvasGroup = _wrapperTrans->GetComponent<CanvasGroup>();
    // A missing part is logged and nothing more, since the later methods test each pointer.
    // RevealVFX is not asked for here: without it PlayRevealEffect simply does nothing.
    if (!_wrapperTrans || !_dotGrid || !_dotTemplate || !_revealedUITrans || !_revealedText)
        Log::Error("WSMainWordItem: the slot lacks Wrapper, DotGrid, Dot, Revealed or RevealedText");
    if (_dotTemplate)
        _dotTemplate->SetActive(false);
}

// Meant to run once per slot, because it adds dots without removing earlier ones. The panel makes
// fresh slots for each level.
void WSMainWordItemViewModel::Init(const std::string& word, State state) {
    _word = word;
    _state = state;
    revealed = state == State::REVEALED;
    const float letters = static_cast<float>(word.size());
    GetNode().rect.sizeDelta = {DOT_WIDTH * letters, DOT_HEIGHT};
    if (_dotGrid && _dotTemplate) {
        for (std::size_t i = 0; i < word.size(); ++i) {
            auto dot = _dotTemplate->Clone();
            dot->SetName("Dot(Clone)");
            dot->SetActive(true);
            dot->rect.anchorMin = dot->rect.anchorMax = {0.5f, 0.5f};
            // Offsets count from the centre of the row, since both anchors sit at its middle. Four
            // letters give a row 400 wide with dots at -150, -50, 50 and 150.
            dot->rect.anchoredPosition = {
                -DOT_WIDTH * letters / 2 + DOT_WIDTH / 2 + DOT_WIDTH * static_cast<float>(i), 0};
            // The dot at index i stands for letter i; OnWordRevealed picks its targets by that
            // index.
            _dots.push_back(&_dotGrid->AddChild(std::move(dot)));
        }
    }
    if (_revealedUITrans)
        _revealedUITrans->rect.sizeDelta = {DOT_WIDTH * letters, PLATE_HEIGHT};
    if (_revealedText)
        _revealedText->SetText(Upper(word));
    UpdateUI();
}

// Dots and plate exclude each other. While the word is hidden the plate still gets the highlight
// colour, which does not show because the plate is inactive.
void WSMainWordItemViewModel::UpdateUI() {
    const bool plate = _state != State::HIDDEN;
    if (_dotGrid)
        _dotGrid->SetActive(!plate);
    if (_revealedUITrans)
        _revealedUITrans->SetActive(plate);
    if (_revealedBackground)
        _revealedBackground->color = _state == State::REVEALED ? _revealedColor : _highlightColor;
}

bool WSMainWordItemViewModel::PlateShown() const {
    return _revealedUITrans && _revealedUITrans->ActiveSelf();
}

Color WSMainWordItemViewModel::PlateColor() const {
    return _revealedBackground ? _revealedBackground->color : Colors::WHITE;
}

// The size after the wrapper's scale, for the grid: five letters at scale 0.8 take 400 by 80. The
// plate is taller than the DOT_HEIGHT used here, so it reaches beyond this size.
Vec2 WSMainWordItemViewModel::GetSize() const {
    const float s = _wrapperTrans ? _wrapperTrans->rect.scale.x : 1.f;
    return {static_cast<float>(_word.size()) * DOT_WIDTH * s, DOT_HEIGHT * s};
}

float WSMainWordItemViewModel::GetGlobalFontSize() const {
    if (!_revealedText)
        return 0;
    return _revealedText->fontSize * _revealedText->GetNode().LossyScale().x;
}

Node* WSMainWordItemViewModel::FlyLayer() const {
    // The panel's layer above everything; the slot itself when it stands alone.
    Node* panel = GetNode().Parent() ? GetNode().Parent()->Parent() : nullptr;
    // Slots are children of the grid and the grid is a child of the panel, hence two steps up.
    Node* layer = panel ? panel->Find("FlyLayer") : nullptr;
    return layer ? layer : &GetNode();
}

// The tiles have to come in the order of the word's letters, as tile i flies to dot i. A tile
// without a text is skipped without shifting the others. The letters are copies, so the tiles may
// vanish during the flight.
void WSMainWordItemViewModel::OnWordRevealed(const std::vector<WSLetterTileViewModel*>& tiles) {
    _state = State::REVEALED;
    revealed = true;
    Node& layer = *FlyLayer();
    const float targetSize = GetGlobalFontSize();
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        Text* source = tiles[i]->LetterText();
        if (!source)
            continue;
        auto copy = std::make_unique<Node>("FlyingLetter");
        {
            AwakeBatch batch;
            auto& text = copy->AddComponent<Text>();
            text.CopyFrom(*source);
            // Starts at the size the letter has on the board, so the copy covers the original
            // exactly, then the tween brings it to the slot's size.
            text.fontSize = source->fontSize * source->GetNode().LossyScale().x;
            text.color = _revealedColor;  // readable over the white card it crosses
        }
        copy->rect.sizeDelta = {200, 200};
        copy->overrideSorting = true;
        copy->sortOrder = FLY_SORT_ORDER;
        Node& flying = layer.AddChild(std::move(copy));
        flying.SetWorldPosition(source->GetNode().WorldCenter());
        // A tile beyond the last dot, or a slot without dots, sends its letter to the middle of
        // the slot.
        const Vec2 to = i < _dots.size() ? _dots[i]->WorldCenter() : GetNode().WorldCenter();
        Node* f = &flying;
        Tweens::FontSize(flying, targetSize, FLY_DURATION).SetEase(Ease::OUT_CUBIC);
        Tweens::MoveWorld(flying, to, FLY_DURATION).SetEase(Ease::OUT_CUBIC).OnComplete([f] {
            f->Destroy();
        });
    }
    // Separate from the letters' tweens, so the plate appears even if no letter could fly.
    Timers::After(GetNode(), FLY_DURATION, [this] {
        UpdateUI();
        PlayRevealEffect();
    });
}

// The word flies as a single text already in the slot's final size, so unlike the letters it needs
// no size tween.
void WSMainWordItemViewModel::OnWordHighlight(Vec2 fromWorld) {
    _state = State::HIGHLIGHT;
    Node& layer = *FlyLayer();
    auto copy = std::make_unique<Node>("FlyingWord");
    {
        AwakeBatch batch;
        auto& text = copy->AddComponent<Text>();
        if (_revealedText)
            text.CopyFrom(*_revealedText);
        text.SetText(Upper(_word));
        text.fontSize = GetGlobalFontSize();
        text.color = _highlightColor;
    }
    // Room for the letters plus 100 to spare: five letters get a box 600 wide.
    copy->rect.sizeDelta = {DOT_WIDTH * static_cast<float>(_word.size()) + 100, 200};
    copy->overrideSorting = true;
    copy->sortOrder = FLY_SORT_ORDER;
    Node& flying = layer.AddChild(std::move(copy));
    flying.SetWorldPosition(fromWorld);
    Node* f = &flying;
    Tweens::MoveWorld(flying, GetNode().WorldCenter(), FLY_DURATION).SetEase(Ease::OUT_CUBIC).OnComplete([f] {
        f->Destroy();
    });
    Timers::After(GetNode(), FLY_DURATION, [this] {
        UpdateUI();
        PlayRevealEffect();
    });
}

// Each call plays on a new clone, so the template stays inactive and ready for the next.
void WSMainWordItemViewModel::PlayRevealEffect() {
    if (!_revealVFX)
        return;
    auto vfx = _revealVFX->Clone();
    vfx->SetName("RevealVFX(Clone)");
    vfx->SetActive(true);
    Node& burst = GetNode().AddChild(std::move(vfx));
    // Larger than the plate by 40 each way: for five letters 540 by 170. Drawn from scale 0.9 to
    // 1.15, it grows from 486 to 621 wide.
    burst.rect.sizeDelta = {GetNode().rect.sizeDelta.x + 40, PLATE_HEIGHT + 40};
    burst.rect.scale = {0.9f, 0.9f};
    Tweens::Scale(burst, 1.15f, 0.4f).SetEase(Ease::OUT_QUAD);
    Node* b = &burst;
    // The scale tween takes the same 0.4 seconds, so removing the burst at the end of the fade
    // cuts nothing short.
    Tweens::Fade(burst, 0, 0.4f).OnComplete([b] { b->Destroy(); });
}

// Only the wrapper fades; copies flying in a separate layer finish their own tweens.
void WSMainWordItemViewModel::TransitionOut() {
    if (_wrapperTrans)
        Tweens::Fade(*_wrapperTrans, 0, FADE_OUT_DURATION);
}
