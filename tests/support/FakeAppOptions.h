// The application's options on the fake services, headless, silent and seeded: the tests' and the benchmarks'
// one way to build a whole game (they define GAME_BUNDLE_PATH and GAME_SOURCE_DIR).
#pragma once

#include <cstdlib>

#include "app/App.h"

// A surface of width x height pixels (0: the headless default), tutorials off unless the environment says
// otherwise (a tutorial's arrows and dim layer would cover the screens a test or a benchmark drives).
inline AppOptions FakeAppOptions(int width = 0, int height = 0) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("WORDGAME_TUTORIALS", "off", 0);
    AppOptions o;
    o.headless = true;
    o.fakeServices = true;
    o.bundlePath = GAME_BUNDLE_PATH;
    o.contentDir = GAME_SOURCE_DIR "/content";
    o.sound = false;
    o.seed = 4242;
    o.width = width;
    o.height = height;
    return o;
}
