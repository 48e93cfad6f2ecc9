// The composition root: the platform services, the engine and every manager of the game, constructed in
// the order they depend on each other, owned here and destroyed in reverse. `main`, the integration tests
// and the benchmarks each construct one App (tests with the fake services).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "foundation/Event.h"
#include "platform/Required.h"

class AccountManager;
class AnalyticManager;
class AppPlatform;
class AudioManager;
class ThemeManager;
class DailyQuestManager;
class DictionaryManager;
class Engine;
class GameConfigManager;
class GoogleAdsManager;
class IAdNetwork;
class IInAppReviewService;
class IPurchaseService;
class InAppPurchaseManager;
class InventoryManager;
class LayoutCheckRunner;
class LocalizationManager;
class LocalNotificationManager;
class MyAdsManager;
class MyAssetManager;
class MyStandaloneInputModule;
class Node;
class OfferManager;
class PrizeBoxManager;
class RateUsManager;
class StatisticsManager;
class DailyPuzzleManager;
class MeaningsManager;
class Scene;
class SandboxStore;
class StoreManager;
class TutorialManager;
class StorePurchasePresenter;
class PuzzleGeneratorManager;
class ViewRegistry;
class WSChapterManager;

struct AppOptions {
    bool headless = false;
    bool fakeServices = false;  // memory store, scripted network, recording analytics (tests)
    std::string dataDir;        // empty: the XDG data folder (a temporary one with the fakes)
    std::string bundlePath;     // the content bundle mainab.hirez
    std::string contentDir;     // the text resources
    std::uint64_t seed = 0;     // 0: from the clock
    int width = 0;              // window or headless surface in pixels; 0 for the defaults
    int height = 0;
    bool sound = true;
    bool draw = true;  // headless: draw every frame (false for tests that only read the layout)
    // The screen's insets in pixels (a notch, a gesture bar): a desktop setting, or WORDGAME_SAFE_AREA.
    std::optional<Insets> safeInsets;
    // A development scene instead of the game: "board" or "gallery"; empty for the game.
    std::string devScene;
    // The sandbox advertising network even with the fake services (tests of its screens); the real
    // services always use it.
    bool sandboxAds = false;
    // The sandbox store (its purchase sheet) even with the fake services; the real services always use it.
    bool sandboxStore = false;
    // The sandbox review dialog behind the rate-us prompt even with the fake services (the demo scripts tap
    // it); the real services always use it.
    bool sandboxReview = false;
    // The debug menu over the game (development builds; F1 opens it).
    bool debugMenu = false;
    // An authoring tool's screen instead of the game: "downloader" or "layout-editor" (development).
    std::string tool;
    // The layout check on every screen and popup shown (development; the count is read at the end).
    bool layoutCheck = false;
    // Tests only: this manager (by class name) is not constructed, to show that start-up names it.
    std::string withoutManager;
};

class App final {
public:
    // The data folder's name under the XDG data home.
    static constexpr const char* GAME_NAME = "wordgame";
    // The prefab of a tool's screen, or null for a name that is not a tool.
    static const char* ToolPrefab(const std::string& tool);

