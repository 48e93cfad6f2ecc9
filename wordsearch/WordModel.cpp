// One puzzle word of a word-search level.
#include "wordsearch/WordModel.h"

#include <utility>

// Stores a word's placement, type and find result as they are handed in, unchecked, and copies
// them into a save record on request. A find changes only the solved fields, so the placement
// stays readable beside it.
WordModel::WordModel(std::string word_) : word(std::move(word_)) {}

void WordModel::SetPosition(BoardPositionModel startPosition, WordDirection placedDirection) {
    startPos = startPosition;
    direction = placedDirection;
}

void WordModel::ChangeWordType(WordType type) {
    _wordType = type;
    // Raised after the store, so a listener that reads wordType() sees the new value. It fires
    // even when the type is the one already set.
    OnWordTypeChangeEvent.Invoke();
}

void WordModel::OnFoundThisWord(WordDirection solvedDirection_, std::int32_t solvedStartPosX_,
                                std::int32_t solvedStartPosY_) {
    isSolved = true;
    solvedDirection = solvedDirection_;
    solvedStartPosX = solvedStartPosX_;
    solvedStartPosY = solvedStartPosY_;
}

void WordModel::SetFoundWordData(bool isSolved_, WordDirection solvedDirection_,
                                 std::int32_t solvedStartPosX_, std::int32_t solvedStartPosY_, bool hinted_) {
    isSolved = isSolved_;
    solvedDirection = solvedDirection_;
    solvedStartPosX = solvedStartPosX_;
    solvedStartPosY = solvedStartPosY_;
    hinted = hinted_;
}

const WordDataModel& WordModel::ToRawData() {
    // The record is built on the first call and refilled on later ones, so a reference kept from
    // an earlier call shows the newer values.
    if (!_dataModel)
        _dataModel.emplace();
    _dataModel->wordType = _wordType;
    _dataModel->word = word;
    _dataModel->hinted = hinted;
    _dataModel->startPosX = startPos.x;
    _dataModel->startPosY = startPos.y;
    _dataModel->direction = direction;
    _dataModel->isSolved = isSolved;
    _dataModel->solvedDirection = solvedDirection;
    _dataModel->solvedstartPosX = solvedStartPosX;
    _dataModel->solvedstartPosY = solvedStartPosY;
    return *_dataModel;
}
