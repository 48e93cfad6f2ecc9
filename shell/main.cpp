// The game binary: a portrait window, or headless with a script and screenshots (see the README).
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/Engine.h"
#include "platform/CrashBreadcrumbs.h"
#include "platform/CurlHttpClient.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "platform/SqliteKeyValueStore.h"
#include "profile/AccountManager.h"
#include "profile/GameConfigManager.h"
#include "profile/InventoryManager.h"
#include "profile/PrizeBoxManager.h"
#include "shell/BoardDevScene.h"
#include "shell/DevScene.h"
#include "shell/HeadlessDriver.h"
#include "shell/LayoutHelpers.h"
#include "shell/LocalizationManager.h"
#include "shell/MyStandaloneInputModule.h"
#include "wordsearch/DictionaryManager.h"
#include "wordsearch/PuzzleGeneratorManager.h"
#include "wordsearch/views/WordSearchViews.h"

namespace fs = std::filesystem;

// Builds the services, the engine and the managers as locals, sets up a development scene and runs
// it frame by frame. Locals are destroyed in reverse order, so what is made first outlives what is
// built on it. Both modes share one hook, run before each update, that sets the frame time, polls
// HTTP and plays the script. After argument parsing the exit code is 0 on success, 1 when the
// bundle or the level fails, 2 when the script does not load and 3 when the driver fails while
// running.
int main(int argc, char** argv) {
    CLI::App cli{"Word Puzzle"};
    bool headless = false;
    std::string dataDir, script, screenshotDir, scene = "board", bundle = GAME_BUNDLE_PATH;
    int frames = -1;
    int level = 0;
    std::uint64_t seed = 0;
    cli.add_flag("--headless", headless, "no window: dummy video, software drawing, fixed frame step");
    cli.add_option("--data-dir", dataDir, "folder of the saved game (default: the XDG data folder)");
    cli.add_option("--frames", frames, "stop after this many frames");
    cli.add_option("--script", script, "input script to play (steps in the README)");
    cli.add_option("--screenshot-dir", screenshotDir, "folder for screenshots");
    cli.add_option("--scene", scene, "development scene: board or gallery")
        ->check(CLI::IsMember({"board", "gallery"}));
    cli.add_option(
        "--level", level,
        "word-search level of the board scene (default: where the last run left, else the first 15 x 15 "
        "level)");
    cli.add_option("--bundle", bundle, "content bundle mainab.hirez");
    cli.add_option("--seed", seed, "seed of the random sources (0: from the clock)");
    std::vector<float> insets;
    cli.add_option("--safe-area", insets, "insets of the safe area in canvas units: left top right bottom")
        ->expected(4);
    // The macro returns from main by itself on a bad argument or on --help, before a folder or log
    // is made.
    CLI11_PARSE(cli, argc, argv);

    // Platform services.
    const fs::path data = FileSystem::UserDataFolder("wordgame", dataDir);
    // The log and the store are opened inside this folder, so it has to exist first.
    FileSystem::CreateDirectories(data);
    Log::SetFile((data / "game.log").string());
    FileSystem files(data, GAME_CONTENT_DIR);
    std::string error;
    std::unique_ptr<IKeyValueStore> store = SqliteKeyValueStore::Open(data / "store.db", error);
    if (!store) {
        Log::Errorf("Store unavailable ({}); this run is not saved", error);
        store = std::make_unique<MemoryKeyValueStore>();
    }
    SystemClock systemClock;
    // Starts at the real time, then moves only by the frame step that the hook below adds, so
    // headless time does not depend on how fast frames run.
    FakeClock stepClock(systemClock.UtcNowMs());
    IClock& clock = headless ? static_cast<IClock&>(stepClock) : systemClock;
    // Zero means no seed was chosen: a headless run then takes a fixed one, so its random sequence
    // repeats, while a windowed run takes one from the clock.
    if (seed == 0)
        seed = headless ? 20260101 : static_cast<std::uint64_t>(systemClock.UtcNowMs());
    UniformRandom random(seed);
    CurlHttpClient http;
    RingCrashBreadcrumbs breadcrumbs(data / "crash.txt");
    Services services({*store, clock, random, http, files, breadcrumbs}, seed);

    EngineOptions options;
    options.headless = headless;
    options.bundlePath = bundle;
    Engine engine(options);
    if (!engine.GetBundle().IsLoaded())
        return 1;
    RegisterShellComponents();
    RegisterWordSearchViews();
    // The managers a word-search level needs, in the order they depend on each other.
    GameConfigManager config;
    PrizeBoxManager prizeBoxes;
    InventoryManager inventory;
    AccountManager account;
    account.Start();
    DictionaryManager dictionary;
    PuzzleGeneratorManager generator;
    LocalizationManager localization;
    localization.LoadLocalizedText(LocalizationManager::DEFAULT_RESOURCE);
    MyStandaloneInputModule inputModule;
    Scene& sceneRef = engine.GetScene();
    if (insets.size() == 4) {
        const Vec2 canvas = sceneRef.CanvasSize();
        // Insets become a rectangle: on a canvas of 1080 by 1920, insets of 0 100 0 50 give x 0, y
        // 100, width 1080 and height 1770.
        sceneRef.GetInput().safeArea =
            Rect{insets[0], insets[1], canvas.x - insets[0] - insets[2], canvas.y - insets[1] - insets[3]};
    }

    HeadlessDriver driver(sceneRef);
    if (scene == "gallery") {
        DevScene::ShowGallery(sceneRef);
    } else {
        // The level is overwritten with the one actually chosen, so the failure message below
        // names that and not the option's 0.
        level = BoardDevScene::StartLevel(level);
        BoardDevScene* board = BoardDevScene::Show(sceneRef, level);
        if (!board) {
            std::fprintf(stderr, "level %d could not be built (see the log)\n", level);
            return 1;
        }
        // These callbacks hold a plain pointer to the board, so it must live as long as the driver
        // may call them. The gallery leaves them unset.
        driver.tilePosition = [board](int x, int y) { return board->TilePosition(x, y); };
        driver.unsolvedWords = [board] { return board->UnsolvedWordPaths(); };
        driver.currentLevel = [board] { return board->Level(); };
    }
    if (!script.empty() && !driver.LoadFile(script)) {
        std::fprintf(stderr, "%s\n", driver.Error().c_str());
        return 2;
    }
    const bool scripted = !script.empty();
    sceneRef.beforeUpdate = [&](float dt) {
        // The clock moves before the script step runs, so the step already sees this frame's time.
        if (headless)
            stepClock.AdvanceSeconds(dt);
        clock.SetDeltaTime(dt);
        http.Poll();
        if (scripted)
            driver.Step();
    };
    if (!screenshotDir.empty())
        FileSystem::CreateDirectories(screenshotDir);
    auto shotPath = [&](const std::string& name) {
        return (fs::path(screenshotDir.empty() ? "." : screenshotDir) / name).string();
    };

    int written = 0;
    if (headless) {
        // A given --frames wins, even 0. Otherwise a script gets at most 1,000,000 frames, which
        // ends one that never finishes, and a run without a script gets 120.
        const int limit = frames >= 0 ? frames : scripted ? 1'000'000 : 120;
        for (int f = 0; f < limit && !(scripted && driver.Done()) && !driver.Failed(); ++f) {
            engine.Frame(Engine::FRAME_STEP);
            // Taken after the frame is done, so a picture the script asks for in the hook shows
            // that same frame.
            if (auto shot = driver.TakeScreenshotRequest()) {
                engine.Screenshot(shotPath(*shot));
                ++written;
            }
        }
        // With no script to ask for pictures, the last frame is saved under the scene's name, such
        // as board.png.
        if (!scripted && !screenshotDir.empty()) {
            engine.Screenshot(shotPath(scene + ".png"));
            ++written;
        }
    } else {
        int f = 0;
        engine.Run([&] {
            if (auto shot = driver.TakeScreenshotRequest())
                engine.Screenshot(shotPath(*shot));
            // True keeps the loop going. The counter moves only when a limit was given: with
            // --frames 3 the answer is true three times and false on the fourth call, unless the
            // script ends the run earlier.
            return !driver.Failed() && (frames < 0 || f++ < frames) && !(scripted && driver.Done());
        });
    }
    if (driver.Failed()) {
        std::fprintf(stderr, "%s\n", driver.Error().c_str());
        return 3;
    }
    if (written > 0)
        std::printf("Wrote %d screenshot(s) to %s\n", written,
                    fs::absolute(screenshotDir.empty() ? "." : screenshotDir).string().c_str());
    store->Flush();
    return 0;
}
