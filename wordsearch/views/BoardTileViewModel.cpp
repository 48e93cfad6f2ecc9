// Tile view: letter colours by display state, state animations and selection sounds.
#include "wordsearch/views/BoardTileViewModel.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "engine/CanvasGroup.h"
#include "engine/GameAudio.h"
#include "engine/Node.h"
#include "engine/Prefab.h"
#include "engine/Text.h"
#include "engine/ThemedColor.h"
#include "engine/Tweens.h"
#include "foundation/GameConstants.h"
#include "foundation/theme/ColorVision.h"
#include "shell/ThemeManager.h"
#include "wordsearch/BoardTileModel.h"
#include "wordsearch/views/BoardViewModel.h"
#include "wordsearch/views/ConnectLineSpriteViewModel.h"
#include "wordsearch/views/ProjectTileViewModel.h"

namespace {
// The connect sound of the n-th selected tile (0-based), held at the twelfth.
AudioID TileSound(int step) {
    // Adding the step to the first id relies on the twelve connect ids being consecutive in the
    // enum. A negative step plays the first sound.
    return static_cast<AudioID>(static_cast<int>(AudioID::TILE_CONNECT_1) + std::clamp(step, 0, 11));
}
}  // namespace

// Looks for the letter's text on this node, then on a child named "Letter", and adds one if both
// fail. The other methods use _letter without a null check, so this must run before them.
void BoardTileViewModel::Awake() {
    _letter = GetNode().GetComponent<Text>();
    if (!_letter) {
        if (Node* child = GetNode().Find("Letter"))
            _letter = child->GetComponent<Text>();
    }
    if (!_letter)
        _letter = &GetNode().AddComponent<Text>();
    _letter->raycastTarget = true;  // the tile is found under the finger through its letter
    _letter->alignment = TextAlign::CENTER;
    // Init and FlyToTarget set the group's alpha without checking for it, so one has to exist from
    // here on.
    if (!GetNode().GetComponent<CanvasGroup>())
        GetNode().AddComponent<CanvasGroup>();
}

Node& BoardTileViewModel::LetterNode() const {
    return _letter->GetNode();
}

// Binds the view to a tile and draws it without animation. Awake must have run, and both arguments
// must outlive the binding, since only pointers to them are kept.
void BoardTileViewModel::Init(BoardTileModel& boardTileModel, int fontSize, BoardViewModel& boardViewModel) {
    _tile = &boardTileModel;
    _board = &boardViewModel;
    // A reused view may still carry a running animation or a scale left partway by one, so both
    // are reset before the new letter is drawn.
    Tweens::Kill(LetterNode());
    LetterNode().rect.scale = {1, 1};
    _letter->fontSize = static_cast<float>(fontSize);
    // The callback captures this view, so the subscription is held in a field that Unbind can
    // reset.
    _displayChanged = boardTileModel.OnDisplayTypeChanged.Subscribe([this] { UpdateUI(false); });
    UpdateUI(true);
    GetNode().GetComponent<CanvasGroup>()->alpha = 0;  // fades in with the board
}

void BoardTileViewModel::DropHintToken() {
    if (_hintToken)
        _hintToken->Destroy();
    _hintToken = nullptr;
}

// The subscription goes first, so that no display change can start a new animation during the
// cleanup. Both nodes are cleared because fades and flights run on the tile's node, while scale
// and colour run on the letter's. With _tile null, later calls to UpdateUI or DrawAsAtStart do
// nothing.
void BoardTileViewModel::Unbind() {
    _displayChanged.Reset();
    DropHintToken();
    Tweens::Kill(GetNode());
    Tweens::Kill(LetterNode());
    _tile = nullptr;
    _board = nullptr;
}

void BoardTileViewModel::SetLetterColor(Color c) {
    _letter->color = c;
}

void BoardTileViewModel::DrawAsAtStart() {
    if (!_tile)
        return;
    // The cast to unsigned char is needed because std::toupper is undefined for negative values,
    // which a plain char can hold.
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(_tile->Letter())));
    switch (_tile->DisplayType()) {
        case TileDisplayType::NORMAL:
            _letter->SetText(std::string(1, letter));
            SetLetterColor(NORMAL_COLOR);
            break;
        case TileDisplayType::HINTED:
            _letter->SetText(std::string(1, letter));
            SetLetterColor(HINTED_COLOR);
            break;
        case TileDisplayType::HIDDEN:
            _letter->SetText(std::string(1, static_cast<char>(GameConstants::HIDDEN_CHARACTER_DISPLAY)));
            SetLetterColor(NORMAL_COLOR);
            break;
        case TileDisplayType::CLEARED:
            _letter->SetText(std::string(1, letter));
            SetLetterColor(CLEARED_COLOR);
            break;
    }
}

