// Sprite atlases: a named set of the bundle's pictures that views look icons up in, and the lazily made
// single binding of each atlas asset.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "foundation/Json.h"

class Node;

class BaseAtlasBinding : public Component {
public:
    // The bundle sprite name for `name`; none for an empty name, a name outside the atlas or a picture the
    // bundle lacks.
    std::optional<std::string> GetSprite(std::string_view name) const;

    // Reads the atlas ("sprites": names of pictures under art/) from the prefab.
    void Configure(const Json& data);
    // A listed picture the bundle lacks is a loud error naming it.
    void Awake() override;

    std::set<std::string, std::less<>> atlas;
};

namespace AtlasBindings {
// Builds the binding asset under the scene root and returns its binding component (null, logged, when the
// asset cannot be built).
BaseAtlasBinding* Create(std::string_view assetName);
}  // namespace AtlasBindings

// The one binding of `Derived`: set by the first binding that wakes; on first use without one it is built
// from `Derived::ASSET_NAME`.
template <class Derived>
class AtlasBindingInstance : public BaseAtlasBinding {
public:
    static inline Derived* Instance = nullptr;

    static Derived* Get() {
        if (!Instance)
            AtlasBindings::Create(Derived::ASSET_NAME);
        return Instance;
    }

    void Awake() override {
        BaseAtlasBinding::Awake();
        if (!Instance)
            Instance = static_cast<Derived*>(this);
    }
    ~AtlasBindingInstance() override {
        if (Instance == this)
            Instance = nullptr;
    }
};
