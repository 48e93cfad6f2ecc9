// The one table of the application's views: each screen, popup and widget component is one line in
// shell/Views.cpp, which registers its component factory with the prefab loader and, for screens and
// popups, the asset it is built from.
#pragma once

#include <concepts>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Prefab.h"
#include "foundation/Enums.h"
#include "platform/Required.h"

class ViewRegistry final {
public:
    ViewRegistry();
    ~ViewRegistry();
    ViewRegistry(const ViewRegistry&) = delete;
    ViewRegistry& operator=(const ViewRegistry&) = delete;

    static ViewRegistry* Instance;

    static ViewRegistry& Get() { return RequireInstance(Instance, "ViewRegistry"); }

    // A component type the prefabs name by `typeName`. A type with `Configure(const Json&)` reads its
    // prefab fields through it.
    template <class T>
    void Component(const std::string& typeName) {
        ComponentRegistry::Register(typeName, [](const Json& data, Node&) {
            auto view = std::make_unique<T>();
            if constexpr (requires(T & t) { t.Configure(data); })
                view->Configure(data);
            return view;
        });
    }
    template <class T>
    void Screen(ScreenType type, const std::string& assetName, const std::string& typeName) {
        Component<T>(typeName);
        _screens[type] = assetName;
    }
    template <class T>
    void Popup(PopupType type, const std::string& assetName, const std::string& typeName) {
        Component<T>(typeName);
        _popups[type] = assetName;
    }

    std::optional<std::string> ScreenAsset(ScreenType type) const;
    std::optional<std::string> PopupAsset(PopupType type) const;
    // Whether a screen or popup line names this asset (so the asset table knows it too).
    bool NamesAsset(std::string_view assetName) const;

private:
    std::map<ScreenType, std::string> _screens;
    std::map<PopupType, std::string> _popups;
};

// Fills the registry with every view of the game (shell/Views.cpp).
void RegisterViews(ViewRegistry& registry);
