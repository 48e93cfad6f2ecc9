// Clips what its node's subtree draws, and where it takes taps, to the node's rect (a scrolling list's
// viewport). Nested masks clip to what they share.
#pragma once

#include <memory>

#include "engine/Component.h"

class RectMask final : public Component {
public:
    std::unique_ptr<Component> CloneFor(Node&) const override { return std::make_unique<RectMask>(); }
};