void BoardTileViewModel::UpdateUI(bool isInit) {
    if (!_tile)
        return;
    Node& letter = LetterNode();
    // The first draw and the two plain states appear at once; only a change to HINTED or CLEARED
    // goes on to the animations below.
    if (isInit || _tile->DisplayType() == TileDisplayType::NORMAL ||
        _tile->DisplayType() == TileDisplayType::HIDDEN) {
        DrawAsAtStart();
        return;
    }
    // Stops an earlier animation from overwriting the new state's look; a killed scale tween can
    // leave the letter at an odd size, hence the reset.
    Tweens::Kill(letter);
    letter.rect.scale = {1, 1};
    if (_tile->DisplayType() == TileDisplayType::HINTED) {
        // A hint token flies from the hint button to the tile; without a button the letter pops at once.
        std::optional<Vec2> from = _board ? _board->HintButtonPosition() : std::nullopt;
        std::unique_ptr<Node> token = from ? Prefabs::Instantiate("HintProjectTilePrefab") : nullptr;
        if (!token) {
            PlayHintArrival();
            return;
        }
        auto* projectile = token->GetComponent<ProjectTileViewModel>();
        if (!projectile) {
            PlayHintArrival();
            return;
        }
        // The token is this tile's child, so its arrival (which touches this view) goes with the tile.
        DropHintToken();
        // Ownership moves to the tile's node and token is null from here on. The projectile
        // pointer stays valid because the node itself does not move in memory.
        Node& placed = GetNode().AddChild(std::move(token));
        placed.rect.anchorMin = placed.rect.anchorMax = {0.5f, 0.5f};
        placed.overrideSorting = true;
        placed.sortOrder = HINT_TOKEN_SORT_ORDER;
        placed.SetWorldPosition(*from);
        _hintToken = &placed;
        projectile->FlyTo(GetNode().WorldCenter(), HINT_TOKEN_SPEED, [this] {
            // Cleared before the pop, so HintToken() reports nothing in flight and a later
            // DropHintToken does not touch a token that has landed.
            _hintToken = nullptr;
            PlayHintArrival();
        });
    } else if (_tile->DisplayType() == TileDisplayType::CLEARED) {
        // The letter swells for 0.25 s and holds until 0.45 s, then changes colour and shrinks
        // back together, ending at 0.75 s.
        Tweens::Scale(letter, 1.3f, 0.25f).SetEase(Ease::IN_QUART);
        Tweens::ColorTo(letter, CLEARED_COLOR, 0.3f).SetDelay(0.45f);
        Tweens::Scale(letter, 1.f, 0.3f).SetDelay(0.45f);
    }
}

void BoardTileViewModel::PlayHintArrival() {
    Node& letter = LetterNode();
    // The letter keeps its old look while it swells and is redrawn at the peak. The redraw reads
    // the tile's state at that moment, so a tile cleared in the meantime shows as cleared, not as
    // hinted.
    Tweens::Scale(letter, 1.2f, 0.1f).SetEase(Ease::IN_QUART).OnComplete([this, &letter] {
        DrawAsAtStart();
        Tweens::Scale(letter, 1.f, 0.1f);
        PlaySfx(TileSound(5));
    });
}

// Borrows a spare view from the board and binds it to the same tile, so this view stays in place
// while the copy flies. Without a spare there is no flight.
void BoardTileViewModel::CloneMeAndFlyToTarget(Text& wordLabel, int index) {
    if (!_tile || !_board)
        return;
    BoardTileViewModel* clone = _board->TakeSpareTileView();
    if (!clone)
        return;
    clone->GetNode().SetWorldPosition(GetNode().WorldPosition());
    clone->GetNode().rect.sizeDelta = GetNode().rect.sizeDelta;
    // Init leaves the copy transparent at this tile's font size; FlyToTarget must follow, as it
    // makes the copy visible and animates from that size.
    clone->Init(*_tile, static_cast<int>(_letter->fontSize), *_board);
    clone->FlyToTarget(wordLabel, index);
}

