// The configuration in force.
#include "profile/GameConfigManager.h"

#include "platform/Log.h"
#include "platform/Services.h"

GameConfigManager* GameConfigManager::Instance = nullptr;

GameConfigManager::GameConfigManager(Settings settings)
    : _settings(std::move(settings)), _config(LoadBuiltInConfig()) {
    Instance = this;
}

GameConfigManager::~GameConfigManager() {
    if (Instance == this)
        Instance = nullptr;
}

::ConfigDataModel GameConfigManager::LoadBuiltInConfig() {
    ::ConfigDataModel config;
    if (!Services::Instance)
        return config;
    const auto text = Services::Instance->Files().ReadContent("Config/gameConfig.json");
    if (!text) {
        Log::Error("GameConfigManager built-in configuration Config/gameConfig.json is missing");
        return config;
    }
    try {
        config.FromJson(JsonRead::ParseObject(*text));
    } catch (const JsonTypeError& e) {
        Log::Errorf("GameConfigManager built-in configuration cannot be read: {}", e.what());
        return ::ConfigDataModel{};
    }
    return config;
}
