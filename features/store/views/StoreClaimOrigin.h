// Where the claim of a purchase starts, kept with the purchase when its buy button is pressed: the world
// position of each commodity view of the row or offer, and of the view to notify. Positions rather than the
// views themselves, since a row may be rebuilt or the popup closed before the purchase ends.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "foundation/Enums.h"

struct StoreClaimOrigin {
    std::vector<std::pair<CommodityType, Vec2>> commodityViews;
    std::optional<Vec2> notifiedView;

    // The first commodity view showing `type`, or none.
    std::optional<Vec2> GetItemViewModelByType(CommodityType type) const {
        for (const auto& [t, at] : commodityViews)
            if (t == type)
                return at;
        return std::nullopt;
    }
};
