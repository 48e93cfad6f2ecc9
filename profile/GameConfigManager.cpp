// The configuration in force, its cached copy and its remote refresh, and the same for the store catalogue.
//
// Sections: construction and settings, cached files, downloads, reading documents.
#include "profile/GameConfigManager.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/Base64.h"
#include "platform/IHttpClient.h"
#include "platform/Log.h"
#include "platform/Services.h"

// Holds the game's settings in memory and keeps them and the store catalogue fresh. The
// constructor reads the built-in settings, checks the base addresses and applies the cached files,
// so it needs the file service ready. Start then requests both documents, and Update, called every
// frame, repeats only the catalogue request. A downloaded document goes through the same apply
// step as a cached one and is written to disk only after that step accepts it. Settings are
// swapped in here, while the catalogue is passed to a registered handler or held until one
// registers.
GameConfigManager* GameConfigManager::Instance = nullptr;

namespace {
// Widened to 64 bits before multiplying, to match the clock's milliseconds: 30 minutes * 60 * 1000
// = 1,800,000 ms.
constexpr std::int64_t STORE_FETCH_INTERVAL_MS =
    static_cast<std::int64_t>(GameConfigManager::STORE_CONFIG_FETCH_INTERVAL_MINS) * 60 * 1000;

const char* Name(bool gameConfig) {
    return gameConfig ? "GAME CONFIG" : "Store config";
}

// Only plain web addresses may reach the HTTP client: an http or https scheme, a host, no spaces or
// control characters. Returns the address without trailing slashes, or nullopt.
std::optional<std::string> CheckedBaseUrl(std::string url) {
    std::string lower = url;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::size_t schemeLength = 0;
    if (lower.starts_with("http://"))
        schemeLength = 7;
    else if (lower.starts_with("https://"))
        schemeLength = 8;
    else
        return std::nullopt;
    // The bytes are read as unsigned so that those from 0x80 up pass; as negative chars they would
    // count as control characters.
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7F)
            return std::nullopt;
    }
    // Download adds its own slash, so trailing ones go: an address ending in cfg// comes back
    // ending in cfg. Stopping at schemeLength keeps the slashes of the scheme, which lets the next
    // test recognise an address that is nothing but a scheme.
    while (url.size() > schemeLength && url.back() == '/')
        url.pop_back();
    if (url.size() == schemeLength || url[schemeLength] == '/')
        return std::nullopt;  // no host
    return url;
}
}  // namespace

// ---- Construction and settings ----

GameConfigManager::Settings GameConfigManager::Settings::FromEnvironment() {
    // An unset variable leaves baseUrl empty, which later means no downloads; storeBaseUrl and
    // version keep their defaults.
    Settings settings;
    if (const char* base = std::getenv("GAME_CONFIG_BASE_URL"))
        settings.baseUrl = base;
    return settings;
}

// Default settings have no base address, so a manager built this way works from the built-in and
// cached documents only. Pass Settings::FromEnvironment() to allow downloads.
GameConfigManager::GameConfigManager() : GameConfigManager(Settings{}) {}

// _config is copied from _builtIn, so _builtIn must stay declared before it: members are
// initialised in declaration order.
GameConfigManager::GameConfigManager(Settings settings)
    : _settings(std::move(settings)),
      _builtIn(LoadBuiltInConfig()),
      _config(_builtIn),
      _self(std::make_shared<GameConfigManager*>(this)) {
    Instance = this;
    if (!_settings.baseUrl.empty()) {
        const auto base = CheckedBaseUrl(_settings.baseUrl);
        const auto storeBase = _settings.storeBaseUrl.empty() ? base : CheckedBaseUrl(_settings.storeBaseUrl);
        // Both addresses are stored or neither is. One bad address therefore turns off both
        // downloads, and the other methods need to test only _gameConfigUrl.
        if (base && storeBase) {
            _gameConfigUrl = *base;
            _storeConfigUrl = *storeBase;
        }
    }
    InitStoreConfigs();
    InitGameConfigs();
}

// Clearing the shared pointer tells a late download answer that the manager is gone. Instance is
// reset only if it still points here, so destroying an older manager does not unregister a newer
// one.
GameConfigManager::~GameConfigManager() {
    *_self = nullptr;
    if (Instance == this)
        Instance = nullptr;
}

::ConfigDataModel GameConfigManager::LoadBuiltInConfig() {
    ::ConfigDataModel config;
    const auto text = Services::Get().Files().ReadContent("Config/gameConfig.json");
    if (!text) {
        Log::Error("GameConfigManager built-in configuration Config/gameConfig.json is missing");
        return config;
    }
    try {
        config.FromJson(JsonRead::ParseObject(*text));
    } catch (const std::exception& e) {
        Log::Errorf("GameConfigManager built-in configuration cannot be read: {}", e.what());
        // FromJson fills the record in place, so a failure halfway could leave it partly changed.
        // Returning a new record gives the plain code defaults instead of a mixture.
        return ::ConfigDataModel{};
    }
    return config;
}

