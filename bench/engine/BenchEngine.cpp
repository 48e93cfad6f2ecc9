// Frame time of the real game: the game screen of a 15 x 15 word-search level half found (word list, top bar,
// boost panel, banner) and the home screen, standing still, at 1080 x 1920 and 540 x 960; the game screen
// while a finger drags across the board (every frame changes; the hit tests of the drag); and, on a scene
// alone, destroying a subtree that owns many tweens and routines beside many others.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "bench/engine/FullSizeLevel.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Tweens.h"
#include "foundation/GameConstants.h"
#include "headless/HeadlessDriver.h"
#include "profile/AccountManager.h"
#include "screens/GameScreenViewModel.h"
#include "shell/PopupManager.h"
#include "shell/ScreenManager.h"
#include "tests/support/FakeAppOptions.h"
#include "wordsearch/BaseGamePlayModel.h"
#include "wordsearch/PuzzleGeneratorManager.h"
#include "wordsearch/views/BoardViewModel.h"
#include "wordsearch/views/WordSearchGameViewModel.h"

namespace {
constexpr const char* BANNER = "SandboxBannerPrefab";

// Closes what opened by itself (the daily gift on coming home, the daily quest as a level comes in), as a
// player would, until nothing has been open for a second.
void CloseEveryPopup(App& app) {
    for (int quiet = 0, i = 0; quiet < 60 && i < 3000; ++i) {
        if (PopupManager::Get().HasOpeningPopup() && !PopupManager::Get().OpeningPopups().empty()) {
            PopupManager::Get().CloseTopPopup();
            quiet = 0;
        } else {
            ++quiet;
        }
        app.Frame(Engine::FRAME_STEP);
    }
}

// The whole game on the fake services, on the game screen of a 15 x 15 level that has come in.
struct World {
    World(int width, int height) {
        AppOptions o = FakeAppOptions(width, height);
        o.sandboxAds = true;  // the sandbox network draws its banner
        app = std::make_unique<App>(o);
        for (int i = 0; i < 120 && !ScreenManager::Get().IsStarted(); ++i)
            app->Frame(Engine::FRAME_STEP);
        AccountManager::Get().MoveToLevel(FirstFullSizeLevel());
        ScreenManager::Get().MoveToScreen(ScreenType::SCREEN_GAME, {GameType::WORD_SEARCH});
        HeadlessDriver driver(app->GetScene());
        driver.UseLiveBoard();
        app->beforeFrame = [&driver](float) { driver.Step(); };
        auto play = [&](const char* script) {
            driver.Load(script);
            for (int i = 0; i < 2000 && !driver.Done(); ++i)
                app->Frame(Engine::FRAME_STEP);
        };
        play("wait-level 900\n");
        CloseEveryPopup(*app);
        // Mid-level: half the words found by drags, their lines on the board, their words crossed out.
        play("solve 6\nwait 90\n");
        app->beforeFrame = nullptr;
    }
    bool Ready() {
        if (!app->GetScene().Root().Find(BANNER) || PopupManager::Get().HasOpeningPopup())
            return false;
        const BoardViewModel* board = BoardViewModel::Instance;
        return board && board->Model() && board->Model()->boardSize().width == 15 &&
               board->Model()->Status() == GameStatus::PLAYING && board->FoundLines().size() == 6;
    }
    std::unique_ptr<App> app;
};

constexpr const char* NOT_READY = "the game screen did not show a 15 x 15 level half found under the banner";

void PeakMemory(benchmark::State& state) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_GameScreenUpdateOnly(benchmark::State& state) {
    World world(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!world.Ready()) {
        state.SkipWithError(NOT_READY);
        return;
    }
    Scene& scene = world.app->GetScene();
    for (auto _ : state)
        scene.Update(Engine::FRAME_STEP);
    if (!world.Ready())
        state.SkipWithError(NOT_READY);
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
        state.SkipWithError(NOT_READY);
        return;
    }
    for (auto _ : state)
        world.app->Frame(Engine::FRAME_STEP);
    if (!world.Ready())
        state.SkipWithError(NOT_READY);
    PeakMemory(state);
}
BENCHMARK(BM_GameScreenUpdateAndDraw)->Args({1080, 1920})->Args({540, 960})->Unit(benchmark::kMillisecond);

