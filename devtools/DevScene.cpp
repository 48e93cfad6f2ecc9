// Development scenes.
#include "devtools/DevScene.h"

#include "engine/Prefab.h"
#include "engine/Scene.h"

namespace DevScene {
bool ShowGallery(Scene& scene) {
    auto gallery = Prefabs::Instantiate("GalleryPrefab");
    // On null the scene stays as it was.
    if (!gallery)
        return false;
    // The root takes over the tree; `gallery` is empty afterwards.
    scene.Root().AddChild(std::move(gallery));
    return true;
}
}  // namespace DevScene
