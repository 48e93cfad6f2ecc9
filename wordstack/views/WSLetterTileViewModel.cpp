// Word-stack tile: colours of its states, falls and glides, the vanishing effect and the hint token.
#include "wordstack/views/WSLetterTileViewModel.h"

#include <algorithm>

#include "engine/Animator.h"
#include "engine/GameAudio.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Prefab.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "platform/Log.h"
#include "profile/AccountManager.h"
#include "shell/ThemeManager.h"
#include "wordstack/views/WSLetterBoardViewModel.h"

// Turns calls on one tile into colours, tweens and sounds. Awake finds the child nodes and records
// the prefab's letter size; Init then copies in the letter and the board, and has to come before
// DropDown, MoveTo and ShowHint, which use the board pointer unchecked. The hinted flag decides
// the resting colour to which a deselected tile returns. Falls and glides write the new cell into
// the tile's model before the tween starts, so X() and Y() already give the destination while the
// tile is still moving.
void WSLetterTileViewModel::Configure(const Json& data) {
    normalColor = PrefabRead::ReadColor(data.value("normalColor", Json()), normalColor);
    selectedColor = PrefabRead::ReadColor(data.value("selectedColor", Json()), selectedColor);
    hintedColor = PrefabRead::ReadColor(data.value("hintedColor", Json()), hintedColor);
}

// Carries over the colours and the small-letter measurements. The node pointers, letter, board and
// hint flag keep their defaults, because they belong to one tile: the copy needs its own Awake and
// Init.
std::unique_ptr<Component> WSLetterTileViewModel::CloneFor(Node&) const {
    auto copy = std::make_unique<WSLetterTileViewModel>();
    copy->normalColor = normalColor;
    copy->selectedColor = selectedColor;
    copy->hintedColor = hintedColor;
    copy->_smallFontSize = _smallFontSize;
    copy->_smallLetterBox = _smallLetterBox;
    copy->_smallSizeKnown = _smallSizeKnown;
    return copy;
}

// Without a Parent the lookups stop here and the pointers stay null. The methods below test them
// before use, so such a tile draws nothing of its own.
void WSLetterTileViewModel::Awake() {
    Node& n = GetNode();
    parent = n.Find("Parent");
    if (!parent) {
        Log::Error("WSLetterTile: the tile has no Parent");
        return;
    }
    animator = parent->GetComponent<Animator>();
    if (Node* bg = parent->Find("Background"))
        backgroundSpriteRenderer = bg->GetComponent<Image>();
    if (Node* t = parent->Find("Letter"))
        letterText = t->GetComponent<Text>();
    // A copy of a tile knows the prefab's sizes already (its letter may be drawn large now).
    if (letterText && !_smallSizeKnown) {
        _smallFontSize = letterText->fontSize;
        _smallLetterBox = letterText->GetNode().rect.sizeDelta;
        _smallSizeKnown = true;
    }
    if (Node* d = parent->Find("DebugPos"))
        debugPosText = d->GetComponent<Text>();
    // Looked up from the tile and not from Parent, which DestroyMe hides while the burst is
    // playing.
    destroyVFX = n.Find("DestroyVFX");
}

// The tile works on its own clone of the letter, so the positions that DropDown and MoveTo write
// go into that clone.
void WSLetterTileViewModel::Init(const WSLetterModel& letter, WSLetterBoardViewModel& board) {
    _letterDataModel = letter.CloneMe();
    _letterBoardViewModel = &board;
    // Set before RestColor is asked, since that reads the flag: a restored hinted tile starts in
    // the hint colour.
    hinted = letter.Hinted();
    SetBackgroundColor(RestColor());
    if (letterText) {
        letterText->SetText(letter.Letter() == WSLetterModel::BLANK_LETTER
                                ? std::string()
                                : std::string(1, static_cast<char>(std::toupper(letter.Letter()))));
        // Large letters: the glyphs still sit inside the tile, but their line (ascent and descent) is
        // taller than it, so the letter's box grows with them.
        const bool large = AccountManager::Get().LetterSize() == ToInt(LetterSize::LARGE);
        // Scaled from the remembered small size and not from the current one, so a second Init
        // does not enlarge the letter again. A prefab size of 72 gives 84.96 for large letters,
        // and 72 again once the setting is back to small.
        letterText->fontSize = large ? _smallFontSize * LARGE_LETTER_SCALE : _smallFontSize;
        Vec2 box = _smallLetterBox;
        if (large)
            box.y = std::max(box.y, letterText->GetPreferredHeight() + 2);
        // The height was measured after the text and font size were set, so it fits the letter now
        // shown. The larger of the two heights wins, so the box never gets lower than the
        // prefab's.
        letterText->GetNode().rect.sizeDelta = box;
    }
    if (debugPosText)
        debugPosText->SetText("");
}

