// Word-stack board view: set-up and geometry, the entrance, touches, and the action queue with its
// animations (vanish, fall, slide, shuffle, hint token, revealed words).
#include "wordstack/views/WSLetterBoardViewModel.h"

#include <algorithm>

#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Prefab.h"
#include "engine/Scene.h"
#include "engine/Tweens.h"
#include "platform/Log.h"
#include "wordstack/WordStackGameManager.h"
#include "wordstack/views/WSLetterTileViewModel.h"
#include "wordstack/views/WSMainWordPanelViewModel.h"
#include "wordstack/views/WordStackGameViewModel.h"

namespace {
// Flips y only, so canvas (300, 200) becomes (300, -200). Every pointer position handed to the
// selection model passes through here, because TileWorldRect and TileWorldPosition answer in the
// same y-up units.
Vec2 ToWorld(Vec2 canvas) {
    return {canvas.x, -canvas.y};
}
}  // namespace

// The subscribed handlers capture this object, so they are dropped before its members start to go.
WSLetterBoardViewModel::~WSLetterBoardViewModel() {
    _selectionSubs.Clear();
}

// The current height goes in as the fallback for the read. _gridMaxHeight keeps the configured
// value and GRID_MAX_HEIGHT is the working copy, which Init sets from it again for each level.
void WSLetterBoardViewModel::Configure(const Json& data) {
    _gridMaxHeight =
        static_cast<int>(PrefabRead::Float(data, "gridMaxHeight", static_cast<float>(_gridMaxHeight)));
    GRID_MAX_HEIGHT = _gridMaxHeight;
}

void WSLetterBoardViewModel::Awake() {
    Node& n = GetNode();
    _canvasGroup = n.GetComponent<CanvasGroup>();
    _boardGrid = n.Find("BoardGrid");
    _tileTemplate = n.Find("WSLetterTile");
    _tokens = n.Find("Tokens");
    if (!_boardGrid || !_tileTemplate)
        Log::Error("WSLetterBoardViewModel: the board lacks BoardGrid or its WSLetterTile template");
    // TokenLayer hands this pointer out, so after Awake it is non-null even on a board without a
    // token node.
    if (!_tokens)
        _tokens = &n;
    // The template only serves as a source for MakeTile, which activates each clone itself.
    if (_tileTemplate)
        _tileTemplate->SetActive(false);
    // The board stays invisible until TransitionIn fades it in, which hides the tiles while they
    // wait for the entrance.
    if (_canvasGroup)
        _canvasGroup->alpha = 0;
}

// ---------------------------------------------------------------- set-up and geometry

void WSLetterBoardViewModel::Init(WordStackGameViewModel* gameViewModel, WordStackGameManager& gameManager,
                                  WSMainWordPanelViewModel* panel, std::function<void()> onLevelWin,
                                  std::function<void()> onEntranceComplete, bool isFromOldProgress) {
    // The screens lie in the safe area (their layer fits it), so the width to fill is the screen's own.
    const Vec2 screen = GetNode().Parent() ? GetNode().Parent()->RectSize() : Scene::Get().CanvasSize();
    // A parent 1080 units wide leaves 980 for the board; the fraction is cut off. BoardScale reads
    // this value, so it has to be set before CreateBoard.
    GRID_MAX_WIDTH = static_cast<int>(screen.x - 100);
    GRID_MAX_HEIGHT = _gridMaxHeight;
    // A new level: nothing of the previous entrance or its actions plays into it.
    GetNode().StopAllRoutines();
    // Actions queued for the old board name cells of that board and would move the wrong tiles on
    // the new one.
    puzzleActionModels.clear();
    // NONE keeps Update from reading touches and makes OnLetterBoardChange only queue, until
    // DropDownGemsOnStartFinished opens the board.
    state = PuzzleBoardState::NONE;
    _wordStackGameViewModel = gameViewModel;
    _wordStackGameManager = &gameManager;
    _mainWordPanelViewModel = panel;
    _onLevelWinEvent = std::move(onLevelWin);
    _onDropGemAtStartFinishedCallback = std::move(onEntranceComplete);
    const WSLetterBoardManager& board = gameManager.LetterBoardManager();
    _boardWidth = board.Width();
    _boardHeight = board.Height();
    currentSelectingWordModel = std::make_unique<WSCurrentSelectingWordModel>(*this);
    SubscribeSelection();
    CreateBoard();
    // Read after CreateBoard, since its CleanUpBoard call bumps the counter. A value taken earlier
    // would make the entrance routine quit as outdated.
    const std::uint64_t generation = _generation;
    GetNode().StartRoutine(DropDownGemsOnStart(isFromOldProgress, generation));
}

