// Frame time of the word-stack game screen while a batch of falls plays (a word of a late, tall level found
// and the tiles above it dropping), at 1080 x 1920; update only, and update with software drawing. Only the
// frames of the falls are timed; the vanishing before them and the set-up are not.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <memory>

#include "app/App.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "profile/AccountManager.h"
#include "screens/GameScreenViewModel.h"
#include "shell/ScreenManager.h"
#include "tests/support/FakeAppOptions.h"
#include "wordsearch/DictionaryManager.h"
#include "wordstack/WSChapterManager.h"
#include "wordstack/views/WSLetterBoardViewModel.h"
#include "wordstack/views/WordStackGameViewModel.h"

namespace {
constexpr int BENCH_LEVEL = 90;

// The whole game on the fake services, on the word-stack game screen of level 90.
struct World {
    World() {
        AppOptions o = FakeAppOptions(1080, 1920);
        app = std::make_unique<App>(o);
        for (int i = 0; i < 120 && !ScreenManager::Get().IsStarted(); ++i)
            app->Frame(Engine::FRAME_STEP);
        AccountManager::Get().MoveToWordStackLevel(BENCH_LEVEL);
        ScreenManager::Get().MoveToScreen(ScreenType::SCREEN_GAME, {GameType::WORD_STACK});
        for (int i = 0; i < 240; ++i)
            app->Frame(Engine::FRAME_STEP);
    }
    WordStackGameViewModel* View() const {
        return GameScreenViewModel::Instance
                   ? dynamic_cast<WordStackGameViewModel*>(GameScreenViewModel::Get().GameView())
                   : nullptr;
    }
    // Steps frames (untimed) until a fall is playing: finds the next word when the board is idle, and plays
    // the level again from the start before its last word.
    bool UntilFalling() {
        for (int i = 0; i < 2000; ++i) {
            WordStackGameViewModel* view = View();
            if (!view || !view->GameManager())
                return false;
            WSLetterBoardViewModel& board = *view->LetterBoard();
            if (board.State() == WSPuzzleBoardState::GEM_DROP_DOWN)
                return true;
            // The last word would end the level (and bring the level end): the level starts again before.
            if (board.State() == WSPuzzleBoardState::SWAPPABLE && board.QueuedActionCount() == 0 &&
                view->GameManager()->GetRemainWords().size() <= 1) {
                view->StartLevel(*WSChapterManager::Get().GetLevel(BENCH_LEVEL), nullptr,
                                 DictionaryManager::Instance);
            } else if (board.State() == WSPuzzleBoardState::SWAPPABLE && board.QueuedActionCount() == 0) {
                if (auto word = view->GameManager()->LetterBoardManager().CheatSolveOneWord())
                    view->GameManager()->ValidateWord(word->Word, word->Positions);
            }
            app->Frame(Engine::FRAME_STEP);
        }
        return false;
    }
    std::unique_ptr<App> app;
};

void PeakMemory(benchmark::State& state) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

template <bool DRAW>
void FallFrames(benchmark::State& state) {
    World world;
    if (!world.View()) {
        state.SkipWithError("the word-stack game screen did not come up");
        return;
    }
    Scene& scene = world.app->GetScene();
    double tweens = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!world.UntilFalling()) {
            state.SkipWithError("no fall could be started");
            return;
        }
        tweens += static_cast<double>(scene.GetScheduler().TweenCount());
        state.ResumeTiming();
        if constexpr (DRAW)
            world.app->Frame(Engine::FRAME_STEP);
        else
            scene.Update(Engine::FRAME_STEP);
    }
    state.counters["tweens_per_frame"] = tweens / static_cast<double>(state.iterations());
    PeakMemory(state);
}

void BM_WordStackFallUpdateOnly(benchmark::State& state) {
    FallFrames<false>(state);
}
BENCHMARK(BM_WordStackFallUpdateOnly)->Iterations(400)->Unit(benchmark::kMicrosecond);

void BM_WordStackFallUpdateAndDraw(benchmark::State& state) {
    FallFrames<true>(state);
}
BENCHMARK(BM_WordStackFallUpdateAndDraw)->Iterations(200)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
