// One change of the word-stack board as the view must show it; operations report batches of these.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "foundation/Enums.h"
#include "wordstack/WSCell.h"
#include "wordstack/WSLetterModel.h"

struct WSPuzzleActionModel {
    // [from, to]. In a SHUFFLE a move from (-1, -1) brings in a tile the old board lacked (see the board's
    // Shuffle); `Gems` then holds a copy of each such tile, at its `to` cell, in the order of those moves.
    using Move = std::array<WSCell, 2>;

    explicit WSPuzzleActionModel(WSPuzzleActionType type) : Type(type) {}

    // Copies of the tiles, without their hint marks.
    void AddGems(const std::vector<WSLetterModel>& letters) {
        for (const auto& letter : letters)
            Gems.emplace_back(letter.X(), letter.Y(), letter.Letter());
    }
    void AddSwapGems(const std::vector<Move>& moves, int width, int height) {
        SwapGems.insert(SwapGems.end(), moves.begin(), moves.end());
        HintedLetter = {width, height};
    }
    void AddWord(const std::string& word) { Words.push_back(word); }
    void AddHintedLetter(WSCell cell) { HintedLetter = cell; }

    WSPuzzleActionType Type;
    std::vector<WSLetterModel> Gems;
    std::vector<Move> SwapGems;
    std::vector<std::string> Words;
    // The hinted cell of a HINT; the board's (width, height) after a LETTER_DROP_DOWN or a SHUFFLE.
    WSCell HintedLetter{0, 0};
};
