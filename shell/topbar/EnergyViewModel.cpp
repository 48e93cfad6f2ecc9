// The energy status label, refreshed on the same fixed-rate step as the energy bar.
#include "shell/topbar/EnergyViewModel.h"

#include <fmt/format.h>

#include "engine/Node.h"
#include "engine/Text.h"
#include "profile/InventoryManager.h"
#include "shell/topbar/EnergyBarViewModel.h"

// Rewrites one label with the energy, its maximum and the refill time, at most once per frame.
void EnergyViewModel::Awake() {
    energyText = GetNode().GetComponentInChildren<Text>();
}

void EnergyViewModel::Update(float dt) {
    _stepTime += dt;
    if (_stepTime < EnergyBarViewModel::FIXED_STEP)
        return;
    // Drops the remainder instead of looping: a 0.05 s frame gives one refresh, where the bar's
    // loop runs two steps.
    _stepTime = 0;
    if (!energyText)
        return;
    // Looked up until the inventory returns a model, then kept.
    if (!energyModel)
        energyModel = InventoryManager::Get().GetCommodityModel(CommodityType::ENERGY);
    if (!energyModel)
        return;
    const std::int32_t quantity = energyModel->Quantity();
    energyText->SetText(fmt::format("Energy: {}/{} Cooldown: {}", quantity, energyModel->maxQuantity,
                                    EnergyBarViewModel::FormatCountdown(energyModel->rechargeTimeLeftMilli)));
}
