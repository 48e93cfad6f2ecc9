// Board view: tile views, touch handling through the selection controller, lines, entrance and exit.
#include "wordsearch/views/BoardViewModel.h"

#include <algorithm>

#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Prefab.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "platform/Log.h"
#include "profile/AccountManager.h"
#include "wordsearch/BaseGamePlayModel.h"
#include "wordsearch/WordModel.h"
#include "wordsearch/views/BoardTileViewModel.h"
#include "wordsearch/views/ConnectLineSpriteViewModel.h"

// Builds a square board of letter tiles from a gameplay model, animates it in and out, and turns
// pointer input into word selections. Init lays out tile views and their art in matching [x][y]
// tables, makes a fresh selection controller and starts the entrance. After that DoUpdate feeds
// presses, moves and releases to the controller, whose events come back here to update the tile
// views and settle the line being drawn. A line its release handler accepts joins the found lines,
// which stay until the exit or the next Init. Tile width, scale and font size are worked out on
// first use and cached until Init resets them.
BoardViewModel* BoardViewModel::Instance = nullptr;

BoardViewModel::BoardViewModel() {
    Instance = this;
}
BoardViewModel::~BoardViewModel() {
    // The subscriptions are dropped first because the events they are attached to live inside the
    // controller.
    _subs.Clear();
    _controller.reset();
    // A newer board may already have taken over Instance, so the pointer is cleared only if it
    // still names this one.
    if (Instance == this)
        Instance = nullptr;
}

void BoardViewModel::Awake() {
    // Background and TileTemplate may be absent and are tested where they are used. The three
    // layers are needed throughout, so a missing one is created, in the order art, lines, letters.
    Node& n = GetNode();
    _background = n.Find("Background");
    _backs = n.Find("TileBacks");
    _lines = n.Find("Lines");
    _grid = n.Find("Grid");
    _tileTemplate = n.Find("TileTemplate");
    if (!_backs)
        _backs = &n.CreateChild("TileBacks");
    if (!_lines)
        _lines = &n.CreateChild("Lines");
    if (!_grid)
        _grid = &n.CreateChild("Grid");
    // Tiles are anchored to the centre of the grid, while Layout centres them in the board's own
    // rect. Stretching the layers makes the two rects coincide, so a touch finds the tile that is
    // drawn there.
    for (Node* layer : {_backs, _lines, _grid})
        layer->rect.Stretch();
}

// ---------------------------------------------------------------- sizes

int BoardViewModel::GetTileWidth() const {
    // A negative value means not computed yet. The division drops the remainder: six tiles a side
    // give 980 / 6 = 163, and eight give 122. With no side set, the whole padded width counts as
    // one tile.
    if (_tileWidth < 0)
        _tileWidth = _side > 0 ? (SCREEN_WIDTH - BOARD_PADDING) / _side : SCREEN_WIDTH - BOARD_PADDING;
    return _tileWidth;
}

float BoardViewModel::GetTileScaleFactor() const {
    // This is 1 when a tile is 163 wide, and about 0.75 for the 122 of an eight-tile side.
    if (_scaleFactor < 0)
        _scaleFactor = static_cast<float>(GetTileWidth()) / static_cast<float>(DEFAULT_BOARD_TILE_SIZE);
    return _scaleFactor;
}

int BoardViewModel::GetFontSize() const {
    if (_fontSize < 0) {
        const int nominal = _letterSize == LetterSize::LARGE ? BIG_LETTER_SIZE : DEFAULT_LETTER_SIZE;
        // On an eight-tile side a large letter comes to 150 * 122 / 163 = 112 and the cap below
        // cuts it to 87, while a small one comes to 74 and stays under the cap.
        _fontSize = nominal * GetTileWidth() / DEFAULT_BOARD_TILE_SIZE;
        // Large letters at their nominal size touch the tile's edges: they keep a margin inside the tile.
        _fontSize =
            std::min(_fontSize, static_cast<int>(LARGE_LETTER_FIT * static_cast<float>(GetTileWidth())));
    }
    return _fontSize;
}

