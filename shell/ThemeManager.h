// Puts the player's look and motion settings in force: the theme palette the scene draws with and the
// scheduler's reduced motion, at start-up and whenever the settings popup changes one.
#pragma once

#include "foundation/theme/ThemePalette.h"
#include "platform/Required.h"

class AccountManager;
class Scene;

class ThemeManager final {
public:
    // Reads the dark table from the content ("Config/darkTheme.json"); a missing or bad one is logged and
    // the dark theme then shows as the light one.
    ThemeManager(Scene& scene, const AccountManager& account);
    ~ThemeManager();
    ThemeManager(const ThemeManager&) = delete;
    ThemeManager& operator=(const ThemeManager&) = delete;

    static ThemeManager* Instance;
    static ThemeManager& Get() { return RequireInstance(Instance, "ThemeManager"); }

    // Takes the account's settings as they stand now.
    void Apply();
    const ThemePalette& Palette() const { return _palette; }

    static constexpr const char* DARK_TABLE_PATH = "Config/darkTheme.json";

private:
    Scene& _scene;                   // non-owning: the engine's scene outlives the managers
    const AccountManager& _account;  // non-owning: made before this manager, destroyed after it
    ThemePalette _palette;
};
