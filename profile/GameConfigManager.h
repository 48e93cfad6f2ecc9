// The configuration in force with its cached copy and remote refresh; fetches the store catalogue the same
// way.
//
// The built-in configuration is replaced by the cached download and by fresh downloads, each swapped in
// whole. The catalogue goes to whoever registered as its handler (the store), so this layer never depends on
// features.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/GameConstants.h"
#include "foundation/Json.h"
#include "platform/Required.h"
#include "profile/ConfigDataModel.h"

struct HttpResponse;

class GameConfigManager final {
public:
    struct Settings {
        // Base address of the two remote documents (http or https); empty means no download.
        std::string baseUrl;
        // Base address of the store catalogue; empty means the same as `baseUrl`.
        std::string storeBaseUrl;
        // Version text naming the remote folder and the cache folder of the game configuration.
        std::string version{GameConstants::Version};

        // `baseUrl` from the GAME_CONFIG_BASE_URL environment setting.
        static Settings FromEnvironment();
    };

    // Reads a catalogue document strictly and puts it in force; throws JsonTypeError (or another
    // std::exception) when the document does not fit, in which case nothing may have changed.
    using StoreCatalogueHandler = std::function<void(const Json&)>;

    static constexpr std::string_view REMOTE_DATA_FOLDER = "RemoteData";
    static constexpr std::string_view GAMECONSTANT_CONFIG_REMOTE_FILENAME = "gameConfig.txt";
    static constexpr std::string_view STORE_CONFIG_REMOTE_FILENAME = "store.txt";
    static constexpr std::string_view GAMECONSTANT_CONFIG_LOCAL_FILENAME = "gc.1";
    static constexpr std::string_view STORE_CONFIG_LOCAL_FILENAME = "st.1";
    static constexpr int GAMECONSTANT_CONFIG_FETCH_INTERVAL_MINS = 60;
    static constexpr int STORE_CONFIG_FETCH_INTERVAL_MINS = 30;

    // Loads the built-in configuration, then the cached catalogue and the cached configuration.
    GameConfigManager();
    explicit GameConfigManager(Settings settings);
    ~GameConfigManager();
    GameConfigManager(const GameConfigManager&) = delete;
    GameConfigManager& operator=(const GameConfigManager&) = delete;

    static GameConfigManager* Instance;

    static GameConfigManager& Get() { return RequireInstance(Instance, "GameConfigManager"); }

    // The configuration in force; read it at the moment of use, it may be swapped by a download.
    const ::ConfigDataModel& ConfigDataModel() const { return _config; }
    // Makes `config` the configuration in force as a whole (also for tests and the debug menu).
    void ApplyConfig(::ConfigDataModel config) { _config = std::move(config); }

    // The configuration shipped with the game (content file Config/gameConfig.json, else the code defaults).
    static ::ConfigDataModel LoadBuiltInConfig();

    // The store registers here; a catalogue loaded before it registered is handed over at once.
    void SetStoreCatalogueHandler(StoreCatalogueHandler handler);

    // Start-up: both downloads (catalogue first); the catalogue then repeats every 30 minutes.
    void Start();
    // Called every frame: starts the timed catalogue download when it is due (reads the clock service).
    void Update();

    void InitGameConfigs();
    void InitStoreConfigs();
    void LoadGameConfigsRemote(bool forced = false);
    void LoadStoreConfigsRemote(bool forced = false);
    void LoadStoreConfigsInterval();
    void ForceLoadGameConfig() { LoadGameConfigsRemote(true); }
    void ForceLoadStoreConfig() { LoadStoreConfigsRemote(true); }

    // Base address of the game configuration and of the catalogue; empty when downloads are off.
    const std::string& GAMECONSTANT_CONFIG_URL() const { return _gameConfigUrl; }
    const std::string& STORE_CONFIG_URL() const { return _storeConfigUrl; }

    std::filesystem::path GameConfigCachePath() const;
    std::filesystem::path StoreConfigCachePath() const;

private:
    enum class Document { GAME_CONFIG, STORE };

    bool DownloadsEnabled();
    void Download(Document document);
    void OnDownloaded(Document document, const HttpResponse& response);
    // Reads a document and puts it in force; false (after logging) when it does not fit.
    bool ApplyGameConfigText(const std::string& text, std::string_view origin);
    bool ApplyStoreText(const std::string& text, std::string_view origin);
    void LoadCachedFile(Document document);

    Settings _settings;
    std::string _gameConfigUrl;
    std::string _storeConfigUrl;
    bool _urlProblemLogged = false;
    // The shipped document: a downloaded or cached one fills in only the members it names.
    ::ConfigDataModel _builtIn;
    ::ConfigDataModel _config;
    StoreCatalogueHandler _storeHandler;
    std::optional<Json> _pendingCatalogue;  // loaded before the store registered
    bool _started = false;
    bool _storeDownloadInFlight = false;
    bool _gameDownloadInFlight = false;
    std::int64_t _nextStoreFetchUtcMs = 0;
    // Completions of downloads still in flight check this, so a destroyed manager is never called.
    std::shared_ptr<GameConfigManager*> _self;
};
