// Connect line: placing, sizing and colouring the bar; drag steps, release, resumed words, tutorial pointer.
#include "wordsearch/views/ConnectLineSpriteViewModel.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/CanvasGroup.h"
#include "engine/GameAudio.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Tweens.h"
#include "foundation/Utils.h"
#include "shell/ThemeManager.h"
#include "wordsearch/CurrentSelectingWordModel.h"
#include "wordsearch/views/BoardTileViewModel.h"
#include "wordsearch/views/BoardViewModel.h"

namespace {
// Draws the bar over a word by moving and rotating a root node to the start letter and stretching
// a child bar along it. Prepare sets the board, thickness and start for each kind of line. A
// dragged line goes through Init, repeated DoUpdate calls and OnFingerReleased, which either keeps
// it in its found colour or lets it go; resumed words and the tutorial pointer are sized in one
// step. Clearing startTile is what stops a line from following the finger.
constexpr Color C(int r, int g, int b, float a) {
    return Color::Rgb255(r, g, b, a);
}
constexpr float DEG = 3.14159265358979f / 180.f;
}  // namespace

// Both tables hold the same hues in the same order, here at 0.6 alpha, so a line keeps its hue
// when its word is found.
const Color ConnectLineSpriteViewModel::lineColorsFound[10] = {
    C(0, 143, 255, 0.6f),  C(255, 222, 23, 0.6f), C(0, 189, 102, 0.6f), C(105, 100, 159, 0.6f),
    C(255, 134, 61, 0.6f), C(253, 82, 146, 0.6f), C(92, 46, 145, 0.6f), C(226, 69, 233, 0.6f),
    C(249, 38, 72, 0.6f),  C(112, 190, 68, 0.6f)};
const Color ConnectLineSpriteViewModel::lineColorsConnecting[10] = {
    C(0, 143, 255, 1),  C(255, 222, 23, 1), C(0, 189, 102, 1),  C(105, 100, 159, 1), C(255, 134, 61, 1),
    C(253, 82, 146, 1), C(92, 46, 145, 1),  C(226, 69, 233, 1), C(249, 38, 72, 1),   C(112, 190, 68, 1)};

namespace {
// Adding 10 before the second remainder keeps negative indexes in range, since C++ gives -1 % 10 =
// -1: -1 becomes 9, and 23 becomes 3.
int Mod10(int index) {
    return ((index % 10) + 10) % 10;
}
}  // namespace

namespace {
// The colour-blind-safe line, or none for the standard colours. Board view tests run without the app's
// managers, so the theme manager is optional here.
std::optional<Color> ColorBlindLine(int index, float alpha) {
    if (!ThemeManager::Instance || !ThemeManager::Instance->Palette().IsColorBlind())
        return std::nullopt;
    const Rgb8 c = ThemeManager::Instance->Palette().Meaning().lines[static_cast<std::size_t>(Mod10(index))];
    return Color::Rgb255(c.r, c.g, c.b, alpha);
}
}  // namespace

Color ConnectLineSpriteViewModel::GetConnectingLineColor(int index) {
    return ColorBlindLine(index, 1).value_or(lineColorsConnecting[Mod10(index)]);
}
Color ConnectLineSpriteViewModel::GetFoundLineColor(int index) {
    return ColorBlindLine(index, MeaningColors::FOUND_LINE_ALPHA).value_or(lineColorsFound[Mod10(index)]);
}

