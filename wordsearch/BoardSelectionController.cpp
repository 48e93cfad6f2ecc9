// Pointer input on the board turned into selections and word checks.
#include "wordsearch/BoardSelectionController.h"

// Follows one drag at a time across the board and checks the word it leaves behind. PointerDown
// opens the selection on a tile, PointerMove stretches it along a snapped direction, and PointerUp
// may first adjust it, then has the model check it, closes it and tells the listeners. The press
// point and the latest finger point are kept beside the selection, because AimAtNearbyWord judges
// the finger's path rather than the tiles selected.
BoardSelectionController::BoardSelectionController(BaseGamePlayModel& model, const IBoardGeometry& geometry)
    : _model(model), _geometry(geometry), _selection(model.boardTileModels(), geometry) {}

bool BoardSelectionController::PointerDown(WorldPoint point) {
    if (_fingerCount >= 2 || IsSelecting())
        return false;
    const auto position = _geometry.TileAt(point);
    if (!position)
        return false;
    BoardTileModel* tile = _model.boardTileModels().At(*position);
    if (!tile)
        return false;
    // Both points start equal, so a tap without a move has zero travel and AimAtNearbyWord leaves
    // it alone.
    _pressPoint = _fingerPoint = point;
    _selection.StartConnectTile(*tile);
    OnUpdateSelectedLetters.Invoke(_selection.CurrentWord(), static_cast<int>(_model.FoundWords().size()));
    return true;
}

BoardTileModel* BoardSelectionController::PointerMove(WorldPoint point) {
    if (_fingerCount >= 2 || !IsSelecting())
        return nullptr;
    _fingerPoint = point;
    // IsSelecting above has made sure that the root tile is not null.
    const BoardTileModel& root = *_selection.RootTile();
    const WorldPoint rootPoint = _geometry.TileWorldPosition(root.Position().x, root.Position().y);
    // Angle and distance are measured from the root tile's position, not from where the finger
    // went down inside it.
    const WordDirection direction = CurrentSelectingWordModel::GetDirectionByAngle(
        CurrentSelectingWordModel::GetAngleBetween(rootPoint, point));
    const float distance = WorldDistance(rootPoint, point);
    OnUpdateSelectedLetters.Invoke(_selection.CurrentWord(), static_cast<int>(_model.FoundWords().size()));
    return _selection.OnConnectingTiles(direction, distance, root);
}

std::optional<ConnectActionStatus> BoardSelectionController::PointerUp() {
    if (!IsSelecting())
        return std::nullopt;
    // A release just short of the end of a word on this line takes the word.
    _selection.ReachForWordEnd([this](const std::string& word) { return IsWanted(word); });
    // A word that was already found also passes this test, so it is reported as ALREADY_FOUND_WORD
    // instead of being swapped for a neighbour.
    if (!_model.HasThisWord(_selection.CurrentWordRevealHiddenChar()))
        AimAtNearbyWord();
    // Read again because AimAtNearbyWord may have moved the selection.
    const std::string text = _selection.CurrentWordRevealHiddenChar();
    const ConnectActionStatus status = _model.CheckThisWord(text, _selection);
    // Copied before OnFingerReleased ends the selection, since the listeners still need the
    // released tiles.
    const std::vector<BoardTileModel*> tiles = _selection.CurrentSelectedTiles();
    _selection.OnFingerReleased(status);
    OnFingerReleasedEvent.Invoke(text, status, tiles);
    OnUpdateSelectedLetters.Invoke(std::nullopt, 0);
    // Comes last because a win raises the status event, whose subscribers may destroy the model.
    // Only the local status is used after it.
    _model.CheckLevelStatus();
    return status;
}

// Found words are left out, so neither correction at release aims at a word that is already
// solved.
bool BoardSelectionController::IsWanted(const std::string& word) const {
    return _model.HasThisWord(word) != nullptr && !_model.IsFoundThisWord(word);
}

bool BoardSelectionController::AimAtNearbyWord() {
    if (_touchRadius <= 0.0f)
        return false;
    const float travel = WorldDistance(_pressPoint, _fingerPoint);
    if (travel <= 0.0f)
        return false;
    // Only lines the finger went along: a tap or a short drag inside a word never takes it.
    const WordDirection direction = CurrentSelectingWordModel::GetDirectionByAngle(
        CurrentSelectingWordModel::GetAngleBetween(_pressPoint, _fingerPoint));
    const auto pressed = _geometry.TileAt(_pressPoint);
    const auto lifted = _geometry.TileAt(_fingerPoint);
    auto near = [this](const BoardTileModel& tile, WorldPoint point,
                       const std::optional<BoardPositionModel>& under) {
        const BoardPositionModel p = tile.Position();
        // The tile under the point counts even when its position is farther away than the radius.
        // If the point is off the board, only the distance decides.
        return (under && under->x == p.x && under->y == p.y) ||
               WorldDistance(_geometry.TileWorldPosition(p.x, p.y), point) <= _touchRadius;
    };
    const BoardModel& board = _model.boardTileModels();
    BoardTileModel* bestStart = nullptr;
    int bestLength = 0;
    float bestScore = 0.0f;
    std::vector<BoardTileModel*> line;
    for (int x = 0; x < board.Width(); ++x)
        for (int y = 0; y < board.Height(); ++y) {
            BoardTileModel* start = board.At(x, y);
            if (!start || !near(*start, _pressPoint, pressed))
                continue;
            const BoardPositionModel s = start->Position();
            const WorldPoint startPoint = _geometry.TileWorldPosition(s.x, s.y);
            CurrentSelectingWordModel::GetTilesByDirection(board, *start, direction, -1, line);
            // Starts with the first tile's letter, and the loop begins at 1, so the text spells
            // the line up to tile i and has at least two letters.
            std::string text(1, static_cast<char>(start->GetCharacter(true)));
            for (std::size_t i = 1; i < line.size(); ++i) {
                text.push_back(static_cast<char>(line[i]->GetCharacter(true)));
                const BoardPositionModel e = line[i]->Position();
                const WorldPoint endPoint = _geometry.TileWorldPosition(e.x, e.y);
                // The finger must have covered at least half the length of the word: a travel of
                // 100 allows ends up to 200 apart. The word lookup comes last, as it searches the
                // level's lists.
                if (travel * 2.0f < WorldDistance(startPoint, endPoint) ||
                    !near(*line[i], _fingerPoint, lifted) || !IsWanted(text))
                    continue;
                // Adds the misses at both ends: 20 and 30 make 50, which beats 10 and 45. On a tie
                // the earlier candidate stays, because only a lower score replaces it.
                const float score =
                    WorldDistance(startPoint, _pressPoint) + WorldDistance(endPoint, _fingerPoint);
                if (!bestStart || score < bestScore) {
                    bestStart = start;
                    // Counts tiles including the first, so a word ending at index 3 has length 4.
                    bestLength = static_cast<int>(i + 1);
                    bestScore = score;
                }
            }
        }
    if (!bestStart)
        return false;
    _selection.SelectRun(*bestStart, direction, bestLength);
    return true;
}
