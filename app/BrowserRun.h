// The game in a browser page (the Emscripten build only): the page's size, the main loop on the browser's
// animation frames, the page's lifecycle, and what the page's tests may ask about the screen.
#pragma once

#include <memory>

class App;
struct AppOptions;

namespace BrowserRun {
// The window follows the page: its size comes from the canvas's CSS size and device pixel ratio.
void ApplyPageOptions(AppOptions& options);
// Hands the game to the browser's animation-frame callback, which owns it from then on (until the player
// quits), and returns to the page.
void Run(std::unique_ptr<App> app);
}  // namespace BrowserRun
