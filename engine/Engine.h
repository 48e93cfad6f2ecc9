// The running engine: SDL start-up, a portrait window (or a headless memory surface), the bundle, assets,
// audio, the scene, and the frame loop at 60 frames per second.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/Assets.h"
#include "engine/Audio.h"
#include "engine/Bundle.h"
#include "engine/Prefab.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "foundation/Event.h"
#include "platform/Required.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

struct EngineOptions {
    bool headless = false;
    // Window size in pixels, or the headless memory surface; 0 for the defaults (a 540 x 960 window, a
    // 1080 x 1920 surface).
    int width = 0;
    int height = 0;
    std::string title = "Word Puzzle";
    std::string bundlePath;  // the "mainab.hirez" archive
    bool sound = true;
    // Headless frames may skip drawing: tests that read only the layout, hit tests and texts run faster.
    bool draw = true;
    std::string rasterCacheDir;     // rasterised pictures kept across runs (the data folder's); empty: none
    std::string shippedRastersDir;  // rasterised pictures made when the game was built; empty: none
};

class Engine final {
public:
    static constexpr float FRAME_STEP = 1.0f / 60.0f;

    explicit Engine(EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Instance;

    static Engine& Get() { return RequireInstance(Instance, "Engine"); }

    Scene& GetScene() { return *_scene; }
    Renderer& GetRenderer() { return *_renderer; }
    Bundle& GetBundle() { return _bundle; }
    bool IsHeadless() const { return _options.headless; }

    // Reads window events into the scene's input; false once the window asks to close.
    bool PumpEvents();
    // One frame: update with dt, then draw (and present in a window).
    void Frame(float dt);
    // The window loop at 60 frames per second until closed or `keepRunning` returns false.
    void Run(const std::function<bool()>& keepRunning = nullptr);
    void Quit() { _quit = true; }

    // Writes what was drawn last as a PNG.
    bool Screenshot(const std::string& path);

    std::uint64_t FramesRun() const { return _frames; }

    // The app went to the background (true: minimised, focus lost, or the phone's background event) or came
    // back (false); raised once per change.
    Event<bool> OnApplicationPause;
    // The window was closed or the system asked the app to quit; raised once.
    Event<> OnApplicationQuit;
    // Raises the quit event if it has not been raised (an app that ends by itself).
    void NotifyQuit();
    // The player asked to quit (the quit popup): the application root answers it; with nobody listening the
    // engine raises the quit event and stops itself.
    void RequestQuit();
    Event<> OnQuitRequested;

    // Raises OnApplicationPause when the state changes (window events, or a test).
    void SetPaused(bool paused);

private:
    EngineOptions _options;
    ComponentRegistry _components;
    SDL_Window* _window = nullptr;
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _sdlRenderer = nullptr;
    Bundle _bundle;
    std::unique_ptr<Assets> _assets;
    std::unique_ptr<Audio> _audio;
    std::unique_ptr<Renderer> _renderer;
    std::unique_ptr<Scene> _scene;
    std::map<std::int64_t, int> _fingerIds;  // SDL finger ids to our small pointer ids
    bool _quit = false;
    bool _paused = false;
    bool _quitRaised = false;
    std::uint64_t _frames = 0;
};
