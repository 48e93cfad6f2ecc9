// The asset table: short asset names turned into new node trees from the content bundle. A name outside
// the table, or one the bundle cannot build, is a loud error naming it.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/Required.h"
class Node;

class MyAssetManager final {
public:
    MyAssetManager();
    ~MyAssetManager();
    MyAssetManager(const MyAssetManager&) = delete;
    MyAssetManager& operator=(const MyAssetManager&) = delete;

    static MyAssetManager* Instance;

    static MyAssetManager& Get() { return RequireInstance(Instance, "MyAssetManager"); }

    // In the table, or a screen or popup of the view table: a new view is one line there, not two.
    bool IsKnown(std::string_view name) const;
    // A new tree of the named asset (the caller places it), or null (logged) when the name is not in the
    // table or the bundle cannot build it.
    std::unique_ptr<Node> LoadObject(std::string_view name) const;
    // Loads the asset under `parent` and returns the component `T` of its root; null (logged) when the asset
    // or the component is missing.
    template <class T>
    T* LoadUnder(std::string_view name, Node& parent) const;

    const std::set<std::string, std::less<>> assetPath;
};

#include "engine/Node.h"
#include "platform/Log.h"

template <class T>
T* MyAssetManager::LoadUnder(std::string_view name, Node& parent) const {
    auto tree = LoadObject(name);
    if (!tree)
        return nullptr;
    Node& placed = parent.AddChild(std::move(tree));
    T* component = placed.GetComponent<T>();
    if (!component) {
        Log::Errorf("Asset {} has no {} on its root", name, typeid(T).name());
        placed.Destroy();
    }
    return component;
}
