// The energy counter: follows the inventory's change event, and a fixed-rate step that catches energy
// refilled by the clock (which raises no event) and runs the countdown.
#include "shell/topbar/EnergyBarViewModel.h"

#include <fmt/format.h>

#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "profile/InventoryManager.h"
#include "shell/rewards/RewardHold.h"

// Shows the energy quantity with its maximum, and a countdown while a refill is running. Start
// takes the inventory's ENERGY model and draws it once; after that, change events and FixedStep
// both lead to ShowEnergy, which hands the number to the counter. FixedStep also shows or hides
// the countdown and moves the energy text to match.
std::string EnergyBarViewModel::FormatCountdown(std::int64_t milliseconds) {
    // Part seconds are cut off and negative times count as 0: 3,725,000 ms is 3725 s, shown as
    // "02:05" without its hour.
    const std::int64_t totalSeconds = milliseconds > 0 ? milliseconds / 1000 : 0;
    return fmt::format("{:02}:{:02}", (totalSeconds / 60) % 60, totalSeconds % 60);
}

void EnergyBarViewModel::Awake() {
    Node& node = GetNode();
    backgroundRect = node.Find("Background");
    energyValueNode = node.Find("EnergyValue");
    energyValueText = energyValueNode ? energyValueNode->GetComponent<Text>() : nullptr;
    timeCooldownGo = node.Find("Cooldown");
    if (Node* t = node.Find("CooldownText"))
        timeCooldownText = t->GetComponent<Text>();
    // The formatter reads _shownMax at each draw, so ShowEnergy must set it before it moves the
    // counter.
    _counter = std::make_unique<CountUpText>(
        node, energyValueText, [this](std::int64_t v) { return fmt::format("{0} / {1}", v, _shownMax); },
        COUNT_SECONDS);
    if (timeCooldownGo)
        timeCooldownGo->SetActive(false);
}

void EnergyBarViewModel::Start() {
    _commodityChange = InventoryManager::Get().OnCommodityChange.Subscribe(
        [this](const CommodityModel& model, std::int32_t, bool) {
            if (model.type == CommodityType::ENERGY)
                ShowEnergy(true);
        });
    _holdChange = RewardHolds::OnChanged().Subscribe([this](CommodityType type) {
        if (type == CommodityType::ENERGY)
            ShowEnergy(true);
    });
    energyModel = InventoryManager::Get().GetCommodityModel(CommodityType::ENERGY);
    ShowEnergy(false);
    FixedStep();
}

void EnergyBarViewModel::ShowEnergy(bool animate) {
    if (!energyModel)
        return;
    // Energy of icons still flying is not shown yet: the counter moves when they land.
    const std::int64_t held = RewardHolds::Held(CommodityType::ENERGY);
    const std::int32_t quantity = energyModel->Quantity();
    const auto shown = static_cast<std::int32_t>(quantity > held ? quantity - held : 0);
    _shownMax = energyModel->maxQuantity;
    lastEnergy = quantity;
    if (animate)
        _counter->CountTo(shown);
    else
        _counter->Set(shown);
}

void EnergyBarViewModel::Update(float dt) {
    _stepTime += dt;
    // Time left over is carried to the next frame: 0.05 s runs two steps and keeps about 0.01 s.
    while (_stepTime >= FIXED_STEP) {
        _stepTime -= FIXED_STEP;
        FixedStep();
    }
}

void EnergyBarViewModel::FixedStep() {
    if (!energyModel)
        return;
    tempInt = energyModel->Quantity();
    // A gain that lifts the energy to its maximum leaves the refill clock as it was (it resumes when the
    // energy falls again): full energy shows no countdown.
    const std::int64_t timeLeft = energyModel->IsCapped() ? 0 : energyModel->rechargeTimeLeftMilli;
    if (timeLeft > 0) {
        if (timeCooldownGo && !timeCooldownGo->ActiveSelf()) {
            timeCooldownGo->SetActive(true);
            if (energyValueNode)
                energyValueNode->rect.anchoredPosition = ENERGY_POS_WITH_TIMER;
        }
        if (timeCooldownText)
            timeCooldownText->SetText(FormatCountdown(timeLeft));
    } else if (timeCooldownGo && timeCooldownGo->ActiveSelf()) {
        timeCooldownGo->SetActive(false);
        if (energyValueNode)
            energyValueNode->rect.anchoredPosition = ENERGY_POS_NO_TIMER;
    }
    if (tempInt != lastEnergy)
        ShowEnergy(true);
}

bool EnergyBarViewModel::IsCountdownShown() const {
    return timeCooldownGo && timeCooldownGo->ActiveSelf();
}

void EnergyBarViewModel::OnCollisionEvent() {
    Node* target = backgroundRect ? backgroundRect : &GetNode();
    Tweens::Kill(*target, true);
    Tweens::PunchScale(*target, {0.12f, 0.12f}, 0.25f, 6);
}
