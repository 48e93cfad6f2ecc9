// Fuzz target: the word-search level table "GameData/Levels" as the generator loads it, then the parameters
// and mode of every row in it and of levels past it, up to the largest level number.
#include <filesystem>
#include <limits>

#include "platform/FakePlatform.h"
#include "platform/Log.h"
#include "tests/fuzz/FuzzSupport.h"
#include "wordsearch/PuzzleGeneratorManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetSilent(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TempFileSystem content;
    FakePlatform platform{content.DataFolder()};
    std::filesystem::create_directories(content.DataFolder() / "GameData");
    if (!FileSystem::WriteText(content.DataFolder() / "GameData/Levels.json", FuzzText(data, size)))
        return 0;
    PuzzleGeneratorManager generator;
    if (generator.LoadLevelData()) {
        const auto rows = generator.LevelData()->items.size();
        for (std::size_t level = 1; level <= rows && level <= 40; ++level) {
            const LevelDataModel row = generator.LevelParameters(static_cast<int>(level));
            PuzzleGeneratorManager::ParseLevelMode(row.GameMode);
        }
        // Extrapolation needs the first rows; a shorter table is refused by the generator.
        if (rows >= PuzzleGeneratorManager::MAX_SAMPLE_LEVEL)
            for (int level : {41, 1000, 1'263'225'660, std::numeric_limits<int>::max()})
                PuzzleGeneratorManager::ParseLevelMode(generator.LevelParameters(level).GameMode);
    }
    return 0;
}