void GameConfigManager::SetStoreCatalogueHandler(StoreCatalogueHandler handler) {
    _storeHandler = std::move(handler);
    if (!_storeHandler || !_pendingCatalogue)
        return;
    // The waiting catalogue is taken out before the handler runs, so it is handed over once at
    // most, even if the handler throws or registers another handler during the call.
    const Json catalogue = std::move(*_pendingCatalogue);
    _pendingCatalogue.reset();
    try {
        _storeHandler(catalogue);
    } catch (const std::exception& e) {
        Log::Errorf("GameConfigManager Store config cannot be read: {}", e.what());
    }
}

// The version folder separates the caches, so settings cached under one version are not read by
// another. The catalogue path below has no such folder and is shared between versions.
std::filesystem::path GameConfigManager::GameConfigCachePath() const {
    return Services::Get().Files().DataFolder() / _settings.version /
           std::string(GAMECONSTANT_CONFIG_REMOTE_FILENAME);
}

std::filesystem::path GameConfigManager::StoreConfigCachePath() const {
    return Services::Get().Files().DataFolder() / std::string(STORE_CONFIG_REMOTE_FILENAME);
}

// ---- Cached files ----

void GameConfigManager::InitGameConfigs() {
    LoadCachedFile(Document::GAME_CONFIG);
}

void GameConfigManager::InitStoreConfigs() {
    LoadCachedFile(Document::STORE);
}

void GameConfigManager::LoadCachedFile(Document document) {
    const bool game = document == Document::GAME_CONFIG;
    const auto path = game ? GameConfigCachePath() : StoreConfigCachePath();
    // A missing file is normal before the first successful download, so it is passed over without
    // a log entry.
    if (path.empty() || !FileSystem::Exists(path))
        return;
    const auto encoded = FileSystem::ReadText(path);
    if (!encoded) {
        Log::Errorf("GameConfigManager cached {} {} cannot be opened", Name(game), path.string());
        return;
    }
    // The cache holds Base64 of the document, as written by OnDownloaded, while a download arrives
    // as plain JSON text. Both sides of this format must change together.
    const auto text = Base64::Decode(*encoded);
    if (!text) {
        Log::Errorf("GameConfigManager cached {} {} is not Base64", Name(game), path.string());
        return;
    }
    const std::string origin = "cached " + path.string();
    if (game)
        ApplyGameConfigText(*text, origin);
    else
        ApplyStoreText(*text, origin);
}

// ---- Downloads ----

bool GameConfigManager::DownloadsEnabled() {
    if (!_gameConfigUrl.empty())
        return true;
    // Each download attempt asks this method, so the flag limits the explanation to one log entry
    // per manager.
    if (!_urlProblemLogged) {
        _urlProblemLogged = true;
        if (_settings.baseUrl.empty())
            Log::Info(
                "GameConfigManager no base address set (GAME_CONFIG_BASE_URL): remote configuration "
                "is not downloaded");
        else
            Log::Error(
                "GameConfigManager base address must be an http or https address: remote "
                "configuration is not downloaded");
    }
    return false;
}

void GameConfigManager::Start() {
    if (_started)
        return;
    // Set before the address check, so a second call does nothing even when downloads are off.
    _started = true;
    if (!DownloadsEnabled())
        return;
    LoadStoreConfigsInterval();
    LoadGameConfigsRemote();
    // The catalogue was requested just above, so the first timed repeat is due one full interval
    // from now.
    _nextStoreFetchUtcMs = Services::Get().Clock().UtcNowMs() + STORE_FETCH_INTERVAL_MS;
}

void GameConfigManager::Update() {
    if (!_started || _gameConfigUrl.empty())
        return;
    const std::int64_t now = Services::Get().Clock().UtcNowMs();
    // A clock set back must not postpone the refresh by more than one interval.
    if (_nextStoreFetchUtcMs - now > STORE_FETCH_INTERVAL_MS)
        _nextStoreFetchUtcMs = now + STORE_FETCH_INTERVAL_MS;
    if (now < _nextStoreFetchUtcMs)
        return;
    // Counted from now and not from the missed due time, so a long pause leads to one download
    // instead of a burst of overdue ones.
    _nextStoreFetchUtcMs = now + STORE_FETCH_INTERVAL_MS;
    LoadStoreConfigsInterval();
}

void GameConfigManager::LoadStoreConfigsInterval() {
    LoadStoreConfigsRemote();
}

void GameConfigManager::LoadGameConfigsRemote(bool /*forced*/) {
    Download(Document::GAME_CONFIG);
}