// The root has no size and only carries position and rotation. All visible size is on the child
// bar, so the line can grow without moving its start.
void ConnectLineSpriteViewModel::Awake() {
    Node& n = GetNode();
    n.rect.anchorMin = n.rect.anchorMax = {0.5f, 0.5f};
    n.rect.pivot = {0.5f, 0.5f};
    n.rect.sizeDelta = {0, 0};
    _bar = n.Find("Line");
    if (!_bar)
        _bar = &n.CreateChild("Line");
    lineImage = _bar->GetComponent<Image>();
    if (!lineImage) {
        lineImage = &_bar->AddComponent<Image>();
        lineImage->sprite = "line_bar";
        lineImage->type = ImageType::SLICED;
        std::fill(std::begin(lineImage->border), std::end(lineImage->border), 48.f);
    }
    // The line lies over the letters and must not take the touches meant for them.
    lineImage->raycastTarget = false;
    // The bar lies along the forward axis (up), starting at its pivot.
    _bar->rect.anchorMin = _bar->rect.anchorMax = {0.5f, 0.5f};
    _bar->rect.pivot = {0.5f, 1.f};
    if (!n.GetComponent<CanvasGroup>())
        n.AddComponent<CanvasGroup>();
}

float ConnectLineSpriteViewModel::GetLineHeight() const {
    return _board && _board->GetLetterSize() == LetterSize::LARGE ? BIG_LINE_HEIGHT : DEFAULT_LINE_HEIGHT;
}

// The length the bar gives to letters beyond the distance between centres: half behind the first
// letter, half past the last. It is 0 while no board is set.
float ConnectLineSpriteViewModel::LetterAllowance() const {
    float s = 1;
    s = WordSearch::Utils::GetScaleBaseScreenHeight(Scene::Get().ScreenWidth(), Scene::Get().ScreenHeight())
            .x;
    return s * static_cast<float>(_board ? _board->GetFontSize() : 0);
}

// Swaps the old allowance in the length for the current one and moves the start to match. A bar of
// 300 with an old allowance of 60 and a new one of 80 becomes 320, starting 40 behind the centre.
void ConnectLineSpriteViewModel::RefitLetters(float oldAllowance) {
    const float L = LetterAllowance();
    _bar->rect.anchoredPosition.y = L * 0.5f;
    _bar->rect.sizeDelta.y = std::max(L, _bar->rect.sizeDelta.y - oldAllowance + L);
}

// Length comes first, then thickness: the bar runs along its own y axis, so the two are swapped.
Vec2 ConnectLineSpriteViewModel::BarSize() const {
    return {_bar->rect.sizeDelta.y, _bar->rect.sizeDelta.x};
}
Color ConnectLineSpriteViewModel::BarColor() const {
    return lineImage->color;
}

void ConnectLineSpriteViewModel::Prepare(BoardViewModel& board, BoardTileViewModel& tile) {
    // Must be set first, because GetLineHeight and LetterAllowance below both read the board.
    _board = &board;
    startTile = &tile;
    const float thickness = GetLineHeight() * board.GetTileScaleFactor();
    // Caps are half the thickness: the 96-pixel bar's 48-pixel borders scaled to it.
    lineImage->pixelsPerUnitMultiplier = 96.f / std::max(1.f, thickness);
    // Y grows downwards, so a positive offset starts the bar half an allowance behind the start
    // letter's centre and the letter is covered whole.
    _bar->rect.anchoredPosition = {0, LetterAllowance() * 0.5f};
    _bar->rect.sizeDelta = {thickness, LetterAllowance()};
    GetNode().SetWorldPosition(tile.GetNode().WorldCenter());
    GetNode().rect.rotation = 0;
}

void ConnectLineSpriteViewModel::Init(BoardViewModel& board, BoardTileViewModel& tile, int foundWordCount) {
    Prepare(board, tile);
    // Nothing is drawn until the finger moves: the line starts with zero length.
    _bar->rect.sizeDelta.y = 0;
    isConnecting = true;
    // Kept so that OnFingerReleased can pick the found colour at the same index as the connecting
    // one.
    solvingIndex = foundWordCount;
    lineImage->color = GetConnectingLineColor(foundWordCount);
}

void ConnectLineSpriteViewModel::SetLinePositionAndRotation(Vec2 start, Vec2 end) {
    GetNode().SetWorldPosition(start);
    const float angle = CurrentSelectingWordModel::GetAngleBetween(BoardViewModel::ToWorld(start),
                                                                   BoardViewModel::ToWorld(end));
    GetNode().rect.rotation = angle;  // clockwise on screen, as the angle is counted
}