void BoardViewModel::ChangeFontSize(int fontSize) {
    std::vector<float> allowances;
    // The line being drawn is refitted along with the found ones, so it joins this copy;
    // _foundLines itself is left unchanged.
    std::vector<ConnectLineSpriteViewModel*> lines = _foundLines;
    if (_line)
        lines.push_back(_line);
    // Each allowance is measured while the letters still have their old size. Taken after the loop
    // below, it would describe the new size and the refit would have nothing to restore.
    for (auto* line : lines)
        allowances.push_back(line->LetterAllowance());
    // This overwrites the cached value, so GetFontSize reports the new size until Init resets it.
    _fontSize = fontSize;
    for (const auto& column : _tiles)
        for (BoardTileViewModel* tile : column)
            if (tile && tile->Letter())
                tile->Letter()->fontSize = static_cast<float>(fontSize);
    for (std::size_t i = 0; i < lines.size(); ++i)
        lines[i]->RefitLetters(allowances[i]);
}

// ---------------------------------------------------------------- geometry

BoardLayout BoardViewModel::Layout() const {
    // The grid of tiles is centred in the board's rect; its top-left corner is the layout's origin.
    const float gridSide = static_cast<float>(GetTileWidth() * _side);
    // The layout is worked out anew on each call from the node's current matrix and scale, so it
    // follows the board when it moves. The corner is found in local units, taken through the
    // matrix to canvas units and then flipped to world units by ToWorld.
    const Rect r = GetNode().LocalRect();
    const Vec2 corner{r.x + (r.w - gridSide) / 2, r.y + (r.h - gridSide) / 2};
    return BoardLayout(_side, ToWorld(GetNode().WorldMatrix().Apply(corner)), GetNode().LossyScale().x);
}

Vec2 BoardViewModel::TileCanvasPosition(int x, int y) const {
    return ToCanvas(Layout().TileWorldPosition(x, y));
}

WorldPoint BoardViewModel::TileWorldPosition(int x, int y) const {
    return Layout().TileWorldPosition(x, y);
}

std::optional<BoardPositionModel> BoardViewModel::TileAt(WorldPoint point) const {
    return Layout().TileAt(point);
}

bool BoardViewModel::IsOverBoard(Vec2 canvas) const {
    // A layer over the board (the block-input layer, a popup) takes the press instead.
    for (const Node* n = Scene::Get().Raycast(canvas); n; n = n->Parent())
        if (n == &GetNode())
            return true;
    return false;
}

