// Pointer input on the board turned into selections and word checks.
#include "wordsearch/BoardSelectionController.h"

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
    _selection.StartConnectTile(*tile);
    OnUpdateSelectedLetters.Invoke(_selection.CurrentWord(), static_cast<int>(_model.FoundWords().size()));
    return true;
}

BoardTileModel* BoardSelectionController::PointerMove(WorldPoint point) {
    if (_fingerCount >= 2 || !IsSelecting())
        return nullptr;
    const BoardTileModel& root = *_selection.RootTile();
    const WorldPoint rootPoint = _geometry.TileWorldPosition(root.Position().x, root.Position().y);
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
    _selection.ReachForWordEnd([this](const std::string& word) {
        return _model.HasThisWord(word) != nullptr && !_model.IsFoundThisWord(word);
    });
    const std::string text = _selection.CurrentWordRevealHiddenChar();
    const ConnectActionStatus status = _model.CheckThisWord(text, _selection);
    const std::vector<BoardTileModel*> tiles = _selection.CurrentSelectedTiles();
    _selection.OnFingerReleased(status);
    OnFingerReleasedEvent.Invoke(text, status, tiles);
    OnUpdateSelectedLetters.Invoke(std::nullopt, 0);
    _model.CheckLevelStatus();
    return status;
}