// The handlers look a tile up by cell when the event arrives instead of holding tile pointers, so
// an event for a cell that has since been emptied is simply skipped.
void WSLetterBoardViewModel::SubscribeSelection() {
    _selectionSubs.Clear();
    WSCurrentSelectingWordModel& s = *currentSelectingWordModel;
    _selectionSubs += s.OnTileSelected.Subscribe([this](WSCell cell, int index, bool changed) {
        if (auto* t = GetWSLetterTileViewModelByPos(cell.x, cell.y))
            t->OnSelected(index, changed);
    });
    _selectionSubs +=
        s.OnTileDeselectedWithSound.Subscribe([this](WSCell cell, ConnectActionStatus status, int index) {
            if (auto* t = GetWSLetterTileViewModelByPos(cell.x, cell.y))
                t->OnDeselectedWithSound(status, index);
        });
    _selectionSubs += s.OnTileDeselected.Subscribe(
        [this](WSCell cell, ConnectActionStatus status, WSSelectionDirection direction) {
            if (auto* t = GetWSLetterTileViewModelByPos(cell.x, cell.y))
                t->OnDeselected(status, direction);
        });
}

// Builds the grid of tile pointers from the model, one slot per cell, with null for an empty one.
// Negative sizes count as zero. The old tiles are destroyed first because the grid holds the
// pointers through which they are reached.
void WSLetterBoardViewModel::CreateBoard() {
    CleanUpBoard();
    _letterViewModelList.assign(
        static_cast<std::size_t>(std::max(0, _boardWidth)),
        std::vector<WSLetterTileViewModel*>(static_cast<std::size_t>(std::max(0, _boardHeight))));
    UpdateBoardScale();
    const WSLetterGrid& grid = _wordStackGameManager->LetterBoardManager().LetterList();
    for (int x = 0; x < _boardWidth; ++x)
        for (int y = 0; y < _boardHeight; ++y)
            if (const WSLetterModel* letter = grid.At({x, y}))
                _letterViewModelList[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] =
                    MakeTile(*letter);
    // Each tile waits above the visible board, higher rows higher, for the entrance to drop it.
    const int shift = GetBoardPaddingShift(_letterViewModelList);
    // The offsets below are divided by the scale to cancel the grid's own scaling. At scale 0.5,
    // row 0 is placed at -(1218 + 100) / 0.5 = -2636, which shows as 1318 canvas units above the
    // grid's bottom.
    const float scale = BoardScale();
    for (int x = 0; x < _boardWidth; ++x)
        for (int y = 0; y < _boardHeight; ++y)
            if (auto* tile = At(_letterViewModelList, x, y)) {
                // Only x is used from this position. It already includes the centring shift, so a
                // tile waits over the column it will land in.
                const Vec2 target = CellLocalPosition(x + shift, y);
                tile->GetNode().rect.anchoredPosition = {
                    target.x, -(ENTRANCE_DROP_HEIGHT + TILE_HEIGHT * static_cast<float>(y + 1)) / scale};
            }
}

// Clones the template into the grid and binds the clone to a letter. The result is null when the
// template, the grid or the tile component is absent, so callers test it before use.
WSLetterTileViewModel* WSLetterBoardViewModel::MakeTile(const WSLetterModel& letter) {
    if (!_tileTemplate || !_boardGrid)
        return nullptr;
    auto node = _tileTemplate->Clone();
    // Update recognises a touched tile by this exact name; a clone named otherwise could not start
    // a selection.
    node->SetName(WSLetterTileViewModel::CLONE_NAME);
    node->SetActive(true);
    // With y pointing down, anchor y 1 is the bottom edge. CellLocalPosition measures from that
    // bottom centre, so anchor and formula must change together.
    node->rect.anchorMin = node->rect.anchorMax = {0.5f, 1.f};
    node->rect.pivot = {0.5f, 0.5f};
    node->rect.sizeDelta = {TILE_WIDTH, TILE_HEIGHT};
    node->rect.anchoredPosition = CellLocalPosition(letter.X(), letter.Y());
    Node& placed = _boardGrid->AddChild(std::move(node));
    auto* tile = placed.GetComponent<WSLetterTileViewModel>();
    if (tile)
        tile->Init(letter, *this);
    return tile;
}