float ConnectLineSpriteViewModel::LengthTo(bool isFromDragging, Vec2 start, Vec2 end) const {
    // The points are on the canvas; the bar is sized in the line's own units (the board may be scaled).
    const float worldScale = std::max(0.0001f, GetNode().LossyScale().x);
    const float d = Vec2::Distance(start, end) / worldScale;
    const float L = LetterAllowance();
    // With scale 1, a distance of 200 and an allowance of 60, a letter-to-letter bar is 260 long
    // and ends 30 past the last centre. A dragged one is 230 and, starting 30 behind, ends exactly
    // at the finger. The minimum of one allowance still covers the first letter.
    return std::max(L, d + (isFromDragging ? L / 2 : L));
}

void ConnectLineSpriteViewModel::SetLineSize(bool isFromDragging, Vec2 start, Vec2 end) {
    _bar->rect.sizeDelta = {GetLineHeight() * (_board ? _board->GetTileScaleFactor() : 1.f),
                            LengthTo(isFromDragging, start, end)};
}

// Chooses the bar's end among three: the farthest tile when the finger has gone beyond it, the
// last selected tile when that makes the longer bar, otherwise a point at the finger's distance
// along the snapped direction.
void ConnectLineSpriteViewModel::DoUpdate(Vec2 finger, BoardTileViewModel* farthest,
                                          BoardTileViewModel* lastSelected) {
    if (!startTile || !isConnecting)
        return;
    const Vec2 start = startTile->GetNode().WorldCenter();
    direction = CurrentSelectingWordModel::GetDirectionByAngle(CurrentSelectingWordModel::GetAngleBetween(
        BoardViewModel::ToWorld(start), BoardViewModel::ToWorld(finger)));
    const float distance = Vec2::Distance(start, finger);
    // Stops the bar at the last tile it may reach. Without a farthest tile there is no such limit.
    if (farthest && distance > Vec2::Distance(start, farthest->GetNode().WorldCenter())) {
        const Vec2 end = farthest->GetNode().WorldCenter();
        SetLinePositionAndRotation(start, end);
        SetLineSize(false, start, end);
        return;
    }
    // The bar follows the snapped direction, not the finger's exact angle. A rotation of 0 gives
    // (s.x, s.y + distance), and 90 gives (s.x - distance, s.y).
    const float r = CurrentSelectingWordModel::GetRotationByDirection(direction);
    const WorldPoint s = BoardViewModel::ToWorld(start);
    const WorldPoint free{s.x - distance * std::cos((r - 90) * DEG),
                          s.y - distance * std::sin((r - 90) * DEG)};
    const Vec2 end = BoardViewModel::ToCanvas(free);
    // A tile counts before the finger reaches its centre: the bar then reaches past its letter, so a
    // selected (white) letter never sits half off the bar on the white tile.
    if (lastSelected && lastSelected != startTile) {
        const Vec2 tileEnd = lastSelected->GetNode().WorldCenter();
        // With an allowance of 60 and a selected tile 100 away, the tile needs 160. A finger at
        // 110 gives only 140, so the bar ends on the tile; from 130 on, the finger's length takes
        // over.
        if (LengthTo(false, start, tileEnd) > LengthTo(true, start, end)) {
            SetLinePositionAndRotation(start, tileEnd);
            SetLineSize(false, start, tileEnd);
            return;
        }
    }
    SetLinePositionAndRotation(start, end);
    SetLineSize(true, start, end);
}

