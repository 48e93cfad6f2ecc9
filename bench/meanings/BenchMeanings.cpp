// The meanings table as the game packs it: its size, loading it, and a look-up of words that are in it, of
// words that are not, and of upper-case words as the word lists show them.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "features/meanings/MeaningsTable.h"

namespace {
std::string TableText() {
    std::ifstream in(GAME_MEANINGS_TABLE, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every 97th word of the table, and the same words spelled so that none is found.
std::vector<std::string> Words(const std::string& text, bool missing) {
    std::vector<std::string> words;
    std::istringstream lines(text);
    int n = 0;
    for (std::string line; std::getline(lines, line); ++n)
        if (n % 97 == 0)
            words.push_back(line.substr(0, line.find('\t')) + (missing ? "qx" : ""));
    return words;
}

void BM_Load(benchmark::State& state) {
    const std::string text = TableText();
    for (auto _ : state) {
        MeaningsTable table(text);
        benchmark::DoNotOptimize(table.Size());
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

void Lookup(benchmark::State& state, bool missing, bool upper) {
    const std::string text = TableText();
    const MeaningsTable table(text);
    std::vector<std::string> words = Words(text, missing);
    if (upper)
        for (auto& w : words)
            for (char& c : w)
                c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    std::size_t i = 0;
    std::size_t found = 0;
    for (auto _ : state) {
        auto meaning = table.Find(words[i]);
        found += meaning.has_value();
        benchmark::DoNotOptimize(meaning);
        i = (i + 1) % words.size();
    }
    state.counters["words"] = static_cast<double>(table.Size());
    state.counters["foundShare"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
void BM_LookupFound(benchmark::State& state) {
    Lookup(state, false, false);
}
void BM_LookupMissing(benchmark::State& state) {
    Lookup(state, true, false);
}
void BM_LookupUpperCase(benchmark::State& state) {
    Lookup(state, false, true);
}
BENCHMARK(BM_LookupFound)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LookupMissing)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LookupUpperCase)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
