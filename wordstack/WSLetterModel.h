// One tile of the word-stack board: its letter, its cell and whether it carries a hint mark.
#pragma once

#include "wordstack/WSCell.h"

class WSLetterModel final {
public:
    // A tile with this letter is drawn without text (a filler of a fixed layout).
    static constexpr char BLANK_LETTER = '0';

    WSLetterModel(int x, int y, char letter) : _letter(letter), _pos{x, y} {}

    char Letter() const { return _letter; }
    int X() const { return _pos.x; }
    int Y() const { return _pos.y; }
    WSCell Pos() const { return _pos; }
    bool Hinted() const { return _hinted; }

    void UpdatePos(int x, int y) { _pos = {x, y}; }
    void SetHinted(bool isHinted) { _hinted = isHinted; }
    WSLetterModel CloneMe() const { return *this; }

private:
    char _letter;
    WSCell _pos;
    bool _hinted = false;
};
