// Frame time of each scene a phone must draw within its budget, at 1080 x 1920 in the software renderer: the
// home and game screens still, a finger dragging on a 15 x 15 board, the settings popup opening, the
// daily-gift wheel spinning and its confetti, the chapter cross-fade (its first frame apart), the level end
// and the word-stack falls of level 90. Each reports p50, p99, the share of frames over budget and the draw
// calls (FrameTimes.h); each checks the scene on screen is the one it names and fails when it is not.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "app/App.h"
#include "app/AppPlatform.h"
#include "bench/engine/FrameTimes.h"
#include "bench/engine/FullSizeLevel.h"
#include "engine/Animator.h"
#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "foundation/GameConstants.h"
#include "foundation/KeyConstants.h"
#include "headless/HeadlessDriver.h"
#include "profile/AccountManager.h"
#include "profile/InventoryManager.h"
#include "screens/GameScreenViewModel.h"
#include "shell/PopupManager.h"
#include "shell/ScreenManager.h"
#include "tests/support/FakeAppOptions.h"
#include "wordsearch/BaseGamePlayModel.h"
#include "wordsearch/DictionaryManager.h"
#include "wordsearch/PuzzleGeneratorManager.h"
#include "wordsearch/views/BoardViewModel.h"
#include "wordstack/WSChapterManager.h"
#include "wordstack/views/WSLetterBoardViewModel.h"
#include "wordstack/views/WordStackGameViewModel.h"

namespace {
constexpr int WIDTH = 1080, HEIGHT = 1920;

// The whole game on the fake services, tutorials off, started and settled on the home screen.
struct Game {
    Game() {
        AppOptions o = FakeAppOptions(WIDTH, HEIGHT);
        o.sandboxAds = true;     // the sandbox network draws its banner
        o.sandboxReview = true;  // the economy script taps its dialog, as on the binary
        // BENCH_WINDOW=1 draws into a window instead of the memory surface (under Xvfb, with SDL's
        // SDL_RENDER_DRIVER choosing opengl or software): the accelerated path, whose output keeps nothing.
        if (const char* window = std::getenv("BENCH_WINDOW"); window && std::string(window) == "1") {
            o.headless = false;
            setenv("SDL_VIDEODRIVER", "x11", 1);
            setenv("SDL_RENDER_VSYNC", "0", 0);
        }
        app = std::make_unique<App>(o);
        // BENCH_BATCHING=0 plays a window's draws one by one, as before batching, for comparison.
        if (const char* batching = std::getenv("BENCH_BATCHING"); batching && std::string(batching) == "0")
            app->GetEngine().GetRenderer().SetBatching(false);
        driver = std::make_unique<HeadlessDriver>(app->GetScene());
        driver->UseLiveBoard();
        // The demo scripts' trips away from the game, as the binary's headless run makes them.
        driver->idle = [this](double seconds) {
            app->GetEngine().SetPaused(true);
            if (FakeClock* clock = app->Platform().SteppedClock())
                clock->AdvanceSeconds(seconds);
            app->GetEngine().SetPaused(false);
        };
        driver->advanceClock = [this](std::int64_t ms) {
            FakeClock* clock = app->Platform().SteppedClock();
            if (clock)
                clock->AdvanceMs(ms);
            return clock != nullptr;
        };
        driver->setPaused = [this](bool paused) { app->GetEngine().SetPaused(paused); };
        driver->localNow = [this] { return app->Platform().Clock().LocalNowMs(); };
        app->beforeFrame = [this](float) { driver->Step(); };
        for (int i = 0; i < 600 && !(ScreenManager::Get().IsStarted() && !Switching()); ++i)
            Frame();
        CloseEveryPopup();
        Frames(60);
    }

