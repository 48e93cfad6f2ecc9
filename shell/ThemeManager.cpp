// Loading the dark table and applying the look and motion settings.
#include "shell/ThemeManager.h"

#include "engine/Scene.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "profile/AccountManager.h"

// Owns the theme palette and lends it to the scene, which reaches it through a plain pointer. The
// constructor loads the dark table and hands over the palette whether or not that load worked. The
// account's settings take effect only when Apply is called, so a changed setting needs another
// call.
ThemeManager* ThemeManager::Instance = nullptr;

ThemeManager::ThemeManager(Scene& scene, const AccountManager& account) : _scene(scene), _account(account) {
    Instance = this;
    const auto text = Services::Get().Files().ReadContent(DARK_TABLE_PATH);
    std::string error;
    if (!text)
        Log::Errorf("ThemeManager: no {} in the content; the dark theme shows as the light one",
                    DARK_TABLE_PATH);
    else if (const Json table = Json::parse(*text, nullptr, false); table.is_discarded())
        Log::Errorf("ThemeManager: {} is not JSON; the dark theme shows as the light one", DARK_TABLE_PATH);
    else if (!_palette.LoadDark(table, error))
        Log::Errorf("ThemeManager: {}: {}; the dark theme shows as the light one", DARK_TABLE_PATH, error);
    _scene.theme = &_palette;
}

ThemeManager::~ThemeManager() {
    // The palette dies with this object, so the scene must not keep its address; a palette set by
    // someone else stays.
    if (_scene.theme == &_palette)
        _scene.theme = nullptr;
    if (Instance == this)
        Instance = nullptr;
}

void ThemeManager::Apply() {
    _palette.SetDark(_account.DarkTheme());
    _palette.SetColorBlind(_account.ColorBlind());
    _scene.GetScheduler().reducedMotion = _account.ReducedMotion();
}
