// Benchmarks of the word-stack board: generation of every shipped level (median and p99 per level) and
// solves.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/FakePlatform.h"
#include "platform/Log.h"
#include "wordstack/WSChapterManager.h"
#include "wordstack/WSSolver.h"
#include "wordstack/WordStackGameManager.h"

namespace {
// Times the building of a game board for each shipped level, and the solver on all the levels and
// on the last one alone. The levels are read once, on the first call of Levels(), and shared by
// the three benchmarks. Each benchmark then sets up its own platform before its timed loop.
std::vector<WSLevelModel> ShippedLevels() {
    FakePlatform platform(GAME_SOURCE_DIR "/content");
    WSChapterManager chapters;
    std::vector<WSLevelModel> levels;
    // Levels are numbered from 1 with no known count; the first number without a model ends the
    // list.
    for (int level = 1;; ++level) {
        auto model = chapters.GetLevel(level);
        if (!model)
            break;
        levels.push_back(std::move(*model));
    }
    return levels;
}

const std::vector<WSLevelModel>& Levels() {
    // Built on the first call only, so later benchmarks read no files. The log level set here
    // stays in force afterwards.
    static const std::vector<WSLevelModel> levels = [] {
        Log::SetMinimumLevel(LogLevel::ERROR);
        return ShippedLevels();
    }();
    return levels;
}

// Takes a copy, so sorting leaves the caller's samples in order. No samples give 0.
double Percentile(std::vector<double> values, double p) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // Adding 0.5 rounds to the nearest index: five values at p 0.5 give 2.5, cut to 2, the middle
    // one.
    const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

// Builds every shipped level's board with the stacking generator (fixed layouts set aside).
void BM_GenerateEveryShippedBoard(benchmark::State& state) {
    // A copy, because the fixed layouts are removed below and the solver benchmarks need them in
    // the shared list.
    std::vector<WSLevelModel> levels = Levels();  // before the platform: loading installs its own
    FakePlatform platform({}, 7);
    for (auto& level : levels)
        level.PrefixLayout.reset();
    std::vector<double> perLevelUs;
    for (auto _ : state) {
        for (const auto& level : levels) {
            const auto start = std::chrono::steady_clock::now();
            WordStackGameManager game(level, nullptr, nullptr, nullptr);
            benchmark::DoNotOptimize(game.LetterBoardManager().Width());
            // Read while game is still alive, so a sample holds neither its destruction nor the
            // growth of the vector.
            const auto end = std::chrono::steady_clock::now();
            perLevelUs.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        }
    }
    state.counters["levels"] = static_cast<double>(levels.size());
    state.counters["median_us"] = Percentile(perLevelUs, 0.5);
    state.counters["p99_us"] = Percentile(perLevelUs, 0.99);
}
BENCHMARK(BM_GenerateEveryShippedBoard)->Unit(benchmark::kMillisecond);

// Plays every shipped level to its win, as shipped (fixed layouts included).
void BM_SolveEveryShippedLevel(benchmark::State& state) {
    // Called before the platform here too, since a first call creates and drops another one.
    const auto& levels = Levels();
    FakePlatform platform({}, 7);
    int shuffles = 0;
    for (auto _ : state) {
        for (const auto& level : levels) {
            const WSSolveResult result = WSSolver::Solve(level);
            if (!result.won)
                state.SkipWithError(("level not won: " + level.Id).c_str());
            shuffles += result.automaticShuffles;
        }
    }
    state.counters["levels"] = static_cast<double>(levels.size());
    // Divided by the number of passes: 12 shuffles over 4 passes show as 3.
    state.counters["shuffles_per_pass"] =
        benchmark::Counter(static_cast<double>(shuffles), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SolveEveryShippedLevel)->Unit(benchmark::kMillisecond);

// One full solve of the last (largest) shipped level.
void BM_SolveLastLevel(benchmark::State& state) {
    // The reference stays valid because the list is static; it needs at least one shipped level.
    const WSLevelModel& level = Levels().back();
    FakePlatform platform({}, 7);
    for (auto _ : state)
        benchmark::DoNotOptimize(WSSolver::Solve(level).won);
}
BENCHMARK(BM_SolveLastLevel)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
