// Construction of the whole application in dependency order, the frame, and the save on pause and quit.
#include "app/App.h"

#include <chrono>
#include <filesystem>

#include "app/AppPlatform.h"
#include "app/LayoutCheckRunner.h"
#include "devtools/DebugMenuManager.h"
#include "devtools/DevScene.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Prefab.h"
#include "features/analytics/AnalyticManager.h"
#include "features/dailypuzzle/DailyPuzzleManager.h"
#include "features/dailyquest/DailyQuestManager.h"
#include "features/meanings/MeaningsManager.h"
#include "features/notification/LocalNotificationManager.h"
#include "features/offer/OfferManager.h"
#include "features/rateus/RateUsManager.h"
#include "features/rateus/views/SandboxInAppReviewService.h"
#include "features/statistics/StatisticsManager.h"
#include "features/store/InAppPurchaseManager.h"
#include "features/store/StoreManager.h"
#include "features/store/views/StorePurchasePresenter.h"
#include "platform/IInAppReviewService.h"
#include "platform/Log.h"
#include "platform/ScriptedAdNetwork.h"
#include "platform/ScriptedPurchaseService.h"
#include "profile/AccountManager.h"
#include "profile/GameConfigManager.h"
#include "profile/InventoryManager.h"
#include "profile/PrizeBoxManager.h"
#include "shell/LayoutHelpers.h"
#include "shell/LocalizationManager.h"
#include "shell/MyAssetManager.h"
#include "shell/MyStandaloneInputModule.h"
#include "shell/PopupManager.h"
#include "shell/ScreenManager.h"
#include "shell/ThemeManager.h"
#include "shell/ViewRegistry.h"
#include "shell/ads/GoogleAdsManager.h"
#include "shell/ads/MyAdsManager.h"
#include "shell/ads/SandboxAdNetwork.h"
#include "shell/audio/AudioManager.h"
#include "shell/store/SandboxStore.h"
#include "tutorial/TutorialManager.h"
#include "wordsearch/DictionaryManager.h"
#include "wordsearch/PuzzleGeneratorManager.h"
#include "wordsearch/views/WordSearchViews.h"
#include "wordstack/WSChapterManager.h"

App* App::Instance = nullptr;

namespace {
constexpr const char* MAIN_SCENE = "MainScenePrefab";
}  // namespace

namespace {
// Times the parts of the start-up.
class Phases final {
public:
    explicit Phases(std::vector<std::pair<std::string, double>>& out) : _out(out) {}
    void Mark(const char* name) {
        const auto now = std::chrono::steady_clock::now();
        _out.emplace_back(name, std::chrono::duration<double, std::milli>(now - _last).count());
        _last = now;
    }

private:
    std::vector<std::pair<std::string, double>>& _out;
    std::chrono::steady_clock::time_point _last = std::chrono::steady_clock::now();
};
}  // namespace

