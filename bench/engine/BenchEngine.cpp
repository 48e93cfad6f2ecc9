// Frame time of the real game screen: a 15 x 15 word-search level half found, with its word list, the top
// bar, the boost panel and the banner, at 1080 x 1920 and at the 540 x 960 window size; update only, and
// update with software drawing. Peak memory and the scene's node count as counters.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <memory>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "foundation/GameConstants.h"
#include "profile/AccountManager.h"
#include "shell/App.h"
#include "shell/HeadlessDriver.h"
#include "shell/ScreenManager.h"
#include "shell/screens/GameScreenViewModel.h"
#include "wordsearch/BaseGamePlayModel.h"
#include "wordsearch/PuzzleGeneratorManager.h"
#include "wordsearch/views/BoardViewModel.h"
#include "wordsearch/views/WordSearchGameViewModel.h"

namespace {
// The first level of the table (or its extrapolation) with a full-size board in the normal mode.
int FirstFullSizeLevel() {
    PuzzleGeneratorManager* generator = PuzzleGeneratorManager::Instance;
    if (!generator || (!generator->LevelData() && !generator->LoadLevelData()))
        return 1;
    for (int level = 1; level < 5000; ++level) {
        const LevelDataModel row = generator->LevelParameters(level);
        if (row.BoardSize >= GameConstants::MAX_BOARD_SIZE &&
            PuzzleGeneratorManager::ParseLevelMode(row.GameMode) == GameMode::NORMAL)
            return level;
    }
    return 1;
}

constexpr const char* BANNER = "SandboxBannerPrefab";

// The whole game on the fake services, on the game screen of a 15 x 15 level that has come in.
struct World {
    World(int width, int height) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        AppOptions o;
        o.headless = true;
        o.fakeServices = true;
        o.bundlePath = GAME_BUNDLE_PATH;
        o.contentDir = GAME_SOURCE_DIR "/content";
        o.sound = false;
        o.seed = 4242;
        o.width = width;
        o.height = height;
        o.sandboxAds = true;  // the sandbox network draws its banner
        app = std::make_unique<App>(o);
        for (int i = 0; i < 120 && !ScreenManager::Instance->IsStarted(); ++i)
            app->Frame(Engine::FRAME_STEP);
        AccountManager::Instance->MoveToLevel(FirstFullSizeLevel());
        ScreenManager::Instance->MoveToScreen(ScreenType::SCREEN_GAME, {GameType::WORD_SEARCH});
        // Mid-level: half the words found by drags, their lines on the board, their words crossed out.
        HeadlessDriver driver(app->GetScene());
        driver.UseLiveBoard();
        driver.Load("wait 150\nsolve 6\nwait 90\n");
        app->beforeFrame = [&driver](float) { driver.Step(); };
        for (int i = 0; i < 2000 && !driver.Done(); ++i)
            app->Frame(Engine::FRAME_STEP);
        app->beforeFrame = nullptr;
    }
    bool Ready() {
        if (!app->GetScene().Root().Find(BANNER))
            return false;
        const BoardViewModel* board = BoardViewModel::Instance;
        return board && board->Model() && board->Model()->boardSize().width == 15 &&
               board->Model()->Status() == GameStatus::PLAYING && board->FoundLines().size() == 6;
    }
    std::unique_ptr<App> app;
};

void PeakMemory(benchmark::State& state) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_GameScreenUpdateOnly(benchmark::State& state) {
    World world(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!world.Ready()) {
        state.SkipWithError("the game screen did not show a 15 x 15 level under the banner");
        return;
    }
    Scene& scene = world.app->GetScene();
    for (auto _ : state)
        scene.Update(Engine::FRAME_STEP);
    state.counters["tweens"] = static_cast<double>(scene.GetScheduler().TweenCount());
    int nodes = 0;
    scene.Root().Walk([&nodes](Node&) { ++nodes; });
    state.counters["nodes"] = nodes;
    PeakMemory(state);
}
BENCHMARK(BM_GameScreenUpdateOnly)->Args({1080, 1920})->Args({540, 960})->Unit(benchmark::kMicrosecond);

void BM_GameScreenUpdateAndDraw(benchmark::State& state) {
    World world(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!world.Ready()) {
        state.SkipWithError("the game screen did not show a 15 x 15 level under the banner");
        return;
    }
    for (auto _ : state)
        world.app->Frame(Engine::FRAME_STEP);
    PeakMemory(state);
}
BENCHMARK(BM_GameScreenUpdateAndDraw)->Args({1080, 1920})->Args({540, 960})->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
