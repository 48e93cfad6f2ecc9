// Prints one line per word-search level, "level<TAB>theme<TAB>mode<TAB>board<TAB>words", as the game's own
// generator builds it from the shipped content; tools/dictionary/measure_clean.py samples board words from
// it.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

#include "platform/FakePlatform.h"
#include "platform/Log.h"
#include "profile/GameConfigManager.h"
#include "wordsearch/DictionaryManager.h"
#include "wordsearch/PuzzleGeneratorManager.h"

// Returns 2 when the level data cannot be loaded and 1 at the first level that cannot be
// generated; the lines of the levels before it are already printed by then.
int main(int argc, char** argv) {
    CLI::App app{"Prints the words of generated word-search levels"};
    int from = 1, to = 100;
    std::uint64_t seed = 1;
    std::string content = GAME_SOURCE_DIR "/content";
    app.add_option("--from", from, "first level")->check(CLI::PositiveNumber);
    // The two bounds are not compared: with --from above --to the loop never runs, nothing is
    // printed and the result is 0.
    app.add_option("--to", to, "last level")->check(CLI::PositiveNumber);
    app.add_option("--seed", seed, "seed of the random source");
    app.add_option("--content", content, "content folder")->check(CLI::ExistingDirectory);
    CLI11_PARSE(app, argc, argv);

    Log::SetMinimumLevel(LogLevel::ERROR);
    // Declared before the managers and so destroyed after them.
    FakePlatform platform(content, seed);
    GameConfigManager config;
    DictionaryManager dictionary;
    PuzzleGeneratorManager generator;
    if (!generator.LoadLevelData()) {
        std::fprintf(stderr, "%s\n", generator.LevelDataError().c_str());
        return 2;
    }
    for (int level = from; level <= to; ++level) {
        const auto model = generator.GenerateGamePlayBaseOnLevel(level);
        if (!model) {
            std::fprintf(stderr, "level %d could not be generated\n", level);
            return 1;
        }
        // The separator goes in front of every word but the first, giving "cat dog" with no
        // trailing space.
        std::string words;
        for (const auto& w : model->puzzleWords())
            words += (words.empty() ? "" : " ") + w->word;
        // The temporary string lives until the printf call ends, so its c_str() stays valid.
        std::printf("%d\t%s\t%s\t%d\t%s\n", level, model->Theme().c_str(),
                    std::string(EnumName(model->gameMode())).c_str(), model->boardSize().width,
                    words.c_str());
    }
    return 0;
}
