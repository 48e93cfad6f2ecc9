// The view of the tutorial layer (dim layer, messages, arrows): checks once a frame that a running step
// still has something to tap.
#pragma once

#include "engine/Component.h"

class TutorialLayerViewModel final : public Component {
public:
    void Update(float dt) override;
};