// The home screen as it stands once shown, at the binary's default headless size.
void BM_HomeScreenStill(benchmark::State& state) {
    App app(FakeAppOptions(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
    for (int i = 0; i < 600 && !(ScreenManager::Get().IsStarted() && !ScreenManager::Get().IsSwitching());
         ++i)
        app.Frame(Engine::FRAME_STEP);
    CloseEveryPopup(app);
    for (int i = 0; i < 120; ++i)  // counters settle
        app.Frame(Engine::FRAME_STEP);
    auto home = [&app] {
        const Node* screen = app.GetScene().Root().Find("HomeScreenPrefab");
        return screen && screen->ActiveInHierarchy() && !PopupManager::Get().HasOpeningPopup();
    };
    if (!home()) {
        state.SkipWithError("the home screen is not shown alone");
        return;
    }
    for (auto _ : state)
        app.Frame(Engine::FRAME_STEP);
    if (!home())
        state.SkipWithError("the home screen is not shown alone");
    PeakMemory(state);
}
BENCHMARK(BM_HomeScreenStill)->Args({1080, 1920})->Unit(benchmark::kMillisecond);

// A finger held on the board and moved to another tile every frame, round the board's corners and back:
// the selection and its line change on every frame, and every step hit-tests the board.
std::string DragScript() {
    std::string script = "press 0 0\n";
    for (int i = 0; i < 50; ++i)
        for (const char* to : {"move 7 0", "move 14 0", "move 14 7", "move 14 14", "move 7 7"})
            script += std::string(to) + "\n";
    return script + "release\n";
}

void DragFrames(benchmark::State& state, bool draw) {
    World world(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!world.Ready()) {
        state.SkipWithError(NOT_READY);
        return;
    }
    HeadlessDriver driver(world.app->GetScene());
    driver.UseLiveBoard();
    const std::string script = DragScript();
    driver.Load(script);
    Scene& scene = world.app->GetScene();
    for (auto _ : state) {
        if (driver.Done()) {
            state.PauseTiming();
            driver.Load(script);
            state.ResumeTiming();
        }
        driver.Step();
        if (draw)
            world.app->Frame(Engine::FRAME_STEP);
        else
            scene.Update(Engine::FRAME_STEP);
    }
    if (driver.Failed() || !BoardViewModel::Instance || !BoardViewModel::Get().Model() ||
        BoardViewModel::Get().Model()->Status() != GameStatus::PLAYING)
        state.SkipWithError("the drag did not play on the level");
    PeakMemory(state);
}
void BM_GameScreenDragAndDraw(benchmark::State& state) {
    DragFrames(state, true);
}
BENCHMARK(BM_GameScreenDragAndDraw)->Args({1080, 1920})->Unit(benchmark::kMillisecond);
// The same frames without drawing: the update and the hit tests of the drag alone.
void BM_GameScreenDragUpdateOnly(benchmark::State& state) {
    DragFrames(state, false);
}
BENCHMARK(BM_GameScreenDragUpdateOnly)->Args({1080, 1920})->Unit(benchmark::kMicrosecond);

Routine EveryFrame() {
    for (;;)
        co_await NextFrame();
}

// Destroying a subtree of range(0) nodes, each with two tweens and a routine, while range(1) other nodes each
// keep a tween and a routine running: what it costs should follow the subtree, not everything scheduled.
void BM_DestroySubtreeWithTweens(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Scene scene(1080, 1920);
    const int subtree = static_cast<int>(state.range(0));
    const int others = static_cast<int>(state.range(1));
    for (int i = 0; i < others; ++i) {
        Node& n = scene.Root().CreateChild("other");
        Tweens::Move(n, {100, 0}, 1000.f);
        n.StartRoutine(EveryFrame());
    }
    for (auto _ : state) {
        state.PauseTiming();
        Node& parent = scene.Root().CreateChild("parent");
        for (int i = 0; i < subtree; ++i) {
            Node& n = parent.CreateChild("child");
            Tweens::Move(n, {100, 0}, 1000.f);
            Tweens::Scale(n, 2.f, 1000.f);
            n.StartRoutine(EveryFrame());
        }
        state.ResumeTiming();
        parent.Destroy();  // between frames: at once
    }
    state.counters["tweens left"] = static_cast<double>(scene.GetScheduler().TweenCount());
    if (scene.GetScheduler().TweenCount() != static_cast<std::size_t>(others))
        state.SkipWithError("the destroyed subtrees' tweens outlived them, or the others' did not run on");
}
BENCHMARK(BM_DestroySubtreeWithTweens)
    ->Args({200, 2000})
    ->Args({200, 0})
    ->Args({20, 2000})
    ->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