    Scene& GetScene() { return app->GetScene(); }
    const Renderer& GetRenderer() { return app->GetEngine().GetRenderer(); }
    void Frame() { app->Frame(Engine::FRAME_STEP); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    bool Switching() const { return ScreenManager::Get().IsSwitching(); }
    bool PopupOpen() const { return PopupManager::Get().HasOpeningPopup(); }

    // Plays a script of the headless driver to its end; false when it failed or did not end.
    bool Play(const std::string& script, int limit = 6000) {
        if (!driver->Load(script))
            return false;
        for (int i = 0; i < limit && !driver->Done(); ++i)
            Frame();
        return driver->Done() && !driver->Failed();
    }

    // Closes what opened by itself (the daily gift on coming home, the daily quest as a level comes in), as
    // a player would, until nothing is open for a second.
    void CloseEveryPopup() {
        for (int quiet = 0, i = 0; quiet < 60 && i < 3000; ++i) {
            if (PopupOpen() && !PopupManager::Get().OpeningPopups().empty()) {
                PopupManager::Get().CloseTopPopup();
                quiet = 0;
            } else {
                ++quiet;
            }
            Frame();
        }
    }

    // The node of that name, shown: active, not faded out, not on its way out.
    Node* Shown(const std::string& name) {
        Node* found = nullptr;
        GetScene().Root().Walk([&](Node& n) {
            if (found || n.Name() != name || n.IsDestroyed() || !n.ActiveInHierarchy())
                return;
            float alpha = 1;
            for (const Node* p = &n; p; p = p->Parent())
                if (const auto* group = p->GetComponent<CanvasGroup>())
                    alpha *= group->alpha;
            if (alpha > 0.01f)
                found = &n;
        });
        return found;
    }

    // A 15 x 15 level of the normal mode on the game screen, under the banner, nothing open over it.
    bool ToFullSizeLevel() {
        AccountManager::Get().MoveToLevel(FirstFullSizeLevel());
        ScreenManager::Get().MoveToScreen(ScreenType::SCREEN_GAME, {GameType::WORD_SEARCH});
        if (!Play("wait-level 900\n"))
            return false;
        CloseEveryPopup();
        return LevelInPlay();
    }
    bool LevelInPlay() {
        const BoardViewModel* board = BoardViewModel::Instance;
        return board && board->Model() &&
               board->Model()->boardSize().width == GameConstants::MAX_BOARD_SIZE &&
               board->Model()->Status() == GameStatus::PLAYING && Shown("SandboxBannerPrefab") &&
               !PopupOpen();
    }

    void TimeFrame(FrameTimes& times) {
        times.Time([this] { Frame(); }, GetRenderer());
    }

    std::unique_ptr<App> app;
    std::unique_ptr<HeadlessDriver> driver;
};

// Fails the case (the smoke run counts it as a failure) when the scene is not the one it measures.
bool Check(benchmark::State& state, bool holds, const char* scene) {
    if (!holds)
        state.SkipWithError((std::string("the scene is not ") + scene).c_str());
    return holds;
}

// Times every iteration's frame as it comes: the scene stands still or repeats itself.
template <class Still>
void TimeStill(benchmark::State& state, Game& game, Still stillHolds, const char* scene) {
    if (!Check(state, stillHolds(), scene))
        return;
    FrameTimes times;
    for (auto _ : state)
        game.TimeFrame(times);
    Check(state, stillHolds(), scene);
    times.Report(state);
}

void BM_HomeStill(benchmark::State& state) {
    Game game;
    TimeStill(
        state, game,
        [&] {
            return game.Shown("HomeScreenPrefab") && game.Shown("PlayButton") && !game.PopupOpen() &&
                   !game.Switching();
        },
        "the home screen with nothing over it");
}
BENCHMARK(BM_HomeStill)->Unit(benchmark::kMillisecond);

// Half the words of a 15 x 15 level found by drags: their lines on the board, their words crossed out.
bool ToHalfFoundLevel(Game& game) {
    return game.ToFullSizeLevel() && game.Play("solve 6\nwait 90\n") && game.LevelInPlay() &&
           BoardViewModel::Get().FoundLines().size() == 6;
}

void BM_GameStill(benchmark::State& state) {
    Game game;
    if (!Check(state, ToHalfFoundLevel(game), "a 15 x 15 level half found under the banner"))
        return;
    TimeStill(
        state, game, [&] { return game.LevelInPlay() && BoardViewModel::Get().FoundLines().size() == 6; },
        "a 15 x 15 level half found under the banner");
}
BENCHMARK(BM_GameStill)->Unit(benchmark::kMillisecond);

// A finger held on the board and moved to another tile every frame, round the board's corners and back.
void BM_DragOnFullBoard(benchmark::State& state) {
    Game game;
    if (!Check(state, ToHalfFoundLevel(game), "a 15 x 15 level half found under the banner"))
        return;
    std::string script = "press 0 0\n";
    for (int i = 0; i < 20; ++i)
        for (const char* to : {"move 7 0", "move 14 0", "move 14 7", "move 14 14", "move 7 7"})
            script += std::string(to) + "\n";
    script += "release\n";
    FrameTimes times;
    game.driver->Load(script);
    for (auto _ : state) {
        if (game.driver->Done()) {
            state.PauseTiming();
            game.Frames(10);
            game.driver->Load(script);
            state.ResumeTiming();
        }
        game.TimeFrame(times);
    }
    Check(state, game.LevelInPlay() && !game.driver->Failed(), "a drag on a 15 x 15 level in play");
    times.Report(state);
}
BENCHMARK(BM_DragOnFullBoard)->Unit(benchmark::kMillisecond);

// The first 20 frames of the settings popup, opened from the home screen's top bar; closed between.
void BM_SettingsPopupOpening(benchmark::State& state) {
    constexpr int FRAMES = 20;
    Game game;
    if (!Check(state, game.Shown("HomeScreenPrefab") && !game.PopupOpen(), "the home screen"))
        return;
    FrameTimes times;
    int frame = FRAMES;
    for (auto _ : state) {
        if (frame == FRAMES) {
            state.PauseTiming();
            game.CloseEveryPopup();
            const bool tapped = game.Play("tap SettingsButton\n");
            if (!Check(state, tapped, "the home screen with its settings button"))
                return;
            frame = 0;
            state.ResumeTiming();
        }
        game.TimeFrame(times);
        if (++frame == 1) {
            const Animator* animator = nullptr;
            if (Node* popup = game.Shown("PopupSettingPrefab"))
                animator = popup->GetComponent<Animator>();
            if (!Check(state, animator && animator->IsPlaying() && animator->CurrentState() == "Open",
                       "the settings popup opening"))
                return;
        }
    }
    times.Report(state);
}
BENCHMARK(BM_SettingsPopupOpening)->Unit(benchmark::kMillisecond);

// The daily-gift popup opened on the home screen, stepped (untimed) until `ready`, then FRAMES frames timed
// while `during` holds; closed and opened again for the next round.
template <class Ready, class During>
void GiftFrames(benchmark::State& state, Ready ready, During during, const char* scene) {
    constexpr int FRAMES = 60;
    Game game;
    FrameTimes times;
    int frame = FRAMES;
    for (auto _ : state) {
        if (frame == FRAMES) {
            state.PauseTiming();
            game.CloseEveryPopup();
            PopupManager::Get().OpenPopup(PopupType::POPUP_DAILY_GIFT);
            bool reached = false;
            for (int i = 0; i < 1200 && !reached; ++i) {
                game.Frame();
                reached = game.Shown("PopupDailyGiftPrefab") && ready(game);
            }
            if (!Check(state, reached, scene))
                return;
            frame = 0;
            state.ResumeTiming();
        }
        game.TimeFrame(times);
        ++frame;
        if (!Check(state, during(game), scene))
            return;
    }
    times.Report(state);
}

float WheelAngle(Game& game) {
    Node* wheel = game.Shown("Wheel");
    return wheel ? wheel->rect.rotation : 0;
}

void BM_GiftWheelSpinning(benchmark::State& state) {
    float last = 0;
    GiftFrames(
        state,
        [&](Game& game) {
            last = WheelAngle(game);
            return last < -30.f;  // under way
        },
        [&](Game& game) {
            const float now = WheelAngle(game);
            const bool turned = now != last;
            last = now;
            return turned;
        },
        "the daily-gift wheel turning");
}
BENCHMARK(BM_GiftWheelSpinning)->Unit(benchmark::kMillisecond);

void BM_GiftConfetti(benchmark::State& state) {
    GiftFrames(
        state, [](Game& game) { return game.Shown("Confetti") != nullptr; },
        [](Game& game) { return game.app->GetScene().Root().Find("Confetti") != nullptr; },
        "the daily-gift confetti");
}
BENCHMARK(BM_GiftConfetti)->Unit(benchmark::kMillisecond);

// The last chapter's picture fading out over the next one's, a different picture.
bool CrossFading(Game& game, const std::string& from) {
    const Node* fade = game.Shown("FadeBackground");
    const Node* background = game.Shown("Background");
    const Image* out = fade ? fade->GetComponent<Image>() : nullptr;
    const Image* in = background ? background->GetComponent<Image>() : nullptr;
    return out && in && out->sprite == from && in->sprite != from && !in->sprite.empty();
}

// The chapter picture cross-fading to the next chapter's over the game screen, as after a chapter's last
// level: the fade's first frame (the next picture comes in) is reported apart, as first_frame_ms.
void BM_ChapterCrossFade(benchmark::State& state) {
    constexpr int FRAMES = 60;
    Game game;
    if (!Check(state, ToHalfFoundLevel(game), "a level in play"))
        return;
    AccountManager& account = *AccountManager::Instance;
    FrameTimes times, first;
    int frame = FRAMES;
    for (auto _ : state) {
        if (frame == FRAMES) {
            state.PauseTiming();
            game.Frames(200);  // the last fade is over and its pictures may leave the caches
            // Levels won until the chapter, and with it the picture, is the next one, as a player reaches
            // it (a time challenge moves the chapter on without moving the level on the board).
            const std::string shown = ScreenManager::GetChapterImage(account.GetCurrentChapter());
            for (int i = 0; i < 100 && ScreenManager::GetChapterImage(account.GetCurrentChapter()) == shown;
                 ++i)
                account.LevelUp(GameMode::TIME_CHALLENGE);
            ScreenManager::Get().PrepareChapterImage();
            // Half a second at a phone's pace, as the level end gives the next picture to be made ahead:
            // headless frames alone take a few milliseconds.
            for (int i = 0; i < 30; ++i) {
                game.Frame();
                std::this_thread::sleep_for(std::chrono::microseconds(16667));
            }
            ScreenManager::Get().ChangeChapterImage();
            state.ResumeTiming();
            game.TimeFrame(first);
            frame = 1;
            if (!Check(state, CrossFading(game, shown), "the chapter cross-fade to another picture"))
                return;
            continue;
        }
        game.TimeFrame(times);
        ++frame;
    }
    times.Report(state);
    state.counters["first_frame_ms"] = first.MedianMs();
}
BENCHMARK(BM_ChapterCrossFade)->Unit(benchmark::kMillisecond);

// The first three seconds of a won level's end (banner, chapter progress, rewards); a new level between.
void BM_LevelEnd(benchmark::State& state) {
    constexpr int FRAMES = 180;
    Game game;
    FrameTimes times;
    int frame = FRAMES;
    for (auto _ : state) {
        if (frame == FRAMES) {
            state.PauseTiming();
            InventoryManager::Get().AdjustCommodity(CommodityType::ENERGY, 5, KeyConstants::CONTEXT_CHEAT);
            // The last round's level end is left for home first: a move to the game screen it is on would
            // keep it.
            if (game.Shown("LevelEndScreenPrefab")) {
                ScreenManager::Get().MoveToScreen(ScreenType::SCREEN_HOME);
                if (!Check(state, game.Play("wait-for PlayButton 900\n"),
                           "the home screen after a level end"))
                    return;
                game.CloseEveryPopup();
            }
            const bool won =
                game.ToFullSizeLevel() && game.Play("solve\nwait-for LevelEndScreenPrefab 900\n");
            if (!Check(state, won, "a won level's end"))
                return;
            frame = 0;
            state.ResumeTiming();
        }
        game.TimeFrame(times);
        ++frame;
        if (!Check(state, game.Shown("LevelEndScreenPrefab") != nullptr, "a won level's end"))
            return;
    }
    times.Report(state);
}
BENCHMARK(BM_LevelEnd)->Unit(benchmark::kMillisecond);

// Word-stack level 90: a word found and the tiles above it falling; only the frames of the falls are timed.
void BM_WordStackFalls(benchmark::State& state) {
    constexpr int LEVEL = 90;
    Game game;
    AccountManager::Get().MoveToWordStackLevel(LEVEL);
    ScreenManager::Get().MoveToScreen(ScreenType::SCREEN_GAME, {GameType::WORD_STACK});
    game.Frames(240);
    auto view = [] {
        return GameScreenViewModel::Instance
                   ? dynamic_cast<WordStackGameViewModel*>(GameScreenViewModel::Get().GameView())
                   : nullptr;
    };
    if (!Check(state, view() && view()->GameManager() && !game.PopupOpen(), "the word-stack game screen"))
        return;
    // Steps (untimed) until a fall plays: finds the next word when the board is idle, and plays the level
    // again from its start before its last word.
    auto untilFalling = [&] {
        for (int i = 0; i < 2000; ++i) {
            WordStackGameViewModel* v = view();
            if (!v || !v->GameManager())
                return false;
            WSLetterBoardViewModel& board = *v->LetterBoard();
            if (board.State() == WSPuzzleBoardState::GEM_DROP_DOWN)
                return true;
            const bool idle =
                board.State() == WSPuzzleBoardState::SWAPPABLE && board.QueuedActionCount() == 0;
            if (idle && v->GameManager()->GetRemainWords().size() <= 1)
                v->StartLevel(*WSChapterManager::Get().GetLevel(LEVEL), nullptr, DictionaryManager::Instance);
            else if (idle)
                if (auto word = v->GameManager()->LetterBoardManager().CheatSolveOneWord())
                    v->GameManager()->ValidateWord(word->Word, word->Positions);
            game.Frame();
        }
        return false;
    };
    FrameTimes times;
    for (auto _ : state) {
        state.PauseTiming();
        const bool falling = untilFalling();
        state.ResumeTiming();
        if (!Check(state, falling, "word-stack tiles falling"))
            return;
        game.TimeFrame(times);
    }
    times.Report(state);
}
BENCHMARK(BM_WordStackFalls)->Unit(benchmark::kMillisecond);
// A long play of the real game through the demo scripts, one after another and round again (levels of every
// mode with their ends and chests, the economy's popups and wheel, word-stack levels), every frame timed:
// the share of frames over budget, which a phone's long play should keep within 1 %, and the 1 % low (p99).
// Run it long: --benchmark_filter=LongPlay --benchmark_min_time=600.
void BM_LongPlay(benchmark::State& state) {
    static constexpr const char* SCRIPTS[] = {"play.txt", "economy.txt", "wordstack_part1.txt"};
    std::unique_ptr<Game> game;
    FrameTimes times;
    std::size_t next = 0, played = 0;
    for (auto _ : state) {
        if (!game || game->driver->Done()) {
            state.PauseTiming();
            // Each script plays from a fresh data folder, as its player starts.
            game.reset();
            game = std::make_unique<Game>();
            const std::string path = std::string(GAME_SOURCE_DIR) + "/scripts/demo/" + SCRIPTS[next];
            if (!Check(state, game->driver->LoadFile(path), path.c_str()))
                return;
            next = (next + 1) % std::size(SCRIPTS);
            ++played;
            state.ResumeTiming();
        }
        game->TimeFrame(times);
        if (game->driver->Failed()) {
            state.SkipWithError(("a demo script failed: " + game->driver->Error()).c_str());
            return;
        }
    }
    times.Report(state);
    state.counters["over_frame_pct"] = times.ShareOverMs(16.7);
    state.counters["frames"] = static_cast<double>(times.Count());
    state.counters["scripts"] = static_cast<double>(played);
}
BENCHMARK(BM_LongPlay)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