Vec2 WSLetterBoardViewModel::CellLocalPosition(int x, int y) const {
    // From the grid's bottom centre, canvas y down: row 0 sits on the bottom.
    const float w = static_cast<float>(_boardWidth);
    // With 5 columns, x 0 gives -250 + 50 = -200, x 2 gives 0 and x 4 gives 200. Row 0 lies at y
    // -60 and row 1 at -160. The cell is not range-checked, and callers use that to place tiles
    // outside the board or in shifted columns.
    return {-TILE_WIDTH / 2 * w + TILE_WIDTH / 2 + TILE_WIDTH * static_cast<float>(x),
            -(GRID_PADDING + TILE_HEIGHT / 2 + TILE_HEIGHT * static_cast<float>(y))};
}

float WSLetterBoardViewModel::BoardScale() const {
    // An empty board would divide by zero below.
    if (_boardWidth <= 0 || _boardHeight <= 0)
        return 1;
    const float byWidth = static_cast<float>(GRID_MAX_WIDTH) / (TILE_WIDTH * static_cast<float>(_boardWidth));
    // One row of headroom is added to the real rows, and the count stops at MAX_DRAWN_ROWS. From
    // 12 rows upwards the height therefore no longer shrinks the board.
    const float byHeight = static_cast<float>(GRID_MAX_HEIGHT) /
                           (TILE_HEIGHT * static_cast<float>(std::min(MAX_DRAWN_ROWS, _boardHeight + 1)));
    return std::min(byWidth, byHeight);
}

void WSLetterBoardViewModel::UpdateBoardScale() {
    if (!_boardGrid)
        return;
    // The frame is sized in unscaled tile units: 6 columns give 600 + 20 = 620. The scale is then
    // applied to the grid node, so the tiles inside keep their 100-unit size.
    _boardGrid->rect.sizeDelta = {TILE_WIDTH * static_cast<float>(_boardWidth) + 2 * GRID_PADDING,
                                  TILE_HEIGHT * static_cast<float>(_boardHeight) + 2 * GRID_PADDING};
    const float s = BoardScale();
    _boardGrid->rect.scale = {s, s};
}

// Finds how many columns to move the drawing right so that the remaining tiles look centred. A
// column counts as empty when its bottom cell is empty; higher cells are not examined.
int WSLetterBoardViewModel::GetBoardPaddingShift(const TileGrid& grid) const {
    const int width = static_cast<int>(grid.size());
    int left = 0;
    while (left < width && !At(grid, left, 0))
        ++left;
    // No tile in the bottom row means there is nothing to centre.
    if (left == width)
        return 0;
    int right = 0;
    while (right < width && !At(grid, width - 1 - right, 0))
        ++right;
    // With 6 columns and tiles only in columns 0 to 2, left is 0 and right is 3, so the shift is 3
    // / 2 = 1. A difference of 1 cannot be halved into whole columns and gives 0, as does a
    // surplus of empty columns on the left.
    const int d = right - left;
    return d >= 2 ? d / 2 : 0;
}

// Null stands for both an empty cell and one outside the grid. The grid is a parameter so that a
// layout still being built can be queried like the current one.
WSLetterTileViewModel* WSLetterBoardViewModel::At(const TileGrid& grid, int x, int y) const {
    if (x < 0 || y < 0 || x >= static_cast<int>(grid.size()))
        return nullptr;
    const auto& column = grid[static_cast<std::size_t>(x)];
    if (y >= static_cast<int>(column.size()))
        return nullptr;
    return column[static_cast<std::size_t>(y)];
}

// Coordinates are model cells, without the drawing shift. Negative values are caught in At, and
// after CleanUpBoard the list is empty, so every lookup gives null although the board size is
// still set.
WSLetterTileViewModel* WSLetterBoardViewModel::GetWSLetterTileViewModelByPos(int x, int y) const {
    if (x >= _boardWidth || y >= _boardHeight)
        return nullptr;
    return At(_letterViewModelList, x, y);
}

std::optional<char> WSLetterBoardViewModel::TileLetter(WSCell cell) const {
    if (auto* t = GetWSLetterTileViewModelByPos(cell.x, cell.y))
        return t->Letter();
    return std::nullopt;
}

