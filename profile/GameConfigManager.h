// Holds the configuration in force: the built-in one, replaced by the cached download and by fresh downloads.
#pragma once

#include <string>

#include "profile/ConfigDataModel.h"

class GameConfigManager final {
public:
    struct Settings {
        // Base address of the two remote documents; empty means no download.
        std::string baseUrl;
    };

    explicit GameConfigManager(Settings settings = {});
    ~GameConfigManager();
    GameConfigManager(const GameConfigManager&) = delete;
    GameConfigManager& operator=(const GameConfigManager&) = delete;

    static GameConfigManager* Instance;

    // The configuration in force; read it at the moment of use, it may be swapped by a download.
    const ::ConfigDataModel& ConfigDataModel() const { return _config; }
    // Makes `config` the configuration in force as a whole (also for tests and the debug menu).
    void ApplyConfig(::ConfigDataModel config) { _config = std::move(config); }

    // The configuration shipped with the game (content file Config/gameConfig.json, else the code defaults).
    static ::ConfigDataModel LoadBuiltInConfig();

private:
    Settings _settings;
    ::ConfigDataModel _config;
};
