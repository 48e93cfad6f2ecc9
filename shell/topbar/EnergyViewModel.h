// A one-line energy status label ("Energy: 3/5 Cooldown: 12:40") that a screen may show.
#pragma once

#include "engine/Component.h"

class CommodityModel;
class Text;

class EnergyViewModel final : public Component {
public:
    void Awake() override;
    void Update(float dt) override;

private:
    Text* energyText = nullptr;             // non-owning: this node's or a child's text
    CommodityModel* energyModel = nullptr;  // non-owning: the inventory's ENERGY entry
    float _stepTime = 0;
};
