// One letter tile of the word-search board.
#include "wordsearch/BoardTileModel.h"

#include "foundation/GameConstants.h"

// Masks a hidden letter for display, copies the tile into a record for saving and tells
// subscribers when its display state is set.
char16_t BoardTileModel::GetCharacter(bool revealHiddenChar) const {
    if (displayType == TileDisplayType::HIDDEN && !revealHiddenChar)
        return GameConstants::HIDDEN_CHARACTER_DISPLAY;
    return characterModel.character;
}

// One record is reused, so a reference kept from an earlier call shows the new values after the
// next one.
const BoardTileDataModel& BoardTileModel::ToRawData() {
    if (!_dataModel)
        _dataModel.emplace();
    _dataModel->character = characterModel.character;
    _dataModel->posX = boardPositionModel.x;
    _dataModel->posY = boardPositionModel.y;
    _dataModel->isFakeTile = isFakeTile;
    _dataModel->displayType = displayType;
    return *_dataModel;
}

void BoardTileModel::SetDisplayType(TileDisplayType type) {
    displayType = type;
    // Raised after the change, so subscribers read the new type; setting the same type again
    // raises it too.
    OnDisplayTypeChanged.Invoke();
}
