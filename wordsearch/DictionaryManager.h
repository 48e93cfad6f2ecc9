// The English word lists of 3 to 10 letters: random puzzle words for the generator, and the word check.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "foundation/IWordValidator.h"
#include "platform/Required.h"

class DictionaryManager final : public IWordValidator {
public:
    static constexpr std::string_view dictionaryFilePath = "Dictionary";
    static constexpr std::string_view dictionaryFileNamePrefix = "EN_";
    static constexpr std::string_view dictionaryFileExtPrefix = ".txt";
    // Further words the word check accepts but boards never use (rarer words of every length, one list).
    static constexpr std::string_view wideDictionaryFileName = "EN_Wide";

    // Loads every list at once (from the content folder of the platform services).
    DictionaryManager();
    ~DictionaryManager() override;
    DictionaryManager(const DictionaryManager&) = delete;
    DictionaryManager& operator=(const DictionaryManager&) = delete;

    static DictionaryManager* Instance;

    static DictionaryManager& Get() { return RequireInstance(Instance, "DictionaryManager"); }

    void ReadAllDictionaries();
    // The file's lines without empty ones; an empty list (logged) when the file cannot be read.
    static std::vector<std::string> ReadDictionaryByFileName(const std::string& fileName);
    static std::vector<std::string> SplitWords(std::string_view text);

    // `quantity` different words of one length in random order. Asked for more than the list holds, it
    // returns the whole list shuffled and logs an error.
    std::vector<std::string> GetRandomWordsByLength(int wordLength, int quantity) const;
    // A word of the board lists or of the wide list.
    bool IsAWord(std::string_view word) const override;

    const std::vector<std::string>& WordsOfLength(int length) const;

private:
    std::map<int, std::vector<std::string>> _wordsByLength;
    std::map<int, std::unordered_set<std::string_view>> _lookup;  // views into _wordsByLength
    std::vector<std::string> _wideWords;                          // sorted
};
