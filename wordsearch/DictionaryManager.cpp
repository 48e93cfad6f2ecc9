// The English word lists of 3 to 10 letters.
#include "wordsearch/DictionaryManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "foundation/GameConstants.h"
#include "platform/Log.h"
#include "platform/RandomAndTime.h"
#include "platform/Services.h"

// Loads one word list per length plus a wide list, then serves random board words and word checks
// from memory. Construction registers the object as the shared instance and reads all the files.
// Board words come only from the lists by length, while IsAWord also accepts the wide list. The
// hash sets hold views into those lists, so both are rebuilt together.
DictionaryManager* DictionaryManager::Instance = nullptr;

DictionaryManager::DictionaryManager() {
    Instance = this;
    ReadAllDictionaries();
}

DictionaryManager::~DictionaryManager() {
    // Destroying an older object leaves the pointer to a newer one in place.
    if (Instance == this)
        Instance = nullptr;
}

void DictionaryManager::ReadAllDictionaries() {
    _wordsByLength.clear();
    _lookup.clear();
    for (int n = GameConstants::MIN_WORD_LENGTH; n <= GameConstants::MAX_WORD_LENGTH; ++n) {
        const std::string name = fmt::format("{}/{}{}{}", dictionaryFilePath, dictionaryFileNamePrefix, n,
                                             dictionaryFileExtPrefix);
        _wordsByLength[n] = ReadDictionaryByFileName(name);
    }
    // A hash set per length keeps IsAWord cheap for the word-stack game's bonus words.
    for (const auto& [length, words] : _wordsByLength) {
        // Filled only after every list is loaded, because the sets store views of the strings.
        // Changing a list later without rebuilding its set would leave the views dangling.
        auto& set = _lookup[length];
        set.reserve(words.size());
        for (const auto& w : words)
            set.insert(w);
    }
    // Words players know but too rare for a board: accepted as word-stack bonus words.
    _wideWords.clear();
    const std::string wide =
        fmt::format("{}/{}{}", dictionaryFilePath, wideDictionaryFileName, dictionaryFileExtPrefix);
    for (auto& w : ReadDictionaryByFileName(wide))
        if (static_cast<int>(w.size()) >= GameConstants::MIN_WORD_LENGTH &&
            static_cast<int>(w.size()) <= GameConstants::MAX_WORD_LENGTH)
            _wideWords.push_back(std::move(w));
    // Sorted and searched: a tenth of the memory a hash set of the same twenty thousand words takes.
    std::sort(_wideWords.begin(), _wideWords.end());
    // unique removes only adjacent duplicates, so it depends on the sort just above.
    _wideWords.erase(std::unique(_wideWords.begin(), _wideWords.end()), _wideWords.end());
    _wideWords.shrink_to_fit();
}

std::vector<std::string> DictionaryManager::ReadDictionaryByFileName(const std::string& fileName) {
    const auto text = Services::Get().Files().ReadContent(fileName);
    if (!text) {
        Log::Errorf("DictionaryManager cannot read {}", fileName);
        return {};
    }
    return SplitWords(*text);
}

std::vector<std::string> DictionaryManager::SplitWords(std::string_view text) {
    std::vector<std::string> words;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        // The end of the text counts as a line break, so a last line without one is kept. It is
        // tested first so that text[i] is not read past the end. In "CAT\r\nDOG" the empty piece
        // between \r and \n is dropped.
        if (i == text.size() || text[i] == '\n' || text[i] == '\r') {
            if (i > start)
                words.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return words;
}

const std::vector<std::string>& DictionaryManager::WordsOfLength(int length) const {
    // Static, so the returned reference stays valid for a length that has no list.
    static const std::vector<std::string> none;
    auto it = _wordsByLength.find(length);
    return it == _wordsByLength.end() ? none : it->second;
}

std::vector<std::string> DictionaryManager::GetRandomWordsByLength(int wordLength, int quantity) const {
    const auto& list = WordsOfLength(wordLength);
    const int count = static_cast<int>(list.size());
    if (quantity <= 0)
        return {};
    IRandom& random = Services::Get().Random();
    // Also catches an empty list, so the draws below never run on an empty range.
    if (quantity > count) {
        // Distinct draws could never finish: hand out the whole list in random order instead.
        Log::Errorf("GetRandomWordsByLength asked for {} words of length {} but the list holds {}", quantity,
                    wordLength, count);
        std::vector<std::string> all = list;
        // Each round swaps a random entry of the first n into place n - 1, which later rounds
        // leave alone.
        for (int n = count; n > 1; --n) {
            const int k = random.Range(0, n);
            std::swap(all[static_cast<std::size_t>(k)], all[static_cast<std::size_t>(n - 1)]);
        }
        return all;
    }
    std::vector<int> taken;
    taken.reserve(static_cast<std::size_t>(quantity));
    std::vector<std::string> result;
    result.reserve(static_cast<std::size_t>(quantity));
    for (int slot = 0; slot < quantity; ++slot) {
        int index = random.Range(0, count);
        // Ends because `quantity` is at most `count`, so a free index is left for each slot.
        // Indices are distinct, not texts: a word listed twice in the file can come back twice.
        while (std::find(taken.begin(), taken.end(), index) != taken.end())
            index = random.Range(0, count);
        taken.push_back(index);
        result.push_back(list[static_cast<std::size_t>(index)]);
    }
    return result;
}

// Compares exact characters with no case folding, so callers must use the same case as the lists.
bool DictionaryManager::IsAWord(std::string_view word) const {
    auto it = _lookup.find(static_cast<int>(word.size()));
    if (it != _lookup.end() && it->second.contains(word))
        return true;
    // Depends on _wideWords staying sorted.
    return std::binary_search(_wideWords.begin(), _wideWords.end(), word);
}
