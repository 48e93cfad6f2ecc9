// The development scenes shown by the game binary until the real screens exist: the gallery and the board.
#pragma once

#include <memory>
#include <string>

class Scene;
class HeadlessDriver;

namespace DevScene {
// Puts the gallery prefab under the scene root; false when the bundle lacks it.
bool ShowGallery(Scene& scene);
}  // namespace DevScene
