// Fits its node (a direct child of the canvas) to the screen's safe area, the input setting of the scene.
#pragma once

#include "engine/Component.h"

class SafeArea final : public Component {
public:
    void Start() override { Fit(); }
    void Update(float) override { Fit(); }
    void Fit();
    std::unique_ptr<Component> CloneFor(Node&) const override { return std::make_unique<SafeArea>(); }
};
