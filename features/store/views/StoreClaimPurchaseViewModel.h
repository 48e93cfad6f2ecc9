// The claim of a granted purchase: one reward icon per grant entry, starting at the commodity view that
// showed it, lining up in slots around the middle of the screen and flying into the top bar's energy bar.
// The claim goes when the first icon arrives.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

struct PurchasingStoreItemModel;
class CommodityRewardViewModel;

class StoreClaimPurchaseViewModel final : public Component {
public:
    static constexpr float ICON_SCALE = 0.7f;
    static constexpr float SLOT_DELAY = 0.2f;
    static constexpr float SLOT_MOVE_SECONDS = 0.35f;
    static constexpr float FLY_DELAY = 2.0f;  // after lining up
    static constexpr float SLOT_SPACING =
        200;  // units of the claim between slots: five fit across the screen

    // Slot of entry `index` of `count`, in slots from the middle: -1, 0, 1 for three; -0.5, 0.5 for two.
    static float SlotOf(int index, int count);

    void Init(const PurchasingStoreItemModel& purchase);
    const std::vector<CommodityRewardViewModel*>& Icons() const { return _icons; }

private:
    std::vector<CommodityRewardViewModel*> _icons;  // non-owning: children of this claim
};
