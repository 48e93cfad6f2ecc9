// One letter tile of the word-search board: its letter, position and display state.
#pragma once

#include <cstdint>
#include <optional>

#include "foundation/Enums.h"
#include "foundation/Event.h"
#include "wordsearch/BoardPositionModel.h"
#include "wordsearch/GamePlayDataModel.h"

class BoardTileModel final {
public:
    // Inline: a generated board makes a few hundred at a time.
    BoardTileModel(CharacterModel characterModel_, BoardPositionModel boardPositionModel_, bool isFakeTile_,
                   TileDisplayType displayType_)
        : isFakeTile(isFakeTile_),
          displayType(displayType_),
          characterModel(characterModel_),
          boardPositionModel(boardPositionModel_) {}
    BoardTileModel(const BoardTileModel&) = delete;
    BoardTileModel& operator=(const BoardTileModel&) = delete;

    void OnHidden() { SetDisplayType(TileDisplayType::HIDDEN); }
    void OnHinted() { SetDisplayType(TileDisplayType::HINTED); }
    void OnWordFound() { SetDisplayType(TileDisplayType::NORMAL); }
    void OnCleared() { SetDisplayType(TileDisplayType::CLEARED); }

    // The letter, or the masking '?' for a hidden tile unless `revealHiddenChar`.
    char16_t GetCharacter(bool revealHiddenChar) const;
    char Letter() const { return static_cast<char>(characterModel.character); }

    const BoardTileDataModel& ToRawData();

    bool IsFakeTile() const { return isFakeTile; }
    TileDisplayType DisplayType() const { return displayType; }
    const BoardPositionModel& Position() const { return boardPositionModel; }

    Event<> OnDisplayTypeChanged;

    bool isFakeTile;
    TileDisplayType displayType;
    CharacterModel characterModel;
    BoardPositionModel boardPositionModel;

private:
    void SetDisplayType(TileDisplayType type);

    std::optional<BoardTileDataModel> _dataModel;
};