WSRect WSLetterBoardViewModel::TileWorldRect(WSCell cell) const {
    auto* t = GetWSLetterTileViewModelByPos(cell.x, cell.y);
    if (!t)
        return {};
    const Node& n = t->GetNode();
    // Two opposite corners are enough for a tile that is not rotated; the min and max below put
    // them in order even if an axis is mirrored.
    const Affine m = n.WorldMatrix();
    const Rect r = n.LocalRect();
    const Vec2 a = m.Apply(r.Min());
    const Vec2 b = m.Apply(r.Max());
    const float left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    const float top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
    // Flipping y swaps the edges, so the lower world edge is the negated canvas bottom. Canvas y
    // 200 to 300 becomes world y -300 with height 100.
    return {left, -bottom, right - left, bottom - top};
}

WSVec2 WSLetterBoardViewModel::TileWorldPosition(WSCell cell) const {
    auto* t = GetWSLetterTileViewModelByPos(cell.x, cell.y);
    // A default point cannot be told from a real position; TileLetter is the query that reports an
    // empty cell.
    if (!t)
        return {};
    const Vec2 w = ToWorld(t->GetNode().WorldPosition());
    return {w.x, w.y};
}

std::optional<Vec2> WSLetterBoardViewModel::TileCanvasCenter(int x, int y) const {
    auto* t = GetWSLetterTileViewModelByPos(x, y);
    if (!t)
        return std::nullopt;
    return t->GetNode().WorldCenter();
}

