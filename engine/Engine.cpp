// SDL start-up and shutdown, event translation and the frame loop.
#include "engine/Engine.h"

#include <SDL.h>
#include <SDL_image.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cassert>

#include "engine/Prefab.h"
#include "platform/Log.h"

// Starts SDL and the objects built on it, turns SDL's event queue into pointer, key, pause and
// quit calls, and drives frames until told to stop. Run alternates PumpEvents and Frame: the first
// fills the scene's Input, the second updates the scene and then draws it. Headless runs draw into
// a memory surface with a fixed time step, the others into a window, and Screenshot reads back
// whichever is in use. Stopping is a flag that PumpEvents reports, so the loop ends between
// frames, not inside one.
Engine* Engine::Instance = nullptr;

// Later objects take the earlier ones: the asset store gets the bundle, the renderer gets the SDL
// renderer and the assets, and the scene gets the measured output size. Failures of SDL are logged
// and construction goes on, so _sdlRenderer may be null afterwards.
Engine::Engine(EngineOptions options) : _options(std::move(options)) {
    assert(Instance == nullptr && "one engine at a time");
    Instance = this;
#if defined(__GLIBC__)
    // Pictures, text and surfaces are large blocks that come and go: kept out of the heap, each goes back to
    // the system when freed instead of leaving a hole that only smaller blocks can use.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    // One missing side replaces both: a width of 800 with height 0 gives the default 540 x 960
    // window, not 800 x 960.
    if (_options.width <= 0 || _options.height <= 0) {
        _options.width = _options.headless ? 1080 : 540;
        _options.height = _options.headless ? 1920 : 960;
    }
    // SDL picks its video driver during SDL_Init, so this has to be set before it.
    if (_options.headless)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    // Touches arrive as finger events; the mouse copies of them would count twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        Log::Errorf("Engine: SDL cannot start: {}", SDL_GetError());

    if (_options.headless) {
        _surface =
            SDL_CreateRGBSurfaceWithFormat(0, _options.width, _options.height, 32, SDL_PIXELFORMAT_ARGB8888);
        _sdlRenderer = _surface ? SDL_CreateSoftwareRenderer(_surface) : nullptr;
    } else {
        _window = SDL_CreateWindow(_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   _options.width, _options.height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (_window) {
            _sdlRenderer =
                SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
            if (!_sdlRenderer)
                _sdlRenderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    if (!_sdlRenderer)
        Log::Errorf("Engine: no renderer: {}", SDL_GetError());

    if (!_options.bundlePath.empty())
        _bundle.Mount(_options.bundlePath);
    _assets = std::make_unique<Assets>(_bundle, _options.rasterCacheDir, _options.shippedRastersDir);
    _audio = std::make_unique<Audio>(_options.sound && !_options.headless);
    _renderer = std::make_unique<Renderer>(_sdlRenderer, _assets.get());
    // The memory surface keeps the last frame; a window's buffers are swapped and must be drawn every frame.
    _renderer->SetOutputKeepsPixels(_surface != nullptr);
#ifdef __EMSCRIPTEN__
    // A page's canvas shows its last frame until it is drawn on: a still frame is not drawn again, which
    // spares the browser compositing it.
    _renderer->SetOutputShowsLastFrame(_window != nullptr);
#endif
    int w = _options.width, h = _options.height;
    // On a high-density display the output has more pixels than the window has points: a 540 x 960
    // window at double density gives a scene of 1080 x 1920. Without a renderer the asked size
    // stands.
    if (_sdlRenderer)
        SDL_GetRendererOutputSize(_sdlRenderer, &w, &h);
    _scene = std::make_unique<Scene>(w, h);
    ComponentRegistry::RegisterEngineTypes();
}

// Releases by hand in the reverse of construction, because the members would otherwise be
// destroyed after this body, when SDL has already been shut down. The SDL renderer goes before the
// surface or window it draws to.
Engine::~Engine() {
    _scene.reset();
    _renderer.reset();
    _audio.reset();
    _assets.reset();
    if (_sdlRenderer)
        SDL_DestroyRenderer(_sdlRenderer);
    if (_surface)
        SDL_FreeSurface(_surface);
    if (_window)
        SDL_DestroyWindow(_window);
    SDL_Quit();
    if (Instance == this)
        Instance = nullptr;
}

// Empties SDL's queue in one call, also after a quit event, and returns false once _quit is set,
// whether by an event here or by Quit during the last frame.
bool Engine::PumpEvents() {
    Input& input = _scene->GetInput();
    const float ppu = _scene->PixelsPerUnit();
    int outW = _scene->ScreenWidth(), outH = _scene->ScreenHeight();
    int winW = outW, winH = outH;
    if (_window)
        SDL_GetWindowSize(_window, &winW, &winH);
    // Mouse coordinates are in window points; the canvas is laid out on output pixels.
    const float kx = static_cast<float>(outW) / static_cast<float>(std::max(1, winW));
    const float ky = static_cast<float>(outH) / static_cast<float>(std::max(1, winH));
    // Window points to output pixels to canvas units: with a 540-point window, a 1080-pixel output
    // and 2 pixels per unit, x = 100 becomes 200 pixels and then 100 units.
    auto mouse = [&](int x, int y) {
        return Vec2{static_cast<float>(x) * kx / ppu, static_cast<float>(y) * ky / ppu};
    };
    auto finger = [&](float x, float y) {
        return Vec2{x * static_cast<float>(outW) / ppu, y * static_cast<float>(outH) / ppu};
    };
    // Gives each touching finger the smallest free number from 0 up: with 0 and 1 down, lifting 0
    // lets the next finger be 0 again. An unknown finger without `create` yields -2, which the
    // callers drop by testing for id >= 0.
    auto fingerId = [&](SDL_FingerID id, bool create) {
        auto it = _fingerIds.find(id);
        if (it != _fingerIds.end())
            return it->second;
        if (!create)
            return -2;
        int next = 0;
        while (std::any_of(_fingerIds.begin(), _fingerIds.end(), [&](auto& p) { return p.second == next; }))
            ++next;
        _fingerIds[id] = next;
        return next;
    };

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                _quit = true;
                NotifyQuit();
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                SetPaused(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                SetPaused(false);
                break;
            case SDL_WINDOWEVENT:
                // Minimising can report both a minimise and a lost focus; SetPaused ignores the
                // repeat, so listeners hear of it once.
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                    e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                    SetPaused(true);
                else if (e.window.event == SDL_WINDOWEVENT_RESTORED ||
                         e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                    SetPaused(false);
                // A resized or uncovered output lost what it showed.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_EXPOSED)
                    _renderer->InvalidateOutput();
                // The size is asked from the renderer because the event carries window points,
                // while the scene works in output pixels.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && _sdlRenderer) {
                    int w = 0, h = 0;
                    SDL_GetRendererOutputSize(_sdlRenderer, &w, &h);
                    _scene->SetScreenSize(w, h);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    input.PointerDown(Input::MOUSE_ID, mouse(e.button.x, e.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    input.PointerUp(Input::MOUSE_ID, mouse(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    input.PointerMove(Input::MOUSE_ID, mouse(e.motion.x, e.motion.y));
                break;
            case SDL_FINGERDOWN:
                input.PointerDown(fingerId(e.tfinger.fingerId, true), finger(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERMOTION:
                if (int id = fingerId(e.tfinger.fingerId, false); id >= 0)
                    input.PointerMove(id, finger(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERUP:
                if (int id = fingerId(e.tfinger.fingerId, false); id >= 0) {
                    input.PointerUp(id, finger(e.tfinger.x, e.tfinger.y));
                    _fingerIds.erase(e.tfinger.fingerId);
                }
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
                    input.PressBack();
                input.PressKey(SDL_GetKeyName(e.key.keysym.sym));
                break;
            case SDL_TEXTINPUT:
                input.TypeText(e.text.text);
                break;
            default:
                break;
        }
    }
    return !_quit;
}

void Engine::SetPaused(bool paused) {
    if (paused == _paused)
        return;
    _paused = paused;
    OnApplicationPause(paused);
}

// With a listener this only asks: the engine keeps running until something calls Quit. A quit
// event from the system does not come through here and cannot be declined.
void Engine::RequestQuit() {
    if (OnQuitRequested.SubscriberCount() > 0) {
        OnQuitRequested();
        return;
    }
    NotifyQuit();
    Quit();
}

// The flag is set first, so a listener that calls this again does not raise the event a second
// time.
void Engine::NotifyQuit() {
    if (_quitRaised)
        return;
    _quitRaised = true;
    OnApplicationQuit();
}

void Engine::Frame(float dt) {
    _scene->Update(dt);
    if (_sdlRenderer && (_options.draw || !_options.headless)) {
        _scene->Draw(*_renderer, Color::Rgb255(246, 247, 252));
        // A frame the renderer kept was not drawn again, so there is nothing new to present.
        if (_window && !_renderer->LastFrameKept())
            SDL_RenderPresent(_sdlRenderer);
    }
    ++_frames;
}

void Engine::Run(const std::function<bool()>& keepRunning) {
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    while (PumpEvents() && (!keepRunning || keepRunning())) {
        const Uint64 now = SDL_GetPerformanceCounter();
        // Time from the start of one frame to the start of the next, capped so that a stall of 2
        // seconds moves the scene by 0.1 and not in one great leap.
        const float dt = std::min(0.1f, static_cast<float>(static_cast<double>(now - last) / frequency));
        last = now;
        Frame(_options.headless ? FRAME_STEP : dt);
        // Keep to 60 frames per second when the display does not pace us.
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
        // After 10 ms of work about 6.67 ms remain, and the cast cuts that to a delay of 6.
        if (spent < FRAME_STEP)
            SDL_Delay(static_cast<Uint32>((FRAME_STEP - spent) * 1000.0));
    }
}

bool Engine::Screenshot(const std::string& path) {
    if (!_sdlRenderer)
        return false;
    if (_surface) {
        // Headless: the surface is the frame. The encoder wants RGBA bytes, so red and blue swap places in
        // the surface itself while it is written, instead of in a screen-sized copy.
        SDL_RenderFlush(_sdlRenderer);
        auto swapRedBlue = [this] {
            for (int y = 0; y < _surface->h; ++y) {
                auto* row =
                    reinterpret_cast<Uint32*>(static_cast<Uint8*>(_surface->pixels) + y * _surface->pitch);
                for (int x = 0; x < _surface->w; ++x) {
                    const Uint32 p = row[x];
                    // Alpha and green stay while the outer two trade places: 0xFF112233 becomes
                    // 0xFF332211. Doing it twice restores the pixel.
                    row[x] = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
                }
            }
        };
        swapRedBlue();
        SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(_surface->pixels, _surface->w, _surface->h, 32,
                                                               _surface->pitch, SDL_PIXELFORMAT_ABGR8888);
        const bool ok = view && IMG_SavePNG(view, path.c_str()) == 0;
        if (view)
            SDL_FreeSurface(view);
        // Runs after a failed save too, or the surface would be left with its colours swapped.
        swapRedBlue();
        if (!ok)
            Log::Errorf("Screenshot {} failed: {}", path, SDL_GetError());
        return ok;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_sdlRenderer, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot)
        return false;
    bool ok = SDL_RenderReadPixels(_sdlRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                   shot->pitch) == 0 &&
              IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok)
        Log::Errorf("Screenshot {} failed: {}", path, SDL_GetError());
    SDL_FreeSurface(shot);
    return ok;
}
