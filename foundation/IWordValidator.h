// Tells whether a text is a word of the game's dictionary; the word-stack game checks bonus words with it.
#pragma once

#include <string_view>

class IWordValidator {
public:
    virtual ~IWordValidator() = default;
    // `word` is lower-case a to z.
    virtual bool IsAWord(std::string_view word) const = 0;
};
