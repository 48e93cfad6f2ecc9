// The offline meanings of words: the table from the content bundle.
#pragma once

#include <optional>
#include <string_view>

#include "features/meanings/MeaningsTable.h"
#include "platform/Required.h"

class MeaningsManager final {
public:
    static constexpr std::string_view TABLE_PATH = "meanings/Meanings.tsv";  // in the content bundle

    // An empty table (none in the bundle) answers every word with no meaning.
    explicit MeaningsManager(MeaningsTable table);
    ~MeaningsManager();
    MeaningsManager(const MeaningsManager&) = delete;
    MeaningsManager& operator=(const MeaningsManager&) = delete;

    static MeaningsManager* Instance;

    static MeaningsManager& Get() { return RequireInstance(Instance, "MeaningsManager"); }

    std::optional<WordMeaning> Find(std::string_view word) const { return _table.Find(word); }
    const MeaningsTable& Table() const { return _table; }

private:
    MeaningsTable _table;
};
