// Frame times of a benchmark, one frame at a time: the median, the 99th percentile, the share of frames over
// a phone's budget and the renderer's draw calls, as counters of the benchmark.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

class FrameTimes final {
public:
    // A phone is several times slower than a desktop: a quarter of a 60 Hz frame here.
    static constexpr double BUDGET_MS = 16.7 / 4;

    // Times `frame` (one frame of the game) and keeps the renderer's counts of it.
    template <class F, class R>
    void Time(F&& frame, const R& renderer) {
        const auto t0 = std::chrono::steady_clock::now();
        frame();
        const auto t1 = std::chrono::steady_clock::now();
        _ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        _drawCalls.push_back(static_cast<double>(renderer.DrawCalls()));
        _commands.push_back(static_cast<double>(renderer.FrameCommands()));
    }

    std::size_t Count() const { return _ms.size(); }
    double MedianMs() const { return Percentile(_ms, 0.5); }

    // p50_ms, p99_ms, over_budget_pct, draw_calls (median issued on the output) and frame_draws (median the
    // frame recorded: what an output that keeps nothing, a window, replays).
    void Report(benchmark::State& state) const {
        if (_ms.empty())
            return;
        state.counters["p50_ms"] = Percentile(_ms, 0.5);
        state.counters["p99_ms"] = Percentile(_ms, 0.99);
        state.counters["over_budget_pct"] = ShareOverMs(BUDGET_MS);
        state.counters["draw_calls"] = Percentile(_drawCalls, 0.5);
        state.counters["frame_draws"] = Percentile(_commands, 0.5);
    }

    // The share of frames, in percent, that took longer than `ms`.
    double ShareOverMs(double ms) const {
        if (_ms.empty())
            return 0;
        const auto over = std::count_if(_ms.begin(), _ms.end(), [ms](double t) { return t > ms; });
        return 100.0 * static_cast<double>(over) / static_cast<double>(_ms.size());
    }

    // The value below which `q` of the values lie (nearest rank).
    static double Percentile(std::vector<double> values, double q) {
        if (values.empty())
            return 0;
        std::sort(values.begin(), values.end());
        const auto rank = static_cast<std::size_t>(q * static_cast<double>(values.size() - 1) + 0.5);
        return values[std::min(rank, values.size() - 1)];
    }

private:
    std::vector<double> _ms, _drawCalls, _commands;
};
