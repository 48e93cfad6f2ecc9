// Opening a prize box.
#include "profile/PrizeBoxModel.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/RandomAndTime.h"

std::vector<RewardItemModel> PrizeBoxModel::Open() const {
    if (data.items.empty()) {
        Log::Errorf("PrizeBox {} has no entries", data.id);
        return {};
    }
    const auto& entry = WordSearch::Utils::GetRandomRewardByWeight(data.items);
    // Authored ranges are trusted, but a reversed one must not draw outside it.
    const int low = std::min(entry.minQuantity, entry.maxQuantity);
    const int high = std::max(entry.minQuantity, entry.maxQuantity);
    const int quantity = Services::Get().Random().Range(low, high + 1);
    return {RewardItemModel{entry.type, quantity, this}};
}
