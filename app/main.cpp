// The game binary: a portrait window, or headless with a script and screenshots (see the README).
#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/App.h"
#include "app/AppPlatform.h"
#include "app/LayoutCheckRunner.h"
#include "devtools/WordStackDownloadCommand.h"
#include "engine/Engine.h"
#include "headless/HeadlessDriver.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "profile/AccountManager.h"
#ifdef __EMSCRIPTEN__
#include "app/BrowserRun.h"
#endif

namespace fs = std::filesystem;

namespace {
// "WxH" as two positive sizes.
bool ParseSize(const std::string& text, int& w, int& h) {
    // Splits at the first 'x', so "540x960x2" leaves "960x2" as the height, which the length check
    // below turns down.
    const auto x = text.find('x');
    if (x == std::string::npos)
        return false;
    try {
        // stoi stops quietly at the first character that is not a digit; comparing the count it
        // used with the length is what rejects "540px960".
        std::size_t used = 0;
        w = std::stoi(text.substr(0, x), &used);
        if (used != x)
            return false;
        const std::string rest = text.substr(x + 1);
        h = std::stoi(rest, &used);
        if (used != rest.size())
            return false;
    } catch (const std::exception&) {
        // An empty part or a number too large for an int makes stoi throw. w may already be
        // written by then, so callers must not use the sizes after a false.
        return false;
    }
    return w > 0 && h > 0 && w <= 8192 && h <= 8192;
}

// "left,top,right,bottom": four sizes in pixels, none negative.
std::optional<Insets> ParseInsets(const std::string& text) {
    float v[4];
    std::size_t at = 0;
    for (int i = 0; i < 4; ++i) {
        const auto end = text.find(',', at);
        // A comma has to follow each of the first three parts and none may follow the fourth:
        // "1,2,3" fails at the third part and "1,2,3,4,5" at the fourth.
        if ((end == std::string::npos) != (i == 3))
            return std::nullopt;
        const std::string part = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        try {
            std::size_t used = 0;
            v[i] = std::stof(part, &used);
            if (used != part.size() || v[i] < 0)
                return std::nullopt;
        } catch (const std::exception&) {
            return std::nullopt;
        }
        // After the last part end is npos and this wraps round to 0, which does no harm because
        // the loop is over.
        at = end + 1;
    }
    return Insets{v[0], v[1], v[2], v[3]};
}
}  // namespace

