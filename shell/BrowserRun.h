// The game in a browser page (the Emscripten build only): the page's size, the main loop on the browser's
// animation frames, the page's lifecycle, and what the page's tests may ask about the screen.
#pragma once

class App;
struct AppOptions;

namespace BrowserRun {
// The window follows the page: its size comes from the canvas's CSS size and device pixel ratio.
void ApplyPageOptions(AppOptions& options);
// Hands the frames to the browser's animation-frame callback and returns to the page at once; `app` must
// stay alive (it does: the browser never returns into the caller's frame).
void Run(App& app);
}  // namespace BrowserRun