// True means the line stays on the board as a found word. On false the node is destroyed, at once
// or after its fade, so the caller must not keep using it.
bool ConnectLineSpriteViewModel::OnFingerReleased(ConnectActionStatus actionStatus,
                                                  BoardTileViewModel* lastTile, std::size_t selectedCount) {
    if (actionStatus != ConnectActionStatus::CORRECT_WORD || !startTile || !lastTile) {
        // A tap on one letter is no word tried: it goes quietly.
        if (selectedCount < 2 || !startTile) {
            GetNode().Destroy();
            return false;
        }
        // The same kind of answer as a wrong word on the word stack: a short shake along the bar, a fade
        // and a soft sound; the line destroys itself when it has faded.
        startTile = nullptr;
        // With the start tile and this flag cleared, a late DoUpdate can no longer move the line
        // while it shakes and fades.
        isConnecting = false;
        Node* n = &GetNode();
        // The shake acts on the child, whose y axis is already turned by the root, so it runs
        // along the word whatever its direction.
        Tweens::PunchPosition(*_bar, {0, 0.18f * LetterAllowance()}, WRONG_SHAKE_DURATION, 8, 1);
        Tweens::Fade(*n, 0, WRONG_FADE_DURATION).SetDelay(WRONG_FADE_DELAY).OnComplete([n] { n->Destroy(); });
        PlaySfx(AudioID::WRONG_WORD);
        return false;
    }
    // The bar may still end at the finger, so it is fitted again to the centres of the first and
    // last letters.
    const Vec2 start = startTile->GetNode().WorldCenter();
    const Vec2 end = lastTile->GetNode().WorldCenter();
    SetLinePositionAndRotation(start, end);
    SetLineSize(false, start, end);
    lineImage->color = GetFoundLineColor(solvingIndex);
    startTile = nullptr;
    isConnecting = false;
    PlaySfx(AudioID::SOLVED_WORD);
    return true;
}

void ConnectLineSpriteViewModel::InitSolvedWord(BoardViewModel& board, BoardTileViewModel& start,
                                                BoardTileViewModel& end, int solvedIndex) {
    // Prepare leaves the bar at minimum length and unrotated, so position and size have to be set
    // after it.
    Prepare(board, start);
    const Vec2 a = start.GetNode().WorldCenter(), b = end.GetNode().WorldCenter();
    SetLinePositionAndRotation(a, b);
    SetLineSize(false, a, b);
    solvingIndex = solvedIndex;
    lineImage->color = GetFoundLineColor(solvedIndex);
    startTile = nullptr;
    isConnecting = false;
}

void ConnectLineSpriteViewModel::PlayWordHintForTutorialAnimation(BoardViewModel& board,
                                                                  BoardTileViewModel& start,
                                                                  BoardTileViewModel& end) {
    Prepare(board, start);
    GetNode().overrideSorting = true;
    GetNode().sortOrder = 161;  // above the tutorial's dimmed background
    const Vec2 a = start.GetNode().WorldCenter(), b = end.GetNode().WorldCenter();
    SetLinePositionAndRotation(a, b);
    SetLineSize(false, a, b);
    // The pointer is not a drag; without a start tile DoUpdate leaves it alone.
    startTile = nullptr;
    lineImage->color = lineColorsFound[0].WithAlpha(0);
    Tweens::Value(*_bar, 0, 0.5f, 0.2f, [this](float v) { lineImage->color.a = v; });
    // The full length is read before the loop below starts to overwrite it. Each 2 s pass grows
    // the bar from one allowance to this length, and -1 repeats it without end.
    const float full = _bar->rect.sizeDelta.y;
    const float L = LetterAllowance();
    Tweens::Value(*_bar, L, full, 2.f, [this](float v) { _bar->rect.sizeDelta.y = v; }).SetLoops(-1);
}

// The index staggers the lines: number 3 starts to fade at 0.15 s and is destroyed at 0.35 s.
void ConnectLineSpriteViewModel::TransitionOut(int index) {
    Node* n = &GetNode();
    Tweens::Fade(*n, 0, 0.2f).SetDelay(static_cast<float>(index) * 0.05f).OnComplete([n] { n->Destroy(); });
}