// Works in a fixed order: options, the commands that need no game, the App, the script driver, the
// frame loop, then the report. Exit codes: 1 when the content bundle did not load, 2 for a bad
// size, inset or script file, 3 when the script failed, 4 when the data folder is in use; the
// argument parser returns its own.
int main(int argc, char** argv) {
    CLI::App cli{"Word Puzzle"};
    AppOptions options;
    options.bundlePath = GAME_BUNDLE_PATH;
    options.contentDir = GAME_CONTENT_DIR;
    std::string script, screenshotDir, scene, size;
    // -1 stands for no limit given, so that --frames 0 can mean no frames at all.
    int frames = -1;
    int level = 0;
    cli.add_flag("--headless", options.headless,
                 "no window: dummy video, software drawing, fixed frame step");
    cli.add_option("--data-dir", options.dataDir, "folder of the saved game (default: the XDG data folder)");
    cli.add_option("--frames", frames, "stop after this many frames");
    cli.add_option("--script", script, "input script to play (steps in the README)");
    cli.add_option("--screenshot-dir", screenshotDir, "folder for screenshots");
    cli.add_option("--size", size,
                   "window or headless surface in pixels, WxH (default 540x960, headless 1080x1920)");
    cli.add_option("--scene", scene, "development scene instead of the game: gallery")
        ->check(CLI::IsMember({"gallery"}));
    cli.add_option("--level", level, "move the player to this word-search level before playing");
    cli.add_option("--bundle", options.bundlePath, "content bundle mainab.hirez");
    cli.add_flag("--debug-menu", options.debugMenu,
                 "development: the debug menu, opened by its button or F1");
    // ---- development: the authoring tools
    int toolFrom = 0, toolTo = 0, toolSite = 1;
    cli.add_option("--tool", options.tool, "development: an authoring tool's screen instead of the game")
        ->check(CLI::IsMember({"downloader", "layout-editor"}));
    cli.add_option("--from", toolFrom, "with --tool downloader: fetch from this level, without a screen");
    cli.add_option("--to", toolTo, "with --tool downloader: fetch up to this level");
    cli.add_option("--site", toolSite, "with --tool downloader: the answers site, 1 or 2")
        ->check(CLI::IsMember({1, 2}));
    cli.add_option("--seed", options.seed, "seed of the random sources (0: from the clock)");
    cli.add_flag("--layout-check", options.layoutCheck,
                 "development: check every screen and popup shown for text outside its box, nodes outside "
                 "the safe area and overlapping tappable nodes; prints the count at the end");
    std::vector<float> insets;
    cli.add_option(
           "--safe-area", insets,
           "insets of the screen in pixels, a notch and a gesture bar: left top right bottom (default: "
           "WORDGAME_SAFE_AREA, \"left,top,right,bottom\")")
        ->expected(4);
    CLI11_PARSE(cli, argc, argv);
    if (!size.empty() && !ParseSize(size, options.width, options.height)) {
        std::fprintf(stderr, "--size wants WxH, for example 540x960, not \"%s\"\n", size.c_str());
        return 2;
    }
    // 0 is also the default, so a headless run given --seed 0 outright gets the fixed seed too,
    // not the clock.
    if (options.headless && options.seed == 0)
        options.seed = 20260101;  // headless runs repeat
    options.devScene = scene;
    // Runs before the App is built, so it needs neither a window nor the content bundle. With both
    // levels left at 0 the tool opens as a screen instead.
    if (options.tool == "downloader" && (toolFrom != 0 || toolTo != 0))
        return WordStackDownloadCommand::Run(FileSystem::UserDataFolder(App::GAME_NAME, options.dataDir),
                                             toolSite == 2 ? LevelSite::SECOND_SITE : LevelSite::WORD_STACK,
                                             toolFrom, toolTo, std::cout);

    // The option wins over the environment variable, which is then not even parsed. A variable
    // that is set but empty counts as unset.
    if (insets.size() == 4)
        options.safeInsets = Insets{insets[0], insets[1], insets[2], insets[3]};
    else if (const char* env = std::getenv("WORDGAME_SAFE_AREA"); env && *env) {
        options.safeInsets = ParseInsets(env);
        if (!options.safeInsets) {
            std::fprintf(stderr, "WORDGAME_SAFE_AREA wants left,top,right,bottom in pixels, not \"%s\"\n",
                         env);
            return 2;
        }
    }

#ifdef __EMSCRIPTEN__
    // Comes after --size has been parsed, so the page's own sizing replaces whatever size was
    // given.
    BrowserRun::ApplyPageOptions(options);
#endif
    // On the heap: in a browser the game outlives this function, which returns to the page.
    std::unique_ptr<App> owner;
    try {
        owner = std::make_unique<App>(options);
    } catch (const DataFolderInUse&) {
        return 4;  // said on stderr and in the folder's log
    }
    App& app = *owner;
    // A bundle that failed to load does not stop the constructor, so it has to be tested before
    // anything below uses the scene.
    if (!app.GetEngine().GetBundle().IsLoaded())
        return 1;
    Scene& sceneRef = app.GetScene();
    if (level > 0)
        AccountManager::Get().MoveToLevel(level);

    // Declared after owner, so outside the browser it is destroyed before the App whose scene and
    // clock it refers to.
    HeadlessDriver driver(sceneRef);
    driver.UseLiveBoard();
    // Away from the game: the app goes to the background and its clock runs on without frames.
    driver.idle = [&app](double seconds) {
        app.GetEngine().SetPaused(true);
        // There may be no stepped clock; the app is then just paused and resumed, and no time is
        // added.
        if (FakeClock* clock = app.Platform().SteppedClock())
            clock->AdvanceSeconds(seconds);
        app.GetEngine().SetPaused(false);
    };
    driver.advanceClock = [&app](std::int64_t ms) {
        FakeClock* clock = app.Platform().SteppedClock();
        if (clock)
            clock->AdvanceMs(ms);
        // Tells the driver whether there was a clock to move, so a script step can see that the
        // time did not change.
        return clock != nullptr;
    };
    driver.setPaused = [&app](bool paused) { app.GetEngine().SetPaused(paused); };
    driver.localNow = [&app] { return app.Platform().Clock().LocalNowMs(); };
    if (!script.empty() && !driver.LoadFile(script)) {
        std::fprintf(stderr, "%s\n", driver.Error().c_str());
        return 2;
    }
    const bool scripted = !script.empty();
    // Without a script the hook stays unset and the driver takes no steps, which is why both loops
    // below test scripted before they ask driver.Done().
    if (scripted)
        app.beforeFrame = [&driver](float) { driver.Step(); };
    if (!screenshotDir.empty())
        FileSystem::CreateDirectories(screenshotDir);
    auto shotPath = [&](const std::string& name) {
        // Joining paths this way lets an absolute name replace the folder, so a script that asks
        // for such a name writes outside --screenshot-dir.
        return (fs::path(screenshotDir.empty() ? "." : screenshotDir) / name).string();
    };

    // Raised only in the headless branch, so the closing message about screenshots does not appear
    // after a windowed run.
    int written = 0;
    Engine& engine = app.GetEngine();
    if (options.headless) {
        // An explicit --frames wins, even 0. Otherwise a script gets a million frames, a ceiling
        // for one that never finishes, and a run without a script stops after 120.
        const int limit = frames >= 0 ? frames : scripted ? 1'000'000 : 120;
        for (int f = 0; f < limit && !(scripted && driver.Done()) && !driver.Failed() && !app.QuitRequested();
             ++f) {
            // The step is constant rather than measured, so the game's time in a headless run does
            // not depend on the speed of the machine.
            app.Frame(Engine::FRAME_STEP);
            // Asked after the frame, so the picture shows the result of the script step that
            // wanted it.
            if (auto shot = driver.TakeScreenshotRequest()) {
                engine.Screenshot(shotPath(*shot));
                ++written;
            }
        }
        // A run without a script leaves a single picture of its last frame, home.png or
        // gallery.png, and only when a folder was given.
        if (!scripted && !screenshotDir.empty()) {
            engine.Screenshot(shotPath((scene.empty() ? "home" : scene) + ".png"));
            ++written;
        }
    } else {
#ifdef __EMSCRIPTEN__
        // owner is empty after this. Run ends in an endless main loop that does not come back
        // here, so nothing after the call, the report at the end included, runs in the browser.
        BrowserRun::Run(std::move(owner));  // the browser's animation frames run the game from here on
        return 0;
#endif
        int f = 0;
        app.Run([&] {
            if (auto shot = driver.TakeScreenshotRequest())
                engine.Screenshot(shotPath(*shot));
            // True means go on. With --frames 3 the first three calls answer true and the fourth
            // false; a negative value skips the count altogether.
            return !driver.Failed() && (frames < 0 || f++ < frames) && !(scripted && driver.Done());
        });
    }
    // Printed before the script's failure is handled, so a failed run still gives its count. The
    // problems found do not change the exit code.
    if (const LayoutCheckRunner* check = app.LayoutChecks())
        std::printf("layout check: %zu problems\n", check->Problems().size());
    if (driver.Failed()) {
        // What the screen showed when the script could go no further.
        if (!screenshotDir.empty())
            engine.Screenshot(shotPath("failed.png"));
        std::fprintf(stderr, "%s\n", driver.Error().c_str());
        return 3;
    }
    if (written > 0)
        std::printf("Wrote %d screenshot(s) to %s\n", written,
                    fs::absolute(screenshotDir.empty() ? "." : screenshotDir).string().c_str());
    return 0;
}
