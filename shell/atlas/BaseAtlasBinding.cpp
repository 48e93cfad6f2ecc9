// Atlas look-ups and the lazy creation of a binding asset.
#include "shell/atlas/BaseAtlasBinding.h"

#include "engine/Assets.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "platform/Log.h"
#include "shell/MyAssetManager.h"

// Fills a set of picture names from prefab data, reports on waking the ones the bundle lacks, and
// answers look-ups only for names found in both. Entries that are not strings are skipped, and a
// repeated name is kept once.
void BaseAtlasBinding::Configure(const Json& data) {
    if (auto it = data.find("sprites"); it != data.end() && it->is_array())
        for (const auto& name : *it)
            if (name.is_string())
                atlas.insert(name.get<std::string>());
}

void BaseAtlasBinding::Awake() {
    for (const auto& name : atlas)
        if (!Assets::Get().GetSprite(name))
            Log::Errorf("Atlas {} lists the picture {} that the bundle lacks", GetNode().Name(), name);
}

std::optional<std::string> BaseAtlasBinding::GetSprite(std::string_view name) const {
    if (name.empty())
        return std::nullopt;
    auto it = atlas.find(name);
    if (it == atlas.end() || !Assets::Get().GetSprite(name))
        return std::nullopt;
    // Returns a copy of the stored name, so the result does not depend on the caller's view.
    return *it;
}

BaseAtlasBinding* AtlasBindings::Create(std::string_view assetName) {
    return MyAssetManager::Get().LoadUnder<BaseAtlasBinding>(assetName, Scene::Get().Root());
}
