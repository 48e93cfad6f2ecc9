// The meanings of the words the game can show, read from the bundle's table (lines "word, part of speech,
// lemma, sense, sense" separated by tabs, sorted by word) and looked up by halves.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct WordMeaning {
    std::string_view word;
    std::string_view partOfSpeech;  // "noun", "verb", "adjective" or "adverb"
    std::string_view lemma;  // the dictionary form when it differs from the word ("welcome"), else empty
    std::vector<std::string_view> senses;  // one or two
};

class MeaningsTable final {
public:
    MeaningsTable() = default;
    // Takes the table's text; lines out of order or without a sense are logged and left out.
    explicit MeaningsTable(std::string text);
    MeaningsTable(MeaningsTable&&) = default;
    MeaningsTable& operator=(MeaningsTable&&) = default;

    // The meaning of `word` in any letter case; none for a word the table does not hold. The views point
    // into the table and live as long as it does.
    std::optional<WordMeaning> Find(std::string_view word) const;
    std::size_t Size() const { return _lines.size(); }

private:
    std::string _text;
    std::vector<std::string_view> _lines;  // into _text, sorted by their word
};
