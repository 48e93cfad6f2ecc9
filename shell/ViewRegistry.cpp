// The registry of screens and popups by type.
#include "shell/ViewRegistry.h"

// Maps screen and popup types to asset names; registering a type twice keeps the later name, and a
// type without an entry gives an empty optional.
ViewRegistry* ViewRegistry::Instance = nullptr;

ViewRegistry::ViewRegistry() {
    Instance = this;
}

ViewRegistry::~ViewRegistry() {
    if (Instance == this)
        Instance = nullptr;
}

std::optional<std::string> ViewRegistry::ScreenAsset(ScreenType type) const {
    auto it = _screens.find(type);
    return it == _screens.end() ? std::nullopt : std::optional<std::string>(it->second);
}

std::optional<std::string> ViewRegistry::PopupAsset(PopupType type) const {
    auto it = _popups.find(type);
    return it == _popups.end() ? std::nullopt : std::optional<std::string>(it->second);
}

// Both maps are keyed by type, so finding a name means walking the values of each in turn.
bool ViewRegistry::NamesAsset(std::string_view assetName) const {
    for (const auto& [type, name] : _screens)
        if (name == assetName)
            return true;
    for (const auto& [type, name] : _popups)
        if (name == assetName)
            return true;
    return false;
}