void GameConfigManager::LoadStoreConfigsRemote(bool /*forced*/) {
    Download(Document::STORE);
}

void GameConfigManager::Download(Document document) {
    if (!DownloadsEnabled())
        return;
    const bool game = document == Document::GAME_CONFIG;
    // Each document has its own flag, so a running catalogue request does not hold back the
    // settings request.
    bool& inFlight = game ? _gameDownloadInFlight : _storeDownloadInFlight;
    if (inFlight)
        return;  // the answer of the running request will do
    const std::string url =
        (game ? _gameConfigUrl : _storeConfigUrl) + "/" + _settings.version + "/" +
        std::string(game ? GAMECONSTANT_CONFIG_REMOTE_FILENAME : STORE_CONFIG_REMOTE_FILENAME);
    Log::Info(game ? "LoadGameConfigsRemote download config====" : "LoadStoreConfigs download config====");
    // Set before the request is made, so an answer delivered from within Get would still find the
    // flag to clear.
    inFlight = true;
    std::weak_ptr<GameConfigManager*> self = _self;
    // The callback captures a weak pointer and copies of its values, not the manager itself,
    // because the answer may come after the manager is destroyed.
    Services::Get().Http().Get(url, [self, document, url](const HttpResponse& response) {
        const auto alive = self.lock();
        if (!alive || !*alive) {
            return;
        }
        // The flag is cleared before the answer is examined, so a failed request or a rejected
        // document does not block later attempts.
        GameConfigManager& manager = **alive;
        (document == Document::GAME_CONFIG ? manager._gameDownloadInFlight : manager._storeDownloadInFlight) =
            false;
        if (!response.IsSuccess()) {
            Log::Errorf("GameConfigManager download {} failed: {}", url, response.Describe());
            return;
        }
        manager.OnDownloaded(document, response);
    });
}

void GameConfigManager::OnDownloaded(Document document, const HttpResponse& response) {
    const bool game = document == Document::GAME_CONFIG;
    if (response.body.empty()) {
        Log::Warningf("GameConfigManager downloaded {} is empty; nothing changes", Name(game));
        return;
    }
    // Read before caching: a broken document must never replace a good cache.
    const bool applied =
        game ? ApplyGameConfigText(response.body, "downloaded") : ApplyStoreText(response.body, "downloaded");
    if (!applied)
        return;
    // From here on the document is already in force. A failed write costs only the cached copy, so
    // it is logged and not undone.
    const auto path = game ? GameConfigCachePath() : StoreConfigCachePath();
    // The document itself can be megabytes: the log names it by size and digest.
    Log::Infof("GameConfigManager successfully downloaded {} and saved to {} ({} bytes, digest {})",
               game ? "GAME CONFIG" : "Store config", path.string(), response.body.size(),
               Log::Digest(response.body));
    if (!FileSystem::CreateDirectories(path.parent_path()) ||
        !FileSystem::WriteText(path, Base64::Encode(response.body)))
        Log::Errorf("GameConfigManager cannot cache {} in {}; it is in force for this run only", Name(game),
                    path.string());
}

// ---- Reading documents ----

bool GameConfigManager::ApplyGameConfigText(const std::string& text, std::string_view origin) {
    try {
        ::ConfigDataModel fresh = _builtIn;  // the built-in value of every member the document leaves out
        // Starting from the built-in values and not from those in force means a setting dropped
        // from a newer document returns to its built-in value. If the built-in value is 65, the
        // cache said 80 and the download omits it, the result is 65.
        fresh.FromJson(JsonRead::ParseObject(text));
        // Reached only when the whole document was read, so a throw above leaves _config
        // untouched. The swap replaces the lists inside it, so iterators into them must not be
        // kept.
        _config = std::move(fresh);
        return true;
    } catch (const std::exception& e) {
        Log::Errorf("GameConfigManager {} GAME CONFIG cannot be read, the configuration in force stays: {}",
                    origin, e.what());
        return false;
    }
}

bool GameConfigManager::ApplyStoreText(const std::string& text, std::string_view origin) {
    try {
        Json catalogue = JsonRead::ParseObject(text);
        // Checked here so that a document without an items array is refused even when no handler
        // is registered yet to judge it.
        const auto items = catalogue.find("items");
        if (items == catalogue.end() || !items->is_array())
            throw JsonTypeError("member 'items' should be an array of store items");
        if (_storeHandler) {
            _storeHandler(catalogue);
        } else {
            // Only the latest catalogue waits; a newer one replaces it. SetStoreCatalogueHandler
            // delivers it later.
            _pendingCatalogue = std::move(catalogue);
        }
        return true;
    } catch (const std::exception& e) {
        Log::Errorf("GameConfigManager {} Store config cannot be read, the catalogue in use stays: {}",
                    origin, e.what());
        return false;
    }
}
