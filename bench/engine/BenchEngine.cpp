// Frame time of the engine at 1080 x 1920: the 15 x 15 board with 10 found-word lines and 50 running tweens,
// update only and update plus software drawing; peak memory as a counter.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <memory>

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Prefab.h"
#include "engine/Tweens.h"
#include "platform/FakePlatform.h"
#include "profile/AccountManager.h"
#include "profile/GameConfigManager.h"
#include "profile/InventoryManager.h"
#include "profile/PrizeBoxManager.h"
#include "shell/BoardDevScene.h"
#include "shell/LayoutHelpers.h"
#include "wordsearch/DictionaryManager.h"
#include "wordsearch/PuzzleGeneratorManager.h"
#include "wordsearch/views/BoardViewModel.h"
#include "wordsearch/views/WordSearchViews.h"

namespace {
struct World {
    World() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        account.Start();
        EngineOptions o;
        o.headless = true;
        o.bundlePath = GAME_BUNDLE_PATH;
        o.sound = false;
        engine = std::make_unique<Engine>(o);
        RegisterShellComponents();
        RegisterWordSearchViews();
        const int level = BoardDevScene::FirstFullSizeLevel();
        auto model = generator.GenerateGamePlayBaseOnLevel(level);
        // Ten words found before the board is built: their lines appear on the first frame.
        int found = 0;
        for (const auto& w : model->puzzleWords())
            if (found < 10 &&
                model->CheckThisWord(w->word, w->direction, w->startPos) == ConnectActionStatus::CORRECT_WORD)
                ++found;
        board = BoardDevScene::Show(engine->GetScene(), std::move(model), level);
        Node& movers = engine->GetScene().Root().CreateChild("Movers");
        for (int i = 0; i < 50; ++i) {
            Node& n = movers.CreateChild("Mover");
            n.rect.anchorMin = n.rect.anchorMax = {0, 0};
            n.rect.anchoredPosition = {40.f + static_cast<float>(i % 10) * 100.f,
                                       1500.f + static_cast<float>(i / 10) * 80.f};
            n.rect.sizeDelta = {60, 60};
            auto& image = n.AddComponent<Image>();
            image.sprite = "circle";
            image.color = Color::Rgb255(252, 82, 146, 0.8f);
            Tweens::Move(n, n.rect.anchoredPosition + Vec2{60, -40}, 0.5f + 0.01f * static_cast<float>(i))
                .SetEase(Ease::IN_OUT_SINE)
                .SetLoops(-1, true);
        }
        for (int i = 0; i < 60; ++i)
            engine->Frame(Engine::FRAME_STEP);
    }
    FakePlatform platform{GAME_SOURCE_DIR "/content"};
    GameConfigManager config;
    PrizeBoxManager prizeBoxes;
    InventoryManager inventory;
    AccountManager account;
    DictionaryManager dictionary;
    PuzzleGeneratorManager generator;
    std::unique_ptr<Engine> engine;
    BoardDevScene* board = nullptr;
};

void PeakMemory(benchmark::State& state) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_FrameUpdateOnly(benchmark::State& state) {
    World world;
    if (!world.board || world.board->Board()->FoundLines().size() != 10) {
        state.SkipWithError("board not built with 10 lines");
        return;
    }
    for (auto _ : state)
        world.engine->GetScene().Update(Engine::FRAME_STEP);
    state.counters["tweens"] = static_cast<double>(world.engine->GetScene().GetScheduler().TweenCount());
    PeakMemory(state);
}
BENCHMARK(BM_FrameUpdateOnly)->Unit(benchmark::kMicrosecond);

void BM_FrameUpdateAndDraw(benchmark::State& state) {
    World world;
    if (!world.board) {
        state.SkipWithError("board not built");
        return;
    }
    for (auto _ : state)
        world.engine->Frame(Engine::FRAME_STEP);
    PeakMemory(state);
}
BENCHMARK(BM_FrameUpdateAndDraw)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
