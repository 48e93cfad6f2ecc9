// One puzzle word of a word-search level: where it was placed and where the player found it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/Enums.h"
#include "foundation/Event.h"
#include "wordsearch/BoardPositionModel.h"
#include "wordsearch/GamePlayDataModel.h"

// Keeps the state of one word in public fields that other code reads directly, with the type
// behind accessors. Placement and find are held apart, so where the player traced the word need
// not match where it was placed. ToRawData gathers both into a record that this object owns.
class WordModel final {
public:
    explicit WordModel(std::string word);
    WordModel(const WordModel&) = delete;
    WordModel& operator=(const WordModel&) = delete;

    bool IsButterflyWord() const { return _wordType == WordType::BUTTERFLY; }
    bool IsHiddenWord() const { return _wordType == WordType::HIDDEN_FIRST_LETTER; }

    void SetPosition(BoardPositionModel startPosition, WordDirection placedDirection);
    // Without an event (restoring); ChangeWordType raises OnWordTypeChangeEvent.
    void SetWordType(WordType type) { _wordType = type; }
    void ChangeWordType(WordType type);
    void OnHinted() { hinted = true; }
    void OnFoundThisWord(WordDirection solvedDirection, std::int32_t solvedStartPosX,
                         std::int32_t solvedStartPosY);
    // Overwrites the whole find state, hinted included, and can set isSolved back to false.
    // OnFoundThisWord can only set it to true and leaves hinted alone.
    void SetFoundWordData(bool isSolved, WordDirection solvedDirection, std::int32_t solvedStartPosX,
                          std::int32_t solvedStartPosY, bool hinted);

    // The reference points into this object: it ends with the word.
    const WordDataModel& ToRawData();

    WordType wordType() const { return _wordType; }
    bool Hinted() const { return hinted; }

    Event<> OnWordTypeChangeEvent;

    bool hinted = false;
    // These three describe a find only while isSolved is true; until then they hold defaults.
    std::int32_t solvedStartPosX = 0;
    std::int32_t solvedStartPosY = 0;
    WordDirection solvedDirection = WordDirection::TOP;
    bool isSolved = false;
    std::string word;
    BoardPositionModel startPos;
    WordDirection direction = WordDirection::TOP;

private:
    WordType _wordType = WordType::NORMAL;
    std::optional<WordDataModel> _dataModel;
};
