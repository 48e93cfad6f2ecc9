// Fuzz target: the word-search level table "GameData/Levels" as the generator loads it, then the parameters
// and mode of every row in it. Levels past the table are extrapolated by the generator's own code and are
// left to its tests.
#include <filesystem>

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
    if (PuzzleGeneratorManager::LoadLevelData()) {
        const auto rows = PuzzleGeneratorManager::LevelData()->items.size();
        for (std::size_t level = 1; level <= rows && level <= 40; ++level) {
            const LevelDataModel row = PuzzleGeneratorManager::LevelParameters(static_cast<int>(level));
            PuzzleGeneratorManager::ParseLevelMode(row.GameMode);
        }
    }
    PuzzleGeneratorManager::SetLevelData(std::nullopt);
    return 0;
}