namespace {
// Board view tests run without the app's managers, so the theme manager is optional here.
const MeaningColors* ColorBlindSet() {
    // Asked anew at each colour change, so a palette switched during play shows the next time a
    // tile is coloured. Null means that the prefab's colours apply.
    return ThemeManager::Instance && ThemeManager::Instance->Palette().IsColorBlind()
               ? &MeaningPalettes::COLOR_BLIND_SAFE
               : nullptr;
}
}  // namespace

Color WSLetterTileViewModel::SelectedColor() const {
    const MeaningColors* safe = ColorBlindSet();
    return safe ? Color::Rgb255(safe->stackSelected.r, safe->stackSelected.g, safe->stackSelected.b)
                : selectedColor;
}

Color WSLetterTileViewModel::HintedColor() const {
    const MeaningColors* safe = ColorBlindSet();
    return safe ? Color::Rgb255(safe->stackHinted.r, safe->stackHinted.g, safe->stackHinted.b) : hintedColor;
}

// White stands in when the tile has no background picture.
Color WSLetterTileViewModel::BackgroundColor() const {
    return backgroundSpriteRenderer ? backgroundSpriteRenderer->color : Colors::WHITE;
}

// Ends the tweens on the background first: a colour fade still running would overwrite the new
// colour on its next step.
void WSLetterTileViewModel::SetBackgroundColor(Color c) {
    if (!backgroundSpriteRenderer)
        return;
    Tweens::Kill(backgroundSpriteRenderer->GetNode());
    backgroundSpriteRenderer->color = c;
}

// The visible part goes at once, but the node itself stays for DESTROY_DELAY because the burst is
// its child. IsDestroying tells such a tile from a living one during that half second.
void WSLetterTileViewModel::DestroyMe() {
    _destroying = true;
    if (parent)
        parent->SetActive(false);
    if (destroyVFX) {
        auto vfx = destroyVFX->Clone();
        vfx->SetName("DestroyVFX(Clone)");
        vfx->SetActive(true);
        vfx->rect.anchoredPosition = VFX_LOCAL_POS;
        Node& burst = GetNode().AddChild(std::move(vfx));
        burst.rect.scale = {0.5f, 0.5f};
        // Growth and fade last exactly as long as the node does, so the burst is gone from sight
        // when the node is destroyed with it.
        Tweens::Scale(burst, 1.2f, DESTROY_DELAY).SetEase(Ease::OUT_QUAD);
        Tweens::Fade(burst, 0, DESTROY_DELAY).SetEase(Ease::IN_QUAD);
    } else {
        Log::Error("NO DESTROY VFX");
    }
    Node* self = &GetNode();
    Timers::After(*self, DESTROY_DELAY, [self] { self->Destroy(); });
}

// The shift changes where the tile is drawn, not the cell it holds: x 2 with shiftX 1 lands on
// column 3 while the model says 2.
void WSLetterTileViewModel::DropDown(int x, int y, int shiftX, std::function<void()> callback) {
    _letterDataModel.UpdatePos(x, y);
    Node& n = GetNode();
    const Vec2 target = _letterBoardViewModel->CellLocalPosition(x + shiftX, y);
    // Constant speed, so longer falls take longer: 500 units take 0.2 seconds and 1000 take 0.4.
    const float duration = Vec2::Distance(n.rect.anchoredPosition, target) / GEM_DROP_DOWN_SPEED;
    Tweens::Move(n, target, duration)
        .SetEase(Ease::IN_QUAD)
        .OnComplete([this, callback = std::move(callback)] {
            // The callback runs before the tile is sorted anew, the reverse of MoveTo, so here it
            // still sees the old drawing order.
            if (callback)
                callback();
            UpdateTileSortingLayer();
            if (debugPosText)
                debugPosText->SetText("");
        });
}