std::vector<std::string> WSLetterBoardViewModel::DrawnPicture() const {
    std::vector<std::string> rows;
    for (int y = _boardHeight - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < _boardWidth; ++x) {
            auto* t = At(_letterViewModelList, x, y);
            row += t ? t->Letter() : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

// Counts the tiles that must be drawn before this one: those in lower rows, then those further
// left in the same row. For a tile at (2, 1) with others at (0, 0), (1, 0) and (3, 1) the index is
// 2. It relies on each tile's own X and Y, so these must be current before the call.
void WSLetterBoardViewModel::SortTile(WSLetterTileViewModel& tile) {
    // A tile that currently hangs under another node has no place among the grid's children and is
    // left alone.
    if (!_boardGrid || tile.GetNode().Parent() != _boardGrid)
        return;
    int index = 0;
    for (const auto& child : _boardGrid->Children()) {
        auto* other = child->GetComponent<WSLetterTileViewModel>();
        if (!other || other == &tile || child.get() == _tileTemplate)
            continue;
        if (other->Y() < tile.Y() || (other->Y() == tile.Y() && other->X() < tile.X()))
            ++index;
    }
    tile.GetNode().SetSiblingIndex(index);
}

Node* WSLetterBoardViewModel::TokenLayer() const {
    return _tokens;
}

// Without a game view, or without a position from it, the result is empty and each caller supplies
// its own starting point.
std::optional<Vec2> WSLetterBoardViewModel::BoostButtonPosition(CommodityType type) const {
    return _wordStackGameViewModel ? _wordStackGameViewModel->GetBoostButtonPosition(type) : std::nullopt;
}

// ---------------------------------------------------------------- entrance and exit

void WSLetterBoardViewModel::TransitionIn() {
    if (!_canvasGroup)
        return;
    Tweens::Fade(GetNode(), 1, TRANSITION_IN_DURATION);
}

void WSLetterBoardViewModel::TransitionOut() {
    for (const auto& column : _letterViewModelList)
        for (auto* t : column)
            if (t)
                t->TransitionOut();
    // If a new level starts during the fade, its CreateBoard changes the generation and this
    // completion leaves the new tiles in place.
    const std::uint64_t generation = _generation;
    // An entrance fade may still be running on this node and would pull the alpha the other way.
    Tweens::Kill(GetNode());
    Tweens::Fade(GetNode(), 0, TRANSITION_OUT_DURATION).OnComplete([this, generation] {
        if (generation == _generation)
            CleanUpBoard();
    });
}

Routine WSLetterBoardViewModel::DropDownGemsOnStart(bool isFromOldProgress, std::uint64_t generation) {
    // A resumed level starts its entrance without the delay.
    if (!isFromOldProgress)
        co_await Seconds{ENTRANCE_DELAY};
    // The board may have been replaced or cleaned up during the delay.
    if (generation != _generation)
        co_return;
    TransitionIn();
    // All tiles are counted before the first one drops, so the count cannot reach zero while later
    // rows have yet to start.
    gemSpawnAnimationWaitCount = 0;
    for (const auto& column : _letterViewModelList)
        for (auto* t : column)
            gemSpawnAnimationWaitCount += t ? 1 : 0;
    // Kept as the shift now on screen; DoGemDropDownAnimation compares the next one with it to
    // decide whether the whole board must slide.
    _shift = GetBoardPaddingShift(_letterViewModelList);
    if (gemSpawnAnimationWaitCount == 0) {
        // The finishing method decrements first, so an empty board needs a count of 1 to pass
        // through the same path as a full one.
        ++gemSpawnAnimationWaitCount;
        DropDownGemsOnStartFinished();
        co_return;
    }
    for (int y = 0; y < _boardHeight; ++y) {
        for (int x = 0; x < _boardWidth; ++x)
            if (auto* t = At(_letterViewModelList, x, y))
                t->DropDown(x, y, _shift, [this, generation] {
                    if (generation == _generation)
                        DropDownGemsOnStartFinished();
                });
        // Each row starts a frame after the one below it, which staggers the fall from the bottom
        // up.
        co_await NextFrame();
    }
}

// Called once per landed tile; only the last one goes on. The state opens before the callback
// runs, and actions that arrived during the entrance start afterwards.
void WSLetterBoardViewModel::DropDownGemsOnStartFinished() {
    if (--gemSpawnAnimationWaitCount > 0)
        return;
    state = PuzzleBoardState::SWAPPABLE;
    if (_onDropGemAtStartFinishedCallback)
        _onDropGemAtStartFinishedCallback();
    ProcessPuzzleActions();
}

void WSLetterBoardViewModel::CleanUpBoard() {
    // Bumped before anything is destroyed, so late callbacks from animations of these tiles no
    // longer count towards a new action.
    ++_generation;
    _runningAnimations = 0;
    for (const auto& column : _letterViewModelList)
        for (auto* t : column)
            if (t)
                t->GetNode().Destroy();
    _letterViewModelList.clear();
    // Tiles on their way out (vanishing, or left behind by a shuffle) go too.
    if (_boardGrid)
        for (const auto& child : _boardGrid->Children())
            if (child.get() != _tileTemplate && child->GetComponent<WSLetterTileViewModel>())
                child->Destroy();
}

void WSLetterBoardViewModel::HighlightTutorialWord(const WSSearchWordInfoModel& info) {
    for (const WSCell cell : info.Positions)
        if (auto* t = GetWSLetterTileViewModelByPos(cell.x, cell.y))
            t->ShowTutorialHighlight();
}

// ---------------------------------------------------------------- touches

void WSLetterBoardViewModel::Update(float) {
    // No selection model exists until Init has run.
    if (!currentSelectingWordModel)
        return;
    Input& input = Scene::Get().GetInput();
    // A second finger or a running animation suspends input for the frame without ending the
    // selection. The check further down settles it once touches are read again.
    if (input.TouchCount() > 1 || state != PuzzleBoardState::SWAPPABLE)
        return;
    if (_wordStackGameViewModel && _wordStackGameViewModel->IsInputBlocked())
        return;
    const Pointer* pointer = input.PrimaryPointer();
    // A selection whose finger went up while touches were withheld (a popup, a shuffle) is dropped unchecked:
    // the board may have changed under it, and a later press starts afresh.
    if (currentSelectingWordModel->IsConnectingWord() &&
        (!pointer || (!pointer->held && !pointer->releasedThisFrame) || pointer->pressedThisFrame)) {
        // This calls the model directly and not the board's own OnFingerReleased, so the word is
        // never submitted to ValidateWord.
        currentSelectingWordModel->OnFingerReleased(ConnectActionStatus::NOTHING,
                                                    currentSelectingWordModel->Direction());
        OnUpdateSelectedLetters("", ConnectActionStatus::NOTHING, "");
    }
    if (!pointer)
        return;
    // Read after the drop above, so a press that ended a stale selection can start a new one in
    // the same frame.
    const bool selecting = currentSelectingWordModel->IsConnectingWord();
    if (pointer->releasedThisFrame && selecting) {
        // The finger may have moved on since the last frame before it lifted: the word ends where it did.
        const Vec2 w = ToWorld(pointer->position);
        currentSelectingWordModel->DoUpdate({w.x, w.y});
        // A deliberate bonus word stays as dragged.
        if (_wordStackGameManager &&
            !_wordStackGameManager->IsBonusWordCandidate(currentSelectingWordModel->CurrentWord()))
            currentSelectingWordModel->AimAtNearbyWord(_wordStackGameManager->GetRemainWords(), _pressWorld,
                                                       {w.x, w.y});
        OnFingerReleased();
        return;
    }
    if (pointer->held && !pointer->pressedThisFrame && selecting) {
        const Vec2 w = ToWorld(pointer->position);
        currentSelectingWordModel->DoUpdate({w.x, w.y});
        // Raised on each held frame, also when the finger has not reached another letter, so
        // listeners must cope with repeated values.
        OnUpdateSelectedLetters(currentSelectingWordModel->CurrentWord(), ConnectActionStatus::NOTHING, "");
        return;
    }
    // A held finger counts as well as a fresh press: one that slides onto the board, or was down
    // while an animation ended, begins a selection at the first tile it touches.
    if ((pointer->pressedThisFrame || pointer->held) && !selecting) {
        Node* hit = Scene::Get().Raycast(pointer->position);
        if (!hit || hit->Name() != WSLetterTileViewModel::CLONE_NAME)
            return;
        auto* tile = hit->GetComponent<WSLetterTileViewModel>();
        // A tile that is vanishing, or whose cell now belongs to another tile, may still be drawn
        // and hit, but a selection from it would use the wrong letter.
        if (!tile || tile->IsDestroying() || GetWSLetterTileViewModelByPos(tile->X(), tile->Y()) != tile)
            return;
        const Vec2 press = ToWorld(pointer->position);
        // Kept until release, when AimAtNearbyWord takes the press and release points as the two
        // ends of the drag.
        _pressWorld = {press.x, press.y};
        currentSelectingWordModel->StartConnectTile(tile->Pos());
        OnUpdateSelectedLetters(currentSelectingWordModel->CurrentWord(), ConnectActionStatus::NOTHING, "");
        // Pressed and lifted within this frame (a quick tap, a slow frame): the selection ends here too.
        if (pointer->releasedThisFrame)
            OnFingerReleased();
    }
}

// Word, cells and direction are read before the model is told of the release. Validation comes
// next because its status decides how the tiles are deselected, and listeners hear last, with
// empty letters and the word that was tried.
void WSLetterBoardViewModel::OnFingerReleased() {
    const std::string word = currentSelectingWordModel->CurrentWord();
    const auto cells = currentSelectingWordModel->GetCurrentSelectedTilesPos();
    const auto direction = currentSelectingWordModel->Direction();
    const ConnectActionStatus status = _wordStackGameManager->ValidateWord(word, cells);
    currentSelectingWordModel->OnFingerReleased(status, direction);
    OnUpdateSelectedLetters("", status, word);
}

// ---------------------------------------------------------------- actions

void WSLetterBoardViewModel::OnLetterBoardChange(std::vector<WSPuzzleActionModel> actions) {
    for (auto& a : actions)
        puzzleActionModels.push_back(std::move(a));
    // In any other state the actions just wait; OnActionFinished or the end of the entrance picks
    // them up.
    if (state == PuzzleBoardState::SWAPPABLE)
        ProcessPuzzleActions();
}

// Plays one action and returns; the next one starts from OnActionFinished. WIN ends the queue for
// this level. LOSE has no follow-up either, since it never calls OnActionFinished and
// OnLetterBoardChange starts actions only in SWAPPABLE.
void WSLetterBoardViewModel::ProcessPuzzleActions() {
    if (puzzleActionModels.empty() || state == PuzzleBoardState::WIN)
        return;
    // Taken off the queue before it is played, because an action that finishes at once calls back
    // into this method and would otherwise meet itself again.
    WSPuzzleActionModel action = std::move(puzzleActionModels.front());
    puzzleActionModels.pop_front();
    _runningAnimations = 0;
    switch (action.Type) {
        case WSPuzzleActionType::DESTROY_LETTER:
            state = PuzzleBoardState::DESTROY_GEMS;
            DoDestroyGemAnimation(action);
            break;
        case WSPuzzleActionType::LETTER_DROP_DOWN:
            state = PuzzleBoardState::GEM_DROP_DOWN;
            DoGemDropDownAnimation(action.SwapGems);
            break;
        case WSPuzzleActionType::WIN:
            state = PuzzleBoardState::WIN;
            Log::Info("WIN++++++");
            if (_onLevelWinEvent)
                _onLevelWinEvent();
            break;
        case WSPuzzleActionType::LOSE:
            state = PuzzleBoardState::LOSE;
            Log::Info("LOSE-----");
            break;
        case WSPuzzleActionType::SHUFFLE:
            state = PuzzleBoardState::SHUFFLE;
            DoGemShuffleAnimation(action);
            break;
        case WSPuzzleActionType::HINT:
            state = PuzzleBoardState::HINT;
            ShowHintAction(action.HintedLetter);
            // A hint changes no cells, so the queue moves on at once while the token may still be
            // flying.
            OnActionFinished();
            break;
        case WSPuzzleActionType::HINT_FULL_WORD:
            state = PuzzleBoardState::HINT;
            if (_mainWordPanelViewModel && !action.Words.empty()) {
                // The highlight starts from the boost button, or from the centre of the board when
                // no button position is available.
                const auto from = BoostButtonPosition(CommodityType::BOOST_CLEAR);
                _mainWordPanelViewModel->HighlightThisWord(action.Words.front(),
                                                           from.value_or(GetNode().WorldCenter()));
            }
            OnActionFinished();
            break;
    }
}

// Actions that finish immediately nest here: each one calls ProcessPuzzleActions again until an
// animated action takes over or the queue is empty.
void WSLetterBoardViewModel::OnActionFinished() {
    state = PuzzleBoardState::SWAPPABLE;
    ProcessPuzzleActions();
}

std::function<void()> WSLetterBoardViewModel::AnimationDone() {
    // Counted when the callback is made, not when it runs. With three tiles the count goes to 3
    // and the third callback finishes the action. Each callback must run exactly once, and only
    // after the loop that creates them has ended, or the count is wrong.
    ++_runningAnimations;
    const std::uint64_t generation = _generation;
    return [this, generation] {
        if (generation != _generation)
            return;
        if (--_runningAnimations == 0)
            OnActionFinished();
    };
}

void WSLetterBoardViewModel::DoDestroyGemAnimation(const WSPuzzleActionModel& action) {
    std::vector<WSLetterTileViewModel*> tiles;
    for (const WSLetterModel& gem : action.Gems)
        if (auto* t = At(_letterViewModelList, gem.X(), gem.Y()))
            tiles.push_back(t);
    // The panel gets the tiles while they are still whole and in the grid, before DestroyMe
    // starts.
    if (_mainWordPanelViewModel)
        for (const auto& word : action.Words)
            _mainWordPanelViewModel->RevealThisWord(word, tiles);
    for (auto* t : tiles) {
        // The cell is emptied first, so lookups and touches no longer find a tile that is on its
        // way out.
        _letterViewModelList[static_cast<std::size_t>(t->X())][static_cast<std::size_t>(t->Y())] = nullptr;
        t->DestroyMe();
    }
    // The queue waits a fixed time instead of listening to each tile, so the action also finishes
    // when none of its letters had a drawn tile.
    Timers::After(GetNode(), DESTROY_WAIT, AnimationDone());
}

void WSLetterBoardViewModel::DoGemDropDownAnimation(const std::vector<WSPuzzleActionModel::Move>& moves) {
    // Every tile leaves its cell before any lands, so a cell that is both a source and a target keeps the
    // tile that arrives.
    TileGrid next = _letterViewModelList;
    // For moves (2, 3) to (2, 2) and (2, 4) to (2, 3), both sources are cleared first and then
    // cells 2 and 3 are filled, leaving (2, 4) empty. Writing each move at once in the reverse
    // order would wipe out the tile that had just arrived at (2, 3).
    std::vector<std::pair<WSLetterTileViewModel*, WSCell>> moved;
    for (const auto& m : moves) {
        auto* t = At(_letterViewModelList, m[0].x, m[0].y);
        if (t)
            moved.emplace_back(t, m[1]);
        if (m[0].x >= 0 && m[0].x < static_cast<int>(next.size()) && m[0].y >= 0 &&
            m[0].y < static_cast<int>(next[static_cast<std::size_t>(m[0].x)].size()))
            next[static_cast<std::size_t>(m[0].x)][static_cast<std::size_t>(m[0].y)] = nullptr;
    }
    for (const auto& [t, to] : moved)
        if (to.x >= 0 && to.x < static_cast<int>(next.size()) && to.y >= 0 &&
            to.y < static_cast<int>(next[static_cast<std::size_t>(to.x)].size()))
            next[static_cast<std::size_t>(to.x)][static_cast<std::size_t>(to.y)] = t;
    // Measured on the new layout, because the columns that just emptied are what changes the
    // centring.
    const int shift = GetBoardPaddingShift(next);
    // The whole board slides to its new centre when the shift changes (also back to no shift).
    const bool slide = shift != 0 || shift != _shift;
    _letterViewModelList = std::move(next);
    _shift = shift;
    for (int x = 0; x < static_cast<int>(_letterViewModelList.size()); ++x)
        for (int y = 0; y < static_cast<int>(_letterViewModelList[static_cast<std::size_t>(x)].size()); ++y) {
            auto* t = At(_letterViewModelList, x, y);
            if (!t)
                continue;
            const bool isMoved =
                std::any_of(moved.begin(), moved.end(), [t](const auto& p) { return p.first == t; });
            // A tile that stays in its cell still needs an animation when the board slides. Each
            // started drop takes one callback from AnimationDone.
            if (isMoved || slide)
                t->DropDown(x, y, shift, AnimationDone());
        }
    // No animation started, so no callback will come to release the queue.
    if (_runningAnimations == 0)
        OnActionFinished();
}

void WSLetterBoardViewModel::DoGemShuffleAnimation(const WSPuzzleActionModel& action) {
    const auto& moves = action.SwapGems;
    // In a shuffle action HintedLetter carries the new board size, not a cell. It must be stored
    // before any position is computed, since CellLocalPosition depends on the width.
    _boardWidth = action.HintedLetter.x;
    _boardHeight = action.HintedLetter.y;  // cell centres follow from the new width
    // Without moves the tiles and the grid stay as they are.
    if (moves.empty()) {
        OnActionFinished();
        return;
    }
    TileGrid next(static_cast<std::size_t>(std::max(0, _boardWidth)),
                  std::vector<WSLetterTileViewModel*>(static_cast<std::size_t>(std::max(0, _boardHeight))));
    // Remembers the tiles that got a cell, so that the leftovers of the old grid can be told apart
    // below.
    std::vector<WSLetterTileViewModel*> placed;
    std::size_t broughtIn = 0;
    for (const auto& m : moves) {
        WSLetterTileViewModel* t = nullptr;
        if (m[0] == WS_NO_CELL) {
            // A tile the old board lacked comes in from above the board.
            if (broughtIn < action.Gems.size()) {
                // New letters are used up in the order of Gems, one for each move without a
                // source. On a board 8 rows high such a tile starts at row 9 of its target column,
                // at y -960.
                t = MakeTile(action.Gems[broughtIn++]);
                if (t)
                    t->GetNode().rect.anchoredPosition = CellLocalPosition(m[1].x, _boardHeight + 1);
            }
        } else {
            // Sources are looked up in the old grid, which stays untouched until all moves are
            // read, so two tiles can trade cells.
            t = At(_letterViewModelList, m[0].x, m[0].y);
        }
        if (!t || m[1].x < 0 || m[1].y < 0 || m[1].x >= _boardWidth || m[1].y >= _boardHeight)
            continue;
        next[static_cast<std::size_t>(m[1].x)][static_cast<std::size_t>(m[1].y)] = t;
        placed.push_back(t);
        t->MoveTo(m[1].x, m[1].y, AnimationDone());
    }
    // A tile whose letter belongs to no remaining word has no place on the new board: it fades away rather
    // than staying on screen where a touch could start a selection from it.
    for (const auto& column : _letterViewModelList)
        for (auto* t : column)
            if (t && std::find(placed.begin(), placed.end(), t) == placed.end())
                t->DestroyMe();
    // Replaced only after the leftovers were searched for, since that search walks the old grid.
    _letterViewModelList = std::move(next);
    // The moves above aim at unshifted cells, so the next drop has to compare its shift with 0.
    _shift = 0;
    if (_boardGrid)
        Tweens::Size(*_boardGrid,
                     {TILE_WIDTH * static_cast<float>(_boardWidth) + 2 * GRID_PADDING,
                      TILE_HEIGHT * static_cast<float>(_boardHeight) + 2 * GRID_PADDING},
                     WSLetterTileViewModel::GEM_MOVE_TO_DURATION);
    // Draw order by column, then row.
    int index = 0;
    for (int x = 0; x < _boardWidth; ++x)
        for (int y = 0; y < _boardHeight; ++y)
            if (auto* t = At(_letterViewModelList, x, y))
                t->GetNode().SetSiblingIndex(index++);
    // If no move found a tile and a valid target, nothing is animating and the action has to be
    // finished here.
    if (_runningAnimations == 0)
        OnActionFinished();
}

void WSLetterBoardViewModel::ShowHintAction(WSCell cell) {
    auto* t = GetWSLetterTileViewModelByPos(cell.x, cell.y);
    if (!t)
        return;
    const auto from = BoostButtonPosition(CommodityType::BOOST_HINT);
    // Without a button position the token starts 400 units below the tile, as canvas y points
    // down.
    t->ShowHint(from.value_or(t->GetNode().WorldCenter() + Vec2{0, 400}));
}