    explicit App(AppOptions options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    static App* Instance;

    static App& Get() { return RequireInstance(Instance, "App"); }

    Engine& GetEngine() { return *_engine; }
    Scene& GetScene();
    AppPlatform& Platform() { return *_platform; }
    const AppOptions& Options() const { return _options; }
    // The root of the game's interface (the screen manager, popups, toasts, overlay).
    Node* MainScene() const { return _mainScene; }
    // The advertising network: the sandbox, or the scripted one of the fake services.
    IAdNetwork& AdNetwork() { return *_adNetwork; }
    // The purchase service: the sandbox store, or the scripted one of the fake services.
    IPurchaseService& PurchaseService() { return *_purchaseService; }
    // The sandbox store when it is the purchase service, else null.
    SandboxStore* Sandbox() const { return _sandboxStore; }

    // One frame of the game: the stepped clock and the network first, then the engine's frame.
    void Frame(float dt);
    // The window loop until the window closes or `keepRunning` returns false.
    void Run(const std::function<bool()>& keepRunning = nullptr);
    // Saves and tells every manager that the app goes to the background (true) or comes back.
    void OnApplicationPause(bool paused);
    // Saves once when the app ends (window closed, quit button, end of a headless run).
    void OnApplicationQuit();
    // The player quits: saves, then the engine stops its loop (a headless run ends after this frame).
    void Quit();
    bool QuitRequested() const { return _quitRequested; }
    // Loads the debug menu over the main scene, once (the development option does it at start-up).
    void ShowDebugMenu();

    // How long each part of the start-up took, in milliseconds, in order (the first frame is added once it
    // has run).
    const std::vector<std::pair<std::string, double>>& StartupPhases() const { return _phases; }

    // The layout check of this run, or null without the option.
    const LayoutCheckRunner* LayoutChecks() const { return _layoutCheck.get(); }

    // Runs before the scene's update of every frame, after the clock and the network (the headless script).
    std::function<void(float)> beforeFrame;

private:
    // Makes a manager, unless a test leaves it out.
    template <class T, class... Args>
    std::unique_ptr<T> Make(const char* name, Args&&... args);
    // Every manager the game's calls need exists; a missing one is a loud start-up failure naming it.
    void RequireEveryManager();
    void BeforeUpdate(float dt);
    void BuildMainScene();
    void BuildToolScreen();

    AppOptions _options;
    std::unique_ptr<AppPlatform> _platform;
    std::unique_ptr<Engine> _engine;
    std::unique_ptr<ViewRegistry> _views;
    std::unique_ptr<MyAssetManager> _assets;
    std::unique_ptr<LocalizationManager> _localization;
    std::unique_ptr<GameConfigManager> _config;
    std::unique_ptr<AnalyticManager> _analytics;
    std::unique_ptr<PrizeBoxManager> _prizeBoxes;
    std::unique_ptr<InventoryManager> _inventory;
    std::unique_ptr<AccountManager> _account;
    std::unique_ptr<IPurchaseService> _purchaseService;
    SandboxStore* _sandboxStore = nullptr;  // points into _purchaseService when it is the sandbox
    std::unique_ptr<InAppPurchaseManager> _purchases;
    std::unique_ptr<StorePurchasePresenter> _storePresenter;
    std::unique_ptr<StoreManager> _store;
    std::unique_ptr<OfferManager> _offers;
    std::unique_ptr<DailyQuestManager> _dailyQuests;
    std::unique_ptr<RateUsManager> _rateUs;
    std::unique_ptr<StatisticsManager> _statistics;
    std::unique_ptr<DailyPuzzleManager> _dailyPuzzles;
    std::unique_ptr<MeaningsManager> _meanings;
    std::unique_ptr<LocalNotificationManager> _localNotifications;
    std::unique_ptr<DictionaryManager> _dictionary;
    std::unique_ptr<PuzzleGeneratorManager> _generator;
    std::unique_ptr<WSChapterManager> _wordStackChapters;
    std::unique_ptr<MyStandaloneInputModule> _inputModule;
    // ---- advertisements and audio
    std::unique_ptr<IAdNetwork> _adNetwork;
    std::unique_ptr<GoogleAdsManager> _googleAds;
    std::unique_ptr<MyAdsManager> _myAds;
    std::unique_ptr<AudioManager> _audio;
    std::unique_ptr<ThemeManager> _theme;
    // ---- tutorials
    std::unique_ptr<TutorialManager> _tutorial;
    Subscription _heldRateUs;  // the rate-us prompt waiting for a running tutorial to end
    std::unique_ptr<IInAppReviewService> _review;
    std::unique_ptr<LayoutCheckRunner> _layoutCheck;  // the sandbox dialog, or the recording fake in tests
    Node* _mainScene = nullptr;                       // non-owning: a child of the scene root
    Node* _toolScreen = nullptr;                      // non-owning: a child of the scene root, with --tool
    bool _quit = false;
    bool _quitRequested = false;
    std::vector<std::pair<std::string, double>> _phases;
    SubscriptionBag _subs;
};
