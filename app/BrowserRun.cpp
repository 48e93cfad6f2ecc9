// The browser's main loop and the page's hooks into the running game (built for Emscripten only).
//
// The page calls, through the module's exports:
// - wordgame_set_background(1 or 0): the page was hidden or closed, or shown again (saves, as a phone's
//   pause does);
// - wordgame_query(text): answers in Module.wordgameAnswer as JSON, for the page's tests. "state": frames,
//   width, height, level, stackLevel, coins, energy, homeReady, playing, found, selecting (the letters of a
//   selection running), screen. "node NAME": shown, x, y, w, h of the first shown node of that name.
//   "tile X Y": x, y of a tile of the word-search board on screen. "words": [x1, y1, x2, y2] of the tiles
//   that start and end each unfound word.
// Positions are in pixels of the canvas's drawing buffer; the page turns them into CSS pixels.
#include "app/BrowserRun.h"

#include <SDL.h>
#include <emscripten.h>
#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "foundation/Json.h"
#include "profile/AccountManager.h"
#include "profile/InventoryManager.h"
#include "app/App.h"
#include "headless/HeadlessDriver.h"
#include "shell/ScreenManager.h"
#include "wordsearch/BoardSelectionController.h"
#include "wordsearch/views/BoardViewModel.h"

namespace {
struct Loop {
    std::unique_ptr<App> app;
    Uint64 last = 0;
};

void OneFrame(void* arg) {
    Loop& loop = *static_cast<Loop*>(arg);
    Engine& engine = loop.app->GetEngine();
    if (!engine.PumpEvents() || loop.app->QuitRequested()) {
        // A page cannot close itself: the game stops drawing once its saves are done.
        emscripten_cancel_main_loop();
        std::unique_ptr<Loop> ended(&loop);  // the loop's ownership comes back with its end
        return;
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const float dt = std::min(0.1f, static_cast<float>(static_cast<double>(now - loop.last) / frequency));
    loop.last = now;
    const double start = emscripten_get_now();
    loop.app->Frame(dt);
    EM_ASM(
        {
            if (Module.wordgameFrameDone)
                Module.wordgameFrameDone($0);
        },
        emscripten_get_now() - start);
}

void Answer(const Json& answer) {
    const std::string text = answer.dump();
    EM_ASM({ Module.wordgameAnswer = UTF8ToString($0); }, text.c_str());
}

Json Point(Vec2 units, float ppu) {
    return Json{{"x", units.x * ppu}, {"y", units.y * ppu}};
}
}  // namespace

namespace BrowserRun {

void ApplyPageOptions(AppOptions& options) {
    // Smaller than any page: SDL then sizes the canvas from the page's CSS (the whole viewport) times the
    // device pixel ratio, and keeps following it as the page resizes or turns.
    options.width = 16;
    options.height = 16;
}

void Run(std::unique_ptr<App> app) {
    auto loop = std::make_unique<Loop>(Loop{std::move(app), SDL_GetPerformanceCounter()});
    EM_ASM({
        if (Module.wordgameStarted)
            Module.wordgameStarted();
    });
    // 0 frames per second: the browser's animation frames pace the loop, which owns the game until it
    // ends. The page's script goes on instead of this function's caller.
    emscripten_set_main_loop_arg(OneFrame, loop.release(), 0, true);
}

}  // namespace BrowserRun

extern "C" {

EMSCRIPTEN_KEEPALIVE void wordgame_set_background(int background) {
    if (App::Instance)
        App::Instance->GetEngine().SetPaused(background != 0);
}

EMSCRIPTEN_KEEPALIVE void wordgame_query(const char* request) {
    App* app = App::Instance;
    if (!app || !request) {
        Answer(Json{{"error", "the game is not running"}});
        return;
    }
    Scene& scene = app->GetScene();
    const float ppu = scene.PixelsPerUnit();
    HeadlessDriver driver(scene);
    driver.UseLiveBoard();
    const std::string text(request);
    const auto space = text.find(' ');
    const std::string verb = text.substr(0, space);
    const std::string rest = space == std::string::npos ? std::string() : text.substr(space + 1);

    if (verb == "state") {
        const ScreenManager* screens = ScreenManager::Instance;
        const bool home = screens && screens->IsStarted() && !screens->IsSwitching() &&
                          screens->CurrentScreenType() == ScreenType::SCREEN_HOME;
        Json state{
            {"frames", app->GetEngine().FramesRun()},
            {"width", scene.ScreenWidth()},
            {"height", scene.ScreenHeight()},
            {"level", AccountManager::Instance ? AccountManager::Instance->Level() : 0},
            {"stackLevel", AccountManager::Instance ? AccountManager::Instance->WordStackLevel() : 0},
            {"coins",
             InventoryManager::Instance ? InventoryManager::Instance->GetQuantity(CommodityType::COIN) : 0},
            {"energy",
             InventoryManager::Instance ? InventoryManager::Instance->GetQuantity(CommodityType::ENERGY) : 0},
            {"homeReady", home && driver.FindShown("PlayButton") != nullptr},
            {"playing", driver.levelPlaying()},
            {"found", driver.foundWords()},
            {"screen", screens ? std::string(EnumName(screens->CurrentScreenType())) : ""}};
        BoardSelectionController* controller =
            BoardViewModel::Instance ? BoardViewModel::Instance->Controller() : nullptr;
        state["selecting"] =
            controller && controller->IsSelecting() ? controller->Selection().CurrentWord() : "";
        Answer(state);
    } else if (verb == "node") {
        const Node* node = driver.FindShown(rest);
        if (!node) {
            Answer(Json{{"shown", false}});
            return;
        }
        Json answer = Point(node->WorldCenter(), ppu);
        const Vec2 size = node->RectSize() * node->LossyScale();
        answer["shown"] = true;
        answer["w"] = size.x * ppu;
        answer["h"] = size.y * ppu;
        Answer(answer);
    } else if (verb == "tile") {
        int x = -1, y = -1;
        const auto p =
            std::sscanf(rest.c_str(), "%d %d", &x, &y) == 2 ? driver.tilePosition(x, y) : std::nullopt;
        Answer(p ? Point(*p, ppu) : Json{{"error", "no such tile on screen"}});
    } else if (verb == "words") {
        Json words = Json::array();
        for (const auto& w : driver.unsolvedWords())
            words.push_back(Json::array({w.x1, w.y1, w.x2, w.y2}));
        Answer(words);
    } else {
        Answer(Json{{"error", fmt::format("unknown question \"{}\"", verb)}});
    }
}

}  // extern "C"