// The time is fixed whatever the distance, so tiles sent off together also arrive together.
void WSLetterTileViewModel::MoveTo(int x, int y, std::function<void()> callback) {
    _letterDataModel.UpdatePos(x, y);
    Node& n = GetNode();
    Tweens::Move(n, _letterBoardViewModel->CellLocalPosition(x, y), GEM_MOVE_TO_DURATION)
        .SetEase(Ease::IN_QUAD)
        .OnComplete([this, callback = std::move(callback)] {
            UpdateTileSortingLayer();
            if (callback)
                callback();
        });
}

// The colour changes at once, without a fade, so quick swipes show no lag. Neither argument
// affects the result.
void WSLetterTileViewModel::OnSelected(int, bool) {
    SetBackgroundColor(SelectedColor());
    if (animator)
        animator->SetTrigger("Scale");
    PlaySfx(AudioID::WORD_STACK_TILE_CONNECT);
}

// Snaps back to the resting colour, where OnDeselected fades to it and may play an animation.
void WSLetterTileViewModel::OnDeselectedWithSound(ConnectActionStatus, int) {
    SetBackgroundColor(RestColor());
}

// Fades to the resting colour, then lets the status choose a movement: a turn for words already
// found, a shake for a wrong word. Other statuses get the fade alone.
void WSLetterTileViewModel::OnDeselected(ConnectActionStatus status, WSSelectionDirection wordDirection) {
    if (backgroundSpriteRenderer) {
        Tweens::Kill(backgroundSpriteRenderer->GetNode());
        Tweens::ColorTo(backgroundSpriteRenderer->GetNode(), RestColor(), COLOR_DURATION);
    }
    if (!animator)
        return;
    if (status == ConnectActionStatus::ALREADY_FOUND_WORD ||
        status == ConnectActionStatus::ALREADY_FOUND_BONUS_WORD) {
        animator->SetTrigger("Rotate");
    } else if (status == ConnectActionStatus::WRONG_WORD) {
        // The shake follows the line of the swipe, so a word read leftwards shakes sideways just
        // like one read rightwards.
        if (wordDirection == WSSelectionDirection::RIGHT || wordDirection == WSSelectionDirection::LEFT)
            animator->SetTrigger("ShakeHorizontal");
        else
            animator->SetTrigger("ShakeVertical");
    }
}

// The flag is set before the token takes off, so a tile deselected during the flight already
// returns to the hint colour. Without a token prefab the colour comes at once and silently.
void WSLetterTileViewModel::ShowHint(Vec2 flyFromWorld) {
    hinted = true;
    Node& n = GetNode();
    auto token = Prefabs::Instantiate("HintProjectTilePrefab");
    if (!token) {
        SetBackgroundColor(HintedColor());
        return;
    }
    Node& root = *_letterBoardViewModel->TokenLayer();
    Node& placed = root.AddChild(std::move(token));
    placed.SetWorldPosition(flyFromWorld);
    const Vec2 to = n.WorldCenter();
    // At 1728 units per second, a token 864 units away flies for half a second. The tile's timer
    // below uses the same duration, so its colour starts to change as the token lands.
    const float duration = Vec2::Distance(flyFromWorld, to) / HINT_TOKEN_SPEED;
    Node* tokenNode = &placed;
    Tweens::MoveWorld(placed, to, duration).SetEase(Ease::IN_OUT_SINE).OnComplete([tokenNode] {
        tokenNode->Destroy();
    });
    // The arrival belongs to the tile: a tile found while the token flies takes nothing with it.
    Timers::After(n, duration, [this] {
        if (backgroundSpriteRenderer)
            Tweens::ColorTo(backgroundSpriteRenderer->GetNode(), HintedColor(), COLOR_DURATION);
        PlaySfx(AudioID::TILE_CONNECT_6);
    });
}

void WSLetterTileViewModel::TransitionOut() {
    if (backgroundSpriteRenderer)
        Tweens::Fade(backgroundSpriteRenderer->GetNode(), 0, 0.5f);
    if (letterText)
        Tweens::Fade(letterText->GetNode(), 0, 0.5f);
}

// Harmless before Init, when there is no board to sort the tile.
void WSLetterTileViewModel::UpdateTileSortingLayer() {
    if (_letterBoardViewModel)
        _letterBoardViewModel->SortTile(*this);
}

// Leaves the hint flag and the letter alone, so the next deselection brings back the proper
// resting colour.
void WSLetterTileViewModel::ShowTutorialHighlight() {
    SetBackgroundColor(SelectedColor());
    if (animator)
        animator->SetTrigger("Scale");
}