App::App(AppOptions options) try : _options(std::move(options)) {
    Instance = this;
    Phases phases(_phases);

    // ---- platform services
    AppPlatform::Options platform;
    platform.fake = _options.fakeServices;
    platform.steppedClock = _options.headless;
    platform.seed = _options.seed;
    platform.contentFolder = _options.contentDir;
    platform.openLinks = !_options.headless;
    if (!_options.fakeServices || !_options.dataDir.empty())
        platform.dataFolder = FileSystem::UserDataFolder(GAME_NAME, _options.dataDir);
    if (!platform.dataFolder.empty()) {
        FileSystem::CreateDirectories(platform.dataFolder);
        if (!_options.fakeServices)
            Log::SetFile((platform.dataFolder / "game.log").string());
    }
    _platform = std::make_unique<AppPlatform>(platform);  // throws when the folder is in use
    phases.Mark("store");

    // ---- engine
    EngineOptions engine;
    engine.headless = _options.headless;
    if (_options.width > 0 && _options.height > 0) {
        engine.width = _options.width;
        engine.height = _options.height;
    }
    engine.bundlePath = _options.bundlePath;
    engine.sound = _options.sound;
    engine.draw = _options.draw;
    if (!platform.dataFolder.empty() && !_options.fakeServices) {
        engine.rasterCacheDir = (platform.dataFolder / "raster-cache").string();
        // Rasters of the home screen made at build time lie beside the bundle: a first start reads them too.
        if (!_options.bundlePath.empty())
            engine.shippedRastersDir =
                (std::filesystem::path(_options.bundlePath).parent_path() / "rasters").string();
    }
    _engine = std::make_unique<Engine>(engine);
    // Saves come before cached pictures: a disk found full drops the raster cache before a save is given up.
    // Optional: the hook can be called while the engine is torn down, its assets gone first.
    _platform->SetMakeRoom(
        [] { return Assets::Instance ? Assets::Instance->GetRasterCache().DropFiles() : 0; });
    if (_options.safeInsets)
        _engine->GetScene().SetSafeInsets(_options.safeInsets);
    // A fingertip's 48 dp on the narrowest phones, 360 dp across: small buttons take touches that wide.
    _engine->GetScene().touchTargetShare = 48.f / 360.f;
    phases.Mark("engine and bundle");

    // ---- views and assets
    RegisterShellComponents();
    RegisterWordSearchViews();
    _views = std::make_unique<ViewRegistry>();
    RegisterViews(*_views);
    _assets = Make<MyAssetManager>("MyAssetManager");
    _localization = Make<LocalizationManager>("LocalizationManager");
    if (_localization)
        _localization->LoadLocalizedText(LocalizationManager::DEFAULT_RESOURCE);
    phases.Mark("views and texts");

    // ---- configuration, economy and features (each reads its record when it is made)
    _config = Make<GameConfigManager>("GameConfigManager", GameConfigManager::Settings::FromEnvironment());
    _analytics =
        Make<AnalyticManager>("AnalyticManager", _platform->EngineAnalytics(), _platform->GameAnalytics());
    _prizeBoxes = Make<PrizeBoxManager>("PrizeBoxManager");
    _inventory = Make<InventoryManager>("InventoryManager");
    // The account owns the save cascade and the game-end event the features join.
    _account = Make<AccountManager>("AccountManager");
    // ---- purchases: the service (the sandbox store, or scripted), its adapter, and the store that sells
    if (_options.fakeServices && !_options.sandboxStore) {
        _purchaseService = std::make_unique<ScriptedPurchaseService>();
    } else {
        std::vector<SandboxStore::Product> products;
        for (const auto& point : StoreManager::LoadPricePoints())
            products.push_back({point.androidSKU, point.GetLocalizedPrice()});
        auto sandbox =
            std::make_unique<SandboxStore>(_engine->GetScene().Root(), _platform->Store(), _platform->Clock(),
                                           std::move(products), SandboxStore::Settings::FromEnvironment());
        _sandboxStore = sandbox.get();
        _purchaseService = std::move(sandbox);
    }
    _purchases = std::make_unique<InAppPurchaseManager>(*_purchaseService);
    _storePresenter = std::make_unique<StorePurchasePresenter>();
    _store = Make<StoreManager>("StoreManager", _purchases.get(), _storePresenter.get());
    _offers = Make<OfferManager>("OfferManager");
    _dailyQuests = Make<DailyQuestManager>("DailyQuestManager");
    _rateUs = Make<RateUsManager>("RateUsManager");
    _statistics = Make<StatisticsManager>("StatisticsManager");
    _dailyPuzzles = Make<DailyPuzzleManager>("DailyPuzzleManager");
    _meanings = Make<MeaningsManager>(
        "MeaningsManager",
        MeaningsTable(_engine->GetBundle().Read(std::string(MeaningsManager::TABLE_PATH)).value_or("")));
    _localNotifications = Make<LocalNotificationManager>(
        "LocalNotificationManager", _platform->Notifications(),
        [](std::string_view key) { return LocalizationManager::Get().GetLocalizedValue(key); });
    phases.Mark("configuration and economy");
    _dictionary = Make<DictionaryManager>("DictionaryManager");
    phases.Mark("dictionary");
    _generator = Make<PuzzleGeneratorManager>("PuzzleGeneratorManager");
    _wordStackChapters = Make<WSChapterManager>("WSChapterManager");
    _inputModule = Make<MyStandaloneInputModule>("MyStandaloneInputModule");
    RequireEveryManager();

    // ---- advertisements, then the audio that pauses the music while one shows
    Node& root = _engine->GetScene().Root();
    if (_options.fakeServices && !_options.sandboxAds)
        _adNetwork = std::make_unique<ScriptedAdNetwork>(_platform->Clock());
    else
        _adNetwork = std::make_unique<SandboxAdNetwork>(root, _platform->GetServices().Random(),
                                                        SandboxAdNetwork::Settings::FromEnvironment());
    _googleAds =
        std::make_unique<GoogleAdsManager>(*_adNetwork, root, GoogleAdsManager::Settings::FromEnvironment());
    _myAds =
        std::make_unique<MyAdsManager>(*_googleAds, *_config, _platform->Store(), _platform->Clock(), root);
    _audio = std::make_unique<AudioManager>(*Audio::Instance, *_account, *_myAds, root);

    // Every manager exists: the account loads the player and starts the inventory and the daily quests.
    _account->Start();
    _config->Start();
    // The look and motion settings hold from the first frame drawn.
    _theme = std::make_unique<ThemeManager>(_engine->GetScene(), *_account);
    _theme->Apply();
    // The reminders' channel, and what an earlier run planned cancelled: this run plans its own.
    _localNotifications->InitChannel();
    phases.Mark("account");
    _googleAds->Start();
    // The products are registered once per run; what an earlier run left unpaid-for comes with the start.
    _purchases->Start(_config->ConfigDataModel().STORE_SKUS);
    // The tutorials read their progress and content; their layer sits above every screen and popup.
    _tutorial = std::make_unique<TutorialManager>(_platform->Store(), *_account, root);

    _subs += _engine->OnApplicationPause.Subscribe([this](bool paused) { OnApplicationPause(paused); });
    _subs += _engine->OnApplicationQuit.Subscribe([this] { OnApplicationQuit(); });
    _subs += _engine->OnQuitRequested.Subscribe([this] { Quit(); });
    _engine->GetScene().beforeUpdate = [this](float dt) { BeforeUpdate(dt); };

    // The platform's review flow behind the rate-us prompt, and the prompt itself after a won level.
    if (_platform->IsFake() && !_options.sandboxReview)
        _review = std::make_unique<RecordingInAppReviewService>();
    else
        _review = std::make_unique<SandboxInAppReviewService>(_engine->GetScene().Root());
    _rateUs->openPrompt = [this] {
        // Held back while a tutorial runs.
        TutorialManager::RunWhenNoTutorial(_heldRateUs,
                                           [] { PopupManager::Get().OpenPopup(PopupType::POPUP_RATE_US); });
    };

    if (_options.devScene == "gallery")
        DevScene::ShowGallery(_engine->GetScene());
    else if (!_options.tool.empty())
        BuildToolScreen();
    else if (_options.devScene.empty())
        BuildMainScene();
    if (_options.debugMenu)
        ShowDebugMenu();
    if (_options.layoutCheck)
        _layoutCheck = std::make_unique<LayoutCheckRunner>(_engine->GetScene());
    phases.Mark("main scene");
} catch (...) {
    // A start-up that failed (a missing manager) leaves no dangling application behind.
    Instance = nullptr;
}

