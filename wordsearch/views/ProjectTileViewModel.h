// A flying token (the hint's): moves in a straight line to a target at a fixed speed, calls back, and goes.
#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"

class ProjectTileViewModel final : public Component {
public:
    // Flies to the world point `target` at `speed` canvas units per second, then calls `callback` and
    // destroys its node. The callback runs only if the token is still alive: keep the token under the node
    // whose members the callback touches, so the two go together.
    void FlyTo(Vec2 target, float speed, std::function<void()> callback);
    // Flies to a node's centre as it stands when the flight starts.
    void FlyTo(const Node& target, float speed, std::function<void()> callback);
};
