// Cold start: App construction on the real services (a fresh data folder, no network) up to the first frame
// on which the home screen is shown and takes input; each part of the start-up is a counter, and the peak
// memory of the process is reported at the end. A new player starts from an empty data folder, so also
// without the raster cache; a returning player finds it.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "app/App.h"
#include "engine/Engine.h"
#include "platform/Log.h"
#include "shell/ScreenManager.h"

namespace {
namespace fs = std::filesystem;

AppOptions Options(const fs::path& data) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("GAME_CONFIG_BASE_URL");
    AppOptions o;
    o.headless = true;
    o.dataDir = data.string();
    o.bundlePath = GAME_BUNDLE_PATH;
    o.contentDir = GAME_SOURCE_DIR "/content";
    o.sound = false;
    o.seed = 7;
    return o;
}

// Frames until the home screen has been shown; returns the number of frames run.
int RunToHome(App& app) {
    int frames = 0;
    while (frames < 600 && !(ScreenManager::Instance && ScreenManager::Get().IsStarted() &&
                             !ScreenManager::Get().IsSwitching())) {
        app.Frame(Engine::FRAME_STEP);
        ++frames;
    }
    return frames;
}

void ColdStart(benchmark::State& state, bool returningPlayer) {
    const fs::path data = fs::temp_directory_path() / ("bench-startup-" + std::to_string(::getpid()));
    fs::remove_all(data);
    if (returningPlayer) {
        App first(Options(data));
        RunToHome(first);
    }
    std::map<std::string, double> parts;
    int frames = 0;
    double rasterised = 0, textureMB = 0;
    std::unique_ptr<App> app;
    for (auto _ : state) {
        state.PauseTiming();  // the previous run's save on quit is not part of the start
        app.reset();
        if (!returningPlayer)
            fs::remove_all(data);
        state.ResumeTiming();
        app = std::make_unique<App>(Options(data));
        frames = RunToHome(*app);
        for (const auto& [name, ms] : app->StartupPhases())
            parts[name] += ms;
        rasterised += Assets::Instance ? Assets::Get().RasterisedCount() : 0;
        textureMB += static_cast<double>(app->GetEngine().GetRenderer().CachedBytes()) / (1 << 20);
    }
    app.reset();
    for (const auto& [name, total] : parts)
        state.counters[name + " ms"] = total / static_cast<double>(state.iterations());
    state.counters["frames to home"] = frames;
    // Pictures rasterised per start (none once the raster cache has them), and the textures home keeps.
    state.counters["rasterised"] = rasterised / static_cast<double>(state.iterations());
    state.counters["textures MB"] = textureMB / static_cast<double>(state.iterations());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    fs::remove_all(data);
}

void BM_ColdStartNewPlayer(benchmark::State& state) {
    ColdStart(state, false);
}
void BM_ColdStartReturningPlayer(benchmark::State& state) {
    ColdStart(state, true);
}
BENCHMARK(BM_ColdStartNewPlayer)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ColdStartReturningPlayer)->Unit(benchmark::kMillisecond)->Iterations(10);
}  // namespace

int main(int argc, char** argv) {
    Log::SetMinimumLevel(LogLevel::WARNING);  // the start-up's info lines would drown the table
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
