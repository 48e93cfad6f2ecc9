// Benchmarks of the word-search generator and dictionary; with --boards FILE --size N it instead places the
// words of each line of FILE on an N x N board and prints one JSON line of results.
//
//   bench_wordsearch [--content DIR] [google benchmark options]
//   bench_wordsearch --boards FILE --size N [--content DIR]
//
// Boards mode: every line holds one board's words separated by single spaces. The first 500 lines are placed
// once to warm up, then every line is placed under the clock. A board counts as complete when every word has
// a placement that reads on the finished grid, and as grown when the generator had to enlarge it past N.
// The draws come from the game's own source (UniformRandom), as in play. `boardsPerSecAtSize` counts only the
// boards that kept their size N, over the whole time, so that growth shows beside the speed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "foundation/Json.h"
#include "platform/FakePlatform.h"
#include "platform/Log.h"
#include "profile/GameConfigManager.h"
#include "wordsearch/DictionaryManager.h"
#include "wordsearch/PuzzleGeneratorManager.h"

namespace {
std::string g_content = GAME_SOURCE_DIR "/content";

using Clock = std::chrono::steady_clock;

double Percentile(std::vector<double> samples, double p) {
    if (samples.empty())
        return 0.0;
    std::sort(samples.begin(), samples.end());
    const auto index = static_cast<std::size_t>(p * static_cast<double>(samples.size() - 1) + 0.5);
    return samples[std::min(index, samples.size() - 1)];
}

// Generates levels 1 to 1000, timing each one.
void BM_GenerateLevels1To1000(benchmark::State& state) {
    FakePlatform platform(g_content);
    GameConfigManager config;
    DictionaryManager dictionary;
    PuzzleGeneratorManager generator;
    if (!generator.LoadLevelData()) {
        state.SkipWithError("no level table");
        return;
    }
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(state.max_iterations) * 1000);
    for (auto _ : state) {
        for (int level = 1; level <= 1000; ++level) {
            const auto start = Clock::now();
            auto model = generator.GenerateGamePlayBaseOnLevel(level);
            micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
            benchmark::DoNotOptimize(model);
        }
    }
    state.counters["medianUsPerLevel"] = Percentile(micros, 0.5);
    state.counters["p99UsPerLevel"] = Percentile(micros, 0.99);
    state.counters["levels"] = static_cast<double>(micros.size());
}
BENCHMARK(BM_GenerateLevels1To1000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DictionaryLoad(benchmark::State& state) {
    FakePlatform platform(g_content);
    for (auto _ : state) {
        DictionaryManager dictionary;
        benchmark::DoNotOptimize(dictionary.WordsOfLength(5).size());
    }
}
BENCHMARK(BM_DictionaryLoad)->Unit(benchmark::kMillisecond);

void BM_IsAWord(benchmark::State& state) {
    FakePlatform platform(g_content);
    DictionaryManager dictionary;
    const std::vector<std::string> probes{"planet", "qzxv", "orange", "stacks", "zzzzzzz", "wonderful"};
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(dictionary.IsAWord(probes[i++ % probes.size()]));
}
BENCHMARK(BM_IsAWord);

std::vector<std::string> SplitSpaces(const std::string& line) {
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start <= line.size()) {
        const std::size_t end = std::min(line.find(' ', start), line.size());
        if (end > start)
            words.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

// Words that have no placement or do not read on the finished grid.
int VerifyErrors(const BoardModel& board, const std::vector<std::string>& words, const WordList& models) {
    int errors = static_cast<int>(words.size()) - static_cast<int>(models.size());
    for (const auto& m : models) {
        const auto [dx, dy] = PuzzleGeneratorManager::GetCharPasFactorBaseOnWordDirection(m->direction);
        for (std::size_t i = 0; i < m->word.size(); ++i) {
            const BoardTileModel* t =
                board.At(m->startPos.x + static_cast<int>(i) * dx, m->startPos.y + static_cast<int>(i) * dy);
            if (!t || t->Letter() != m->word[i]) {
                ++errors;
                break;
            }
        }
    }
    return std::max(errors, 0);
}

int RunBoards(const std::string& file, int size) {
    std::ifstream in(file);
    if (!in) {
        std::cerr << "cannot read " << file << "\n";
        return 2;
    }
    std::vector<std::vector<std::string>> boards;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        auto words = SplitSpaces(line);
        if (!words.empty())
            boards.push_back(std::move(words));
    }
    if (boards.empty()) {
        std::cerr << "no boards in " << file << "\n";
        return 2;
    }
    // The generator clamps a side outside this range, which would be counted neither as N nor as grown.
    if (size < PuzzleGeneratorManager::MIN_BOARD_SIDE || size > PuzzleGeneratorManager::MAX_BOARD_SIDE) {
        std::cerr << "--size must be " << PuzzleGeneratorManager::MIN_BOARD_SIDE << " to "
                  << PuzzleGeneratorManager::MAX_BOARD_SIDE << "\n";
        return 2;
    }

    FakePlatform platform(g_content);
    // The game's source, not the test double: the generator draws from it without a virtual call.
    UniformRandom random(12345);
    Services services(
        {platform.store, platform.clock, random, platform.http, platform.files, platform.breadcrumbs}, 12345);
    const std::size_t warmUp = std::min<std::size_t>(500, boards.size());
    for (std::size_t i = 0; i < warmUp; ++i) {
        BoardSize s{size, size};
        WordList models;
        benchmark::DoNotOptimize(PuzzleGeneratorManager::GeneratePuzzleBoard(s, boards[i], false, models));
    }

    double seconds = 0.0;
    long complete = 0, grown = 0, verifyErrors = 0;
    for (const auto& words : boards) {
        BoardSize s{size, size};
        WordList models;
        const auto start = Clock::now();
        BoardModel board = PuzzleGeneratorManager::GeneratePuzzleBoard(s, words, false, models);
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        const int errors = VerifyErrors(board, words, models);
        verifyErrors += errors;
        complete += errors == 0 ? 1 : 0;
        grown += s.width > size ? 1 : 0;
    }
    const double n = static_cast<double>(boards.size());
    Json result;
    result["boards"] = boards.size();
    result["size"] = size;
    result["boardsPerSec"] = seconds > 0.0 ? n / seconds : 0.0;
    result["boardsPerSecAtSize"] = seconds > 0.0 ? (n - static_cast<double>(grown)) / seconds : 0.0;
    result["usPerBoard"] = seconds * 1e6 / n;
    result["boardsWithAllWordsPlaced"] = 100.0 * static_cast<double>(complete) / n;
    result["boardsGrown"] = 100.0 * static_cast<double>(grown) / n;
    result["verifyErrors"] = verifyErrors;
    std::cout << result.dump() << std::endl;
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    std::string boardsFile;
    int size = 0;
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--boards" || arg == "--size" || arg == "--content") && i + 1 < argc) {
            const std::string value = argv[++i];
            if (arg == "--boards")
                boardsFile = value;
            else if (arg == "--content")
                g_content = value;
            else
                size = std::atoi(value.c_str());
        } else {
            rest.push_back(argv[i]);
        }
    }
    // The generator logs every level and every board it grows; writing that out is not what is measured.
    Log::SetMinimumLevel(LogLevel::ERROR);
    if (!boardsFile.empty()) {
        Log::SetSilent(true);
        return RunBoards(boardsFile, size);
    }

    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    if (benchmark::ReportUnrecognizedArguments(restCount, rest.data()))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