template <class T, class... Args>
std::unique_ptr<T> App::Make(const char* name, Args&&... args) {
    if (_options.withoutManager == name)
        return nullptr;
    return std::make_unique<T>(std::forward<Args>(args)...);
}

void App::RequireEveryManager() {
    RequireInstance(MyAssetManager::Instance, "MyAssetManager");
    RequireInstance(LocalizationManager::Instance, "LocalizationManager");
    RequireInstance(GameConfigManager::Instance, "GameConfigManager");
    RequireInstance(AnalyticManager::Instance, "AnalyticManager");
    RequireInstance(PrizeBoxManager::Instance, "PrizeBoxManager");
    RequireInstance(InventoryManager::Instance, "InventoryManager");
    RequireInstance(AccountManager::Instance, "AccountManager");
    RequireInstance(StoreManager::Instance, "StoreManager");
    RequireInstance(OfferManager::Instance, "OfferManager");
    RequireInstance(DailyQuestManager::Instance, "DailyQuestManager");
    RequireInstance(RateUsManager::Instance, "RateUsManager");
    RequireInstance(LocalNotificationManager::Instance, "LocalNotificationManager");
    RequireInstance(DictionaryManager::Instance, "DictionaryManager");
    RequireInstance(PuzzleGeneratorManager::Instance, "PuzzleGeneratorManager");
    RequireInstance(WSChapterManager::Instance, "WSChapterManager");
    RequireInstance(MyStandaloneInputModule::Instance, "MyStandaloneInputModule");
}

