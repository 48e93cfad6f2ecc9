// The coin counter: the inventory's COIN quantity in the short number form, counted up on every change.
#include "shell/topbar/GoldBarViewModel.h"

#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "foundation/Utils.h"
#include "profile/InventoryManager.h"
#include "shell/rewards/RewardHold.h"

std::int64_t GoldBarViewModel::ShownCoins() {
    // The coins of icons still flying are not shown yet: the counter moves when they land.
    const std::int64_t shown =
        InventoryManager::Get().GetQuantity(CommodityType::COIN) - RewardHolds::Held(CommodityType::COIN);
    return shown > 0 ? shown : 0;
}

// Shows the coin quantity through a counter that formats each number on the way. Awake builds the
// counter, which Start needs; Start subscribes to inventory changes, reacts to those of COIN, and
// sets the opening quantity without a count. Arriving rewards pulse the background.
void GoldBarViewModel::Awake() {
    Node& node = GetNode();
    backgroundRect = node.Find("Background");
    if (Node* t = node.Find("GoldText"))
        goldText = t->GetComponent<Text>();
    _counter = std::make_unique<CountUpText>(
        node, goldText, [](std::int64_t v) { return WordSearch::Utils::FormatNumber(v); }, COUNT_SECONDS);
}

void GoldBarViewModel::Start() {
    _commodityChange = InventoryManager::Get().OnCommodityChange.Subscribe(
        [this](const CommodityModel& model, std::int32_t, bool) {
            if (model.type == CommodityType::COIN)
                _counter->CountTo(ShownCoins());
        });
    _holdChange = RewardHolds::OnChanged().Subscribe([this](CommodityType type) {
        if (type == CommodityType::COIN)
            _counter->CountTo(ShownCoins());
    });
    _counter->Set(ShownCoins());
}

void GoldBarViewModel::OnCollisionEvent() {
    // Without a "Background" child the whole bar pulses. The earlier pulse is ended first, so
    // icons arriving close together do not stack their scaling.
    Node* target = backgroundRect ? backgroundRect : &GetNode();
    Tweens::Kill(*target, true);
    Tweens::PunchScale(*target, {0.12f, 0.12f}, 0.25f, 6);
}
