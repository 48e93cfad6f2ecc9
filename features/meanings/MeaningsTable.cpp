// Parsing and look-up of the meanings table.
#include "features/meanings/MeaningsTable.h"

#include <algorithm>

#include "platform/Log.h"

namespace {
// A line without a tab counts as a word in full, since `find` then returns npos and `substr` takes
// everything.
std::string_view WordOf(std::string_view line) {
    return line.substr(0, line.find('\t'));
}
}  // namespace

MeaningsTable::MeaningsTable(std::string text) : _text(std::move(text)) {
    std::string_view all = _text;
    std::size_t dropped = 0;
    while (!all.empty()) {
        const std::size_t end = all.find('\n');
        std::string_view line = all.substr(0, end);
        // The last line may lack a line break; the remainder then becomes empty and ends the loop.
        all = end == std::string_view::npos ? std::string_view{} : all.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            continue;
        // word, part of speech, lemma and a first sense that is not empty
        std::size_t third = 0;
        // Finds the third tab. In "cats, noun, cat, an animal", with single tabs for the
        // separators, the tabs are at 4, 9 and 13, so the sense starts at 14. An empty lemma is
        // accepted, an empty first sense is not.
        for (int tabs = 0; tabs < 3 && third != std::string_view::npos; ++tabs)
            third = line.find('\t', tabs == 0 ? 0 : third + 1);
        const bool whole =
            third != std::string_view::npos && third + 1 < line.size() && line[third + 1] != '\t';
        // Find's binary search needs strictly rising words, so an equal word is dropped too and
        // the first one wins. The comparison is with the last line kept: after "cat" and "dog",
        // "cow" is dropped and "eel" still goes in.
        if (!whole || (!_lines.empty() && WordOf(_lines.back()) >= WordOf(line))) {
            ++dropped;
            continue;
        }
        _lines.push_back(line);
    }
    if (dropped > 0)
        Log::Errorf("Meanings table: {} lines out of order or incomplete were left out", dropped);
}

std::optional<WordMeaning> MeaningsTable::Find(std::string_view word) const {
    // The table holds lower-case words of at most a few dozen letters.
    char lower[64];
    if (word.empty() || word.size() > sizeof lower)
        return std::nullopt;
    // Only A to Z are lowered; other bytes are compared as they are.
    for (std::size_t i = 0; i < word.size(); ++i)
        lower[i] = word[i] >= 'A' && word[i] <= 'Z' ? static_cast<char>(word[i] - 'A' + 'a') : word[i];
    const std::string_view key(lower, word.size());
    const auto it =
        std::lower_bound(_lines.begin(), _lines.end(), key,
                         [](std::string_view line, std::string_view k) { return WordOf(line) < k; });
    // The search yields the first word not below the key, which may be another word: "car" can
    // land on "cat".
    if (it == _lines.end() || WordOf(*it) != key)
        return std::nullopt;
    WordMeaning meaning;
    std::string_view rest = *it;
    std::vector<std::string_view> fields;
    while (true) {
        const std::size_t tab = rest.find('\t');
        fields.push_back(rest.substr(0, tab));
        if (tab == std::string_view::npos)
            break;
        rest = rest.substr(tab + 1);
    }
    // The constructor kept only lines with three tabs and a first sense, so these three fields
    // exist and `senses` gets at least one entry.
    meaning.word = fields[0];
    meaning.partOfSpeech = fields[1];
    meaning.lemma = fields[2];
    for (std::size_t i = 3; i < fields.size(); ++i)
        if (!fields[i].empty())
            meaning.senses.push_back(fields[i]);
    return meaning;
}