void BoardTileViewModel::FlyToTarget(Text& wordLabel, int index) {
    GetNode().GetComponent<CanvasGroup>()->alpha = 1;
    const Node* labelParent = wordLabel.GetNode().Parent();
    const float parentScale = labelParent ? labelParent->LossyScale().x : 1.f;
    // The letter is drawn in its own parent's units: the label's size on the canvas, in those units.
    const Node* ownParent = GetNode().Parent();
    // The lower bound avoids a division by zero when the parent is scaled to nothing.
    const float ownScale = std::max(0.0001f, ownParent ? ownParent->LossyScale().x : 1.f);
    const Vec2 target = wordLabel.GetCharacterCenterWorld(index);
    // A label of font size 40 under a parent scaled 0.5, reached from a parent scaled 0.8, gives
    // 40 * 0.5 / 0.8 = 25.
    Tweens::FontSize(LetterNode(), wordLabel.fontSize * parentScale / ownScale, FLY_DURATION);
    Node* self = &GetNode();
    Tweens::MoveWorld(GetNode(), target, FLY_DURATION).OnComplete([self] { self->Destroy(); });
}

void BoardTileViewModel::FadeIn(float delay) {
    Tweens::Fade(GetNode(), 1, FADE_DURATION).SetDelay(delay);
}
void BoardTileViewModel::FadeOut(float delay) {
    Tweens::Fade(GetNode(), 0, FADE_DURATION).SetDelay(delay);
}

// An index of 1 plays the first connect sound, and the pitch step follows the index up to the
// twelfth. When the selection only changed direction the letter is recoloured silently.
void BoardTileViewModel::OnSelected(int index, bool changedDirection) {
    SetLetterColor(SelectingLetterColor());
    if (!changedDirection)
        PlaySfx(TileSound(index - 1));
}

Color BoardTileViewModel::SelectingLetterColor() const {
    // The colour-blind lines include light greens under which white letters would not read: there the
    // letters take black or white, whichever stands out more. A board drawn without the app (view tests)
    // has no theme manager.
    const ConnectLineSpriteViewModel* line = _board ? _board->CurrentLine() : nullptr;
    if (!line || !ThemeManager::Instance || !ThemeManager::Instance->Palette().IsColorBlind())
        return SELECTING_COLOR;
    // The letter is judged against the colour of the line drawn under it; when both contrasts are
    // equal, white wins.
    const Rgb8 under = ThemedColor::ToRgb8(line->BarColor());
    return ColorVision::ContrastRatio(under, {255, 255, 255}) >= ColorVision::ContrastRatio(under, {0, 0, 0})
               ? SELECTING_COLOR
               : NORMAL_COLOR;
}

// A failed selection returns to the tile's state at once. A correct word makes the letter swell
// first and redraws it at the peak, so the selecting colour lasts until then.
void BoardTileViewModel::OnDeselected(ConnectActionStatus actionStatus) {
    if (actionStatus != ConnectActionStatus::CORRECT_WORD) {
        DrawAsAtStart();
        return;
    }
    Node& letter = LetterNode();
    // This may cut short a state animation already running on the letter; the redraw at the peak
    // still brings the right final colour, as it reads the tile's state.
    Tweens::Kill(letter);
    letter.rect.scale = {1, 1};
    Tweens::Scale(letter, 1.3f, 0.15f).SetEase(Ease::IN_QUART).OnComplete([this, &letter] {
        DrawAsAtStart();
        Tweens::Scale(letter, 1.f, 0.15f);
    });
}

void BoardTileViewModel::OnDeselectedWithSound(ConnectActionStatus actionStatus, int index) {
    OnDeselected(actionStatus);
    // Only a selection that did not find a word sounds here; a correct one stays silent in this
    // method.
    if (actionStatus != ConnectActionStatus::CORRECT_WORD)
        PlaySfx(TileSound(index));
}

// Changes the colour alone and leaves the tile's state untouched, which is why StopTutorial can
// restore the look by redrawing from that state.
void BoardTileViewModel::PlayTutorial() {
    SetLetterColor(HINTED_COLOR);
}
void BoardTileViewModel::StopTutorial() {
    DrawAsAtStart();
}