BoardTileViewModel* BoardViewModel::GetBoardTileViewModelByPos(int x, int y) const {
    // The tests run in this order because the column's size can be read only once x is known to be
    // in range. Null comes back for a position off the board and also for a cell without a tile,
    // so callers must check for it.
    if (x < 0 || y < 0 || x >= static_cast<int>(_tiles.size()) ||
        y >= static_cast<int>(_tiles[static_cast<std::size_t>(x)].size()))
        return nullptr;
    return _tiles[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
}

BoardTileViewModel* BoardViewModel::ViewOf(const BoardTileModel& tile) const {
    return GetBoardTileViewModelByPos(tile.Position().x, tile.Position().y);
}

std::vector<BoardTileViewModel*> BoardViewModel::GetBoardTileViewModelsByDisplayType(
    TileDisplayType type) const {
    std::vector<BoardTileViewModel*> out;
    for (const auto& column : _tiles)
        for (BoardTileViewModel* v : column)
            if (v && v->Tile() && v->Tile()->DisplayType() == type)
                out.push_back(v);
    return out;
}

// ---------------------------------------------------------------- building

void BoardViewModel::ClearTiles() {
    // Each view is unbound from its old tile before its node is taken off the grid. Detaching
    // hands over ownership of the node, and _reuse keeps it alive so that Init can place it again
    // instead of cloning the template.
    for (auto& column : _tiles)
        for (BoardTileViewModel* v : column)
            if (v) {
                v->Unbind();
                if (auto spare = v->GetNode().DetachFromParent())
                    _reuse.push_back(std::move(spare));
            }
    _tiles.clear();
}

void BoardViewModel::Init(BaseGamePlayModel& gamePlayModel, IBoardHost* host) {
    // A stored setting other than LARGE gives small letters.
    const bool large = AccountManager::Get().LetterSize() == ToInt(LetterSize::LARGE);
    Init(gamePlayModel, host, large ? LetterSize::LARGE : LetterSize::SMALL);
}

void BoardViewModel::Init(BaseGamePlayModel& gamePlayModel, IBoardHost* host, LetterSize letterSize) {
    // A new level: the previous entrance, exit and resumed lines must not finish into it.
    GetNode().StopAllRoutines();
    // Controller, tiles and lines of the previous level go before the new model is stored, so no
    // handler of the old selection can run against the new board.
    _subs.Clear();
    _controller.reset();
    ClearTiles();
    for (auto* line : _foundLines)
        line->GetNode().Destroy();
    _foundLines.clear();
    if (_line)
        _line->GetNode().Destroy();
    _line = nullptr;
    // Detaching returns ownership and reset frees the node at once, so the loop ends when the
    // layer has no children left. The pointers in _tileArt are stale from here until the clear
    // below.
    while (!_backs->Children().empty())
        _backs->Children().back()->DetachFromParent().reset();
    _tileArt.clear();
    // The exit fades the background with a tween, which stopping the board's routines does not
    // end; left running, it could fade out the new level's background.
    if (_background)
        Tweens::Kill(*_background);

    _model = &gamePlayModel;
    _host = host;
    _letterSize = letterSize;
    // The width alone is read, and the board is treated as square from here on.
    _side = gamePlayModel.boardSize().width;
    // The caches depend on _side and _letterSize, so they are reset after both are set and before
    // GetTileWidth is first called below.
    _tileWidth = -1;
    _scaleFactor = -1;
    _fontSize = -1;
    _transitionInDone = false;
    _ended = false;

    const float w = static_cast<float>(GetTileWidth());
    const float gridSide = w * static_cast<float>(_side);
    // Every cell starts as null, and a cell the model has no tile for stays null in both tables.
    _tiles.assign(static_cast<std::size_t>(_side),
                  std::vector<BoardTileViewModel*>(static_cast<std::size_t>(_side)));
    _tileArt.assign(static_cast<std::size_t>(_side), std::vector<Node*>(static_cast<std::size_t>(_side)));
    for (int x = 0; x < _side; ++x) {
        for (int y = 0; y < _side; ++y) {
            BoardTileModel* tile = gamePlayModel.boardTileModels().At(x, y);
            if (!tile)
                continue;
            std::unique_ptr<Node> node;
            // Views of the previous level are used up first, and the template is cloned only when
            // they run out.
            if (!_reuse.empty()) {
                node = std::move(_reuse.front());
                _reuse.erase(_reuse.begin());
            } else if (_tileTemplate) {
                node = _tileTemplate->Clone();
            } else {
                Log::Error("BoardViewModelPrefab has no TileTemplate: the board stays empty");
                continue;
            }
            // A reused node still carries the name, place and size of its last level and may have
            // been left inactive or scaled, so all of these are set again.
            node->SetName("Tile_" + std::to_string(x) + "_" + std::to_string(y));
            node->SetActive(true);
            node->rect.anchorMin = node->rect.anchorMax = {0.5f, 0.5f};
            node->rect.pivot = {0.5f, 0.5f};
            node->rect.sizeDelta = {w, w};
            // Positions are measured from the grid's centre to the tile's centre. With six tiles
            // of 163 the grid is 978 wide, so column 0 sits at -489 + 81.5 = -407.5 and column 5
            // at 407.5.
            node->rect.anchoredPosition = {-gridSide / 2 + (static_cast<float>(x) + 0.5f) * w,
                                           -gridSide / 2 + (static_cast<float>(y) + 0.5f) * w};
            node->rect.scale = {1, 1};
            Node& placed = _grid->AddChild(std::move(node));
            // The template must carry a BoardTileViewModel, since the view is used right away. The
            // node belongs to the grid by now; _tiles holds only a plain pointer to the view.
            auto* view = placed.GetComponent<BoardTileViewModel>();
            view->Init(*tile, GetFontSize(), *this);
            _tiles[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = view;

            // The tile art under the lines; it fades in and out with its letter.
            Node& back = _backs->CreateChild("Back");
            back.rect = placed.rect;
            // The art takes the tile's place at nine tenths of its size, which leaves a gap
            // between neighbours: a 163 tile gets a picture of 146.7.
            back.rect.sizeDelta = {w * 0.9f, w * 0.9f};
            auto& image = back.AddComponent<Image>();
            image.sprite = "tile";
            image.raycastTarget = false;
            image.type = ImageType::SLICED;
            std::fill(std::begin(image.border), std::end(image.border), 40.f);
            // The multiplier grows as tiles shrink: 1 at a width of 163, about 1.34 at 122.
            image.pixelsPerUnitMultiplier = 163.f / w;
            image.color = {1, 1, 1, 1};
            // The art starts out invisible, and the entrance wave fades it in.
            back.AddComponent<CanvasGroup>().alpha = 0;
            _tileArt[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = &back;
        }
    }
    // The controller gets this board as its geometry and asks it where tiles are, so the side and
    // the tile width have to be settled by now.
    _controller = std::make_unique<BoardSelectionController>(gamePlayModel, *this);
    _subs += _controller->OnFingerReleasedEvent.Subscribe(
        [this](const std::string& text, ConnectActionStatus status,
               const std::vector<BoardTileModel*>& tiles) { OnFingerReleased(text, status, tiles); });
    _subs += _controller->OnUpdateSelectedLetters.Subscribe(
        [this](const std::optional<std::string>& text, int count) { OnUpdateSelectedLetters(text, count); });
    // The selection belongs to the controller, so these subscriptions are made again for each
    // level. They pass model tiles, which ViewOf maps to views by position; a tile without a view
    // is skipped.
    auto& selection = _controller->Selection();
    _subs += selection.OnTileSelected.Subscribe([this](BoardTileModel& t, int index, bool changed) {
        if (auto* v = ViewOf(t))
            v->OnSelected(index, changed);
    });
    _subs += selection.OnTileDeselected.Subscribe([this](BoardTileModel& t, ConnectActionStatus status) {
        if (auto* v = ViewOf(t))
            v->OnDeselected(status);
    });
    _subs += selection.OnTileDeselectedWithSound.Subscribe(
        [this](BoardTileModel& t, ConnectActionStatus s, int index) {
            if (auto* v = ViewOf(t))
                v->OnDeselectedWithSound(s, index);
        });
    _reuse.clear();  // spare views this level does not need
    // Both routines read the tile tables and the model, so they start last. The next Init stops
    // them if they are still running.
    GetNode().StartRoutine(TransitionIn());
    GetNode().StartRoutine(DrawResumedLines());
}

std::optional<Vec2> BoardViewModel::HintButtonPosition() const {
    return _host ? _host->GetBoostButtonPosition(CommodityType::BOOST_HINT) : std::nullopt;
}

BoardTileViewModel* BoardViewModel::TakeSpareTileView() {
    std::unique_ptr<Node> node;
    // The view joins neither the grid nor _tiles, so lookups by position do not find it and
    // ClearTiles does not recycle it. The caller has to bind and place it, and must expect null
    // when there is neither a spare nor a template.
    if (!_reuse.empty()) {
        node = std::move(_reuse.front());
        _reuse.erase(_reuse.begin());
    } else if (_tileTemplate) {
        node = _tileTemplate->Clone();
    }
    if (!node)
        return nullptr;
    node->SetName("FlyingTile");
    node->SetActive(true);
    node->rect.anchorMin = node->rect.anchorMax = {0.5f, 0.5f};
    node->rect.pivot = {0.5f, 0.5f};
    node->rect.scale = {1, 1};
    // Above the board, so the letter flies over everything on its way.
    Node& placed = GetNode().AddChild(std::move(node));
    placed.overrideSorting = true;
    placed.sortOrder = 50;
    return placed.GetComponent<BoardTileViewModel>();
}

ConnectLineSpriteViewModel* BoardViewModel::NewLine() {
    std::unique_ptr<Node> node = Prefabs::Instantiate("ConnectLineSpritePrefab");  // a missing one is logged
    if (!node)
        return nullptr;
    // On this failure the node is still held by the local pointer and is destroyed on return; the
    // lines layer takes ownership only once the component is known to exist.
    if (!node->GetComponent<ConnectLineSpriteViewModel>()) {
        Log::Error("ConnectLineSpritePrefab has no ConnectLineSpriteViewModel");
        return nullptr;
    }
    Node& placed = _lines->AddChild(std::move(node));
    return placed.GetComponent<ConnectLineSpriteViewModel>();
}

Routine BoardViewModel::DrawResumedLines() {
    // Nothing is drawn in the frame of Init itself; the lines follow one frame later.
    co_await NextFrame();
    // The index counts found words, not drawn lines, so a word that cannot be drawn still uses up
    // its number. With three found words the resumed lines get 0 to 2, and the next drag starts
    // with 3, the size of the found list.
    int index = 0;
    for (const std::string& found : _model->FoundWords()) {
        WordModel* word = _model->HasThisWord(found);
        if (!word) {
            ++index;
            continue;
        }
        const auto [dx, dy] =
            CurrentSelectingWordModel::GetCharPasFactorBaseOnWordDirection(word->solvedDirection);
        // The last letter lies n steps from the first. A three-letter word starting at (1, 4) with
        // a step of (1, 0) ends at (1 + 2, 4) = (3, 4).
        const int n = static_cast<int>(word->word.size()) - 1;
        auto* start = GetBoardTileViewModelByPos(word->solvedStartPosX, word->solvedStartPosY);
        auto* end =
            GetBoardTileViewModelByPos(word->solvedStartPosX + dx * n, word->solvedStartPosY + dy * n);
        if (start && end) {
            if (ConnectLineSpriteViewModel* line = NewLine()) {
                line->InitSolvedWord(*this, *start, *end, index);
                _foundLines.push_back(line);
            }
        }
        ++index;
    }
}

Node* BoardViewModel::TileArt(int x, int y) const {
    if (x < 0 || y < 0 || x >= static_cast<int>(_tileArt.size()) ||
        y >= static_cast<int>(_tileArt[static_cast<std::size_t>(x)].size()))
        return nullptr;
    return _tileArt[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
}

void BoardViewModel::FadeTileArt(int x, int y, float to, float delay) {
    if (x < 0 || y < 0 || x >= static_cast<int>(_tileArt.size()))
        return;
    // A cell without a tile has no art, and nothing is started for it.
    Node* art = _tileArt[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
    if (art)
        Tweens::Fade(*art, to, BoardTileViewModel::FADE_DURATION).SetDelay(delay);
}

Routine BoardViewModel::TransitionIn() {
    if (_background) {
        auto* g = _background->GetComponent<CanvasGroup>();
        if (!g)
            g = &_background->AddComponent<CanvasGroup>();
        // Alpha is set to 0 here because a board used before may still have a visible background.
        g->alpha = 0;
        Tweens::Fade(*_background, 1, backgroundInDuration);
    }
    // The wait applies without a background too, so the tile wave starts at the same moment either
    // way.
    co_await Seconds{backgroundInDuration};
    for (int x = 0; x < _side; ++x)
        for (int y = 0; y < _side; ++y) {
            // The delay grows with the larger coordinate, so the wave spreads from (0, 0) in
            // L-shaped rings: (2, 0), (2, 1) and (2, 2) all start after 0.1 s.
            const float delay = static_cast<float>(std::max(x, y)) * TILE_TRANSITION_DELAY;
            if (auto* v = GetBoardTileViewModelByPos(x, y))
                v->FadeIn(delay);
            FadeTileArt(x, y, 1, delay);
        }
    // The wait is one step longer than the last ring's delay: on six tiles that ring starts at
    // 0.25 s and the wait is 0.3 s. The flag is set before the host is told, so a host that asks
    // IsTransitionInDone in its callback gets true.
    co_await Seconds{static_cast<float>(_side) * TILE_TRANSITION_DELAY};
    _transitionInDone = true;
    if (_host)
        _host->OnBoardTransitionInComplete();
}

void BoardViewModel::TransitionOut() {
    GetNode().StartRoutine(TransitionOutRoutine());
}

Routine BoardViewModel::TransitionOutRoutine() {
    // Each line gets its place in the list for its own exit. The list is then emptied, so the
    // board no longer tracks these lines and the next Init does not destroy them.
    for (std::size_t i = 0; i < _foundLines.size(); ++i)
        _foundLines[i]->TransitionOut(static_cast<int>(i));
    _foundLines.clear();
    for (int x = 0; x < _side; ++x)
        for (int y = 0; y < _side; ++y) {
            // The tiles leave in the same ring order as they came, and the background follows only
            // after the wave's wait.
            const float delay = static_cast<float>(std::max(x, y)) * TILE_TRANSITION_DELAY;
            if (auto* v = GetBoardTileViewModelByPos(x, y))
                v->FadeOut(delay);
            FadeTileArt(x, y, 0, delay);
        }
    co_await Seconds{static_cast<float>(_side) * TILE_TRANSITION_DELAY};
    if (_background)
        Tweens::Fade(*_background, 0, backgroundInDuration);
    if (_host)
        _host->OnBoardTransitionOutBackground();
}

// ---------------------------------------------------------------- touches

void BoardViewModel::Update(float) {
    if (!manualUpdate)
        DoUpdate();
}

void BoardViewModel::DoUpdate() {
    if (!_controller || _ended)
        return;
    const Input& input = Scene::Get().GetInput();
    const int fingers = input.PointerCount();
    // The controller learns the finger count even on frames that return just below, so it knows
    // about a second finger while the board is frozen.
    _controller->SetFingerCount(fingers);
    if (fingers >= 2)
        return;  // two fingers freeze the board until one is lifted
    const Pointer* p = input.PrimaryPointer();
    // A selection whose finger went up while the board was withheld (a popup) ends now, as that release;
    // it is never carried into a later press.
    if (_controller->IsSelecting() && (!p || (!p->held && !p->releasedThisFrame) || p->pressedThisFrame))
        _controller->PointerUp();  // OnFingerReleased below settles the line
    if (!p)
        return;
    // Having been ended above, an old selection does not block a new press in the same frame.
    // RootTile is dereferenced only after PointerDown has returned true, meaning a selection has
    // begun.
    if (p->pressedThisFrame && !_controller->IsSelecting()) {
        if (IsOverBoard(p->position) && _controller->PointerDown(ToWorld(p->position))) {
            auto* root = ViewOf(*_controller->Selection().RootTile());
            _line = NewLine();
            if (_line && root)
                _line->Init(*this, *root, static_cast<int>(_model->FoundWords().size()));
            // Pressed and lifted within this frame (a quick tap, a slow frame): the selection ends here too.
            if (p->releasedThisFrame)
                _controller->PointerUp();
        }
    } else if (p->releasedThisFrame && _controller->IsSelecting()) {
        // The finger may have moved on since the last frame before it lifted: the word ends where it did.
        _controller->PointerMove(ToWorld(p->position));
        _controller->PointerUp();  // OnFingerReleased below settles the line
    } else if (p->held && _controller->IsSelecting()) {
        // The controller works in world units, while the line receives the raw canvas position.
        // Without a line the selection still advances, only nothing is drawn for it.
        BoardTileModel* farthest = _controller->PointerMove(ToWorld(p->position));
        BoardTileModel* last = _controller->Selection().GetLastTile();
        if (_line)
            _line->DoUpdate(p->position, farthest ? ViewOf(*farthest) : nullptr,
                            last ? ViewOf(*last) : nullptr);
    }
}

BoardTileModel* BoardViewModel::OnConnectingTiles(WordDirection direction, float distance,
                                                  const BoardTileModel& startTile) {
    if (!_controller)
        return nullptr;
    // The text is read before the selection takes this step, so listeners receive the word as it
    // stood on entry.
    OnUpdateSelectedLetters(_controller->Selection().CurrentWord(),
                            static_cast<int>(_model->FoundWords().size()));
    return _controller->Selection().OnConnectingTiles(direction, distance, startTile);
}

void BoardViewModel::OnFingerReleased(const std::string& text, ConnectActionStatus status,
                                      const std::vector<BoardTileModel*>& tiles) {
    // The line is settled before the event goes out, so listeners already see it among the found
    // lines, or dropped, with no current line left. Its own return value decides whether the board
    // keeps it.
    if (_line) {
        BoardTileViewModel* first = tiles.empty() ? nullptr : ViewOf(*tiles.front());
        BoardTileViewModel* last = tiles.empty() ? nullptr : ViewOf(*tiles.back());
        if (_line->OnFingerReleased(status, first, last, _ended ? 0 : tiles.size()))
            _foundLines.push_back(_line);
        _line = nullptr;
    }
    OnFingerReleasedEvent(text, status, tiles);
}

void BoardViewModel::OnGameEnd() {
    // The tiles stay for the exit wave (and a found word's pop plays out); the next Init recycles them.
    // The selection ends with the level: no word was tried, so its line goes without the wrong-word answer.
    _ended = true;
    if (_controller && _controller->IsSelecting())
        _controller->PointerUp();
}

// ---------------------------------------------------------------- tutorial

void BoardViewModel::PlayWordHintForTutorial() {
    if (!_model)
        return;
    WordModel* word = _model->GetRandomUnsolvedWord();
    if (!word)
        return;
    // The hint uses the word's placed start and direction, whereas resumed lines use the ones
    // recorded when the word was solved.
    const auto [dx, dy] = CurrentSelectingWordModel::GetCharPasFactorBaseOnWordDirection(word->direction);
    const int n = static_cast<int>(word->word.size()) - 1;
    auto* start = GetBoardTileViewModelByPos(word->startPos.x, word->startPos.y);
    auto* end = GetBoardTileViewModelByPos(word->startPos.x + dx * n, word->startPos.y + dy * n);
    if (!start || !end)
        return;
    // An earlier hint is sent off only once both end tiles are known, so a call that returns above
    // leaves a running hint in place.
    StopWordHintForTutorial();
    _hintLine = NewLine();
    if (_hintLine)
        _hintLine->PlayWordHintForTutorialAnimation(*this, *start, *end);
}

void BoardViewModel::StopWordHintForTutorial() {
    // Clearing the pointer makes a second call do nothing.
    if (_hintLine)
        _hintLine->TransitionOut(0);
    _hintLine = nullptr;
}

void BoardViewModel::TutorialGameModeHiddenStart() {
    // The tiles are picked by their display type at the moment of the call, as they are again when
    // the tutorial ends.
    for (auto* v : GetBoardTileViewModelsByDisplayType(TileDisplayType::HIDDEN))
        v->PlayTutorial();
}

void BoardViewModel::PlayTutorialGameModeHiddenComplete() {
    for (auto* v : GetBoardTileViewModelsByDisplayType(TileDisplayType::HIDDEN))
        v->StopTutorial();
}