App::~App() {
    OnApplicationQuit();
    _subs.Clear();
    // The scene's views go before the managers they read; the members then go in reverse order.
    if (_engine)
        _engine->GetScene().beforeUpdate = nullptr;
    if (_mainScene) {
        _mainScene->DetachFromParent();
        _mainScene = nullptr;
    }
    if (_toolScreen) {
        _toolScreen->DetachFromParent();
        _toolScreen = nullptr;
    }
    if (Instance == this)
        Instance = nullptr;
    _platform->SetMakeRoom(nullptr);  // the engine goes before the platform's last flush
}

Scene& App::GetScene() {
    return _engine->GetScene();
}

void App::BuildMainScene() {
    auto root = Prefabs::Instantiate(MAIN_SCENE);
    if (!root) {
        Log::Errorf("The main scene {} is missing from the bundle", MAIN_SCENE);
        return;
    }
    root->rect.Stretch();
    _mainScene = &_engine->GetScene().Root().AddChild(std::move(root));
}

const char* App::ToolPrefab(const std::string& tool) {
    if (tool == "downloader")
        return "WordStackLevelDownloaderPrefab";
    if (tool == "layout-editor")
        return "WordStackLayoutEditorPrefab";
    return nullptr;
}

void App::BuildToolScreen() {
    const char* prefab = ToolPrefab(_options.tool);
    auto root = prefab ? Prefabs::Instantiate(prefab) : nullptr;
    if (!root) {
        Log::Errorf("No screen for the tool \"{}\"", _options.tool);
        return;
    }
    root->rect.Stretch();
    _toolScreen = &_engine->GetScene().Root().AddChild(std::move(root));
}

void App::ShowDebugMenu() {
    // Optional by design: the debug menu exists only with the development option, and is loaded once.
    if (!_mainScene || DebugMenuManager::Instance)
        return;
    _assets->LoadUnder<DebugMenuManager>("DebugMenu", *_mainScene);
}

void App::BeforeUpdate(float dt) {
    if (FakeClock* clock = _platform->SteppedClock())
        clock->AdvanceSeconds(dt);
    _platform->Clock().SetDeltaTime(dt);
    _platform->Poll();
    _config->Update();
    _adNetwork->Poll();
    _purchaseService->Poll();
    // What the last frame drew, before this frame's input changes it.
    if (_layoutCheck)
        _layoutCheck->Step();
    if (beforeFrame)
        beforeFrame(dt);
    // The back key of a frame in which a full-screen advertisement covers the game is the advertisement's.
    if (_adNetwork->IsShowingFullScreen())
        _engine->GetScene().GetInput().ConsumeBack();
    // The back key over the sandbox store's purchase sheet cancels the purchase and goes no further.
    if (_sandboxStore && _sandboxStore->IsSheetShown() && _engine->GetScene().GetInput().BackPressed()) {
        _sandboxStore->CancelSheet();
        _engine->GetScene().GetInput().ConsumeBack();
    }
}

void App::Frame(float dt) {
    if (_engine->FramesRun() > 0) {
        _engine->Frame(dt);
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    _engine->Frame(dt);
    _phases.emplace_back(
        "first frame",
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    std::string line = "Start-up:";
    for (const auto& [name, ms] : _phases)
        line += fmt::format(" {} {:.1f} ms,", name, ms);
    line.pop_back();
    Log::Info(line);
}

void App::Run(const std::function<bool()>& keepRunning) {
    _engine->Run(keepRunning);
}

void App::OnApplicationPause(bool paused) {
    if (_account)
        _account->OnApplicationPause(paused);
    // Going to the background: the reminders are cancelled and planned again from what the player has now.
    if (paused)
        _localNotifications->RescheduleAll();
}

void App::OnApplicationQuit() {
    if (_quit)
        return;
    _quit = true;
    if (_account)
        _account->OnApplicationQuit();
}

void App::Quit() {
    if (_quitRequested)
        return;
    _quitRequested = true;
    Log::Info("The player quits");
    _engine->NotifyQuit();  // the quit event saves (OnApplicationQuit)
    OnApplicationQuit();    // and saves here when nothing listens
    _engine->Quit();
}
