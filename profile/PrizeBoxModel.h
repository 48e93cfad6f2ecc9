// A live prize box and the reward items it yields.
#pragma once

#include <cstdint>
#include <vector>

#include "profile/PrizeBoxDataModel.h"

class PrizeBoxModel;

// One reward: what, how many, and the box it came from (null for rewards made by code, such as ad rewards).
// The box pointer is non-owning; boxes live as long as the prize-box manager.
struct RewardItemModel {
    CommodityType type = CommodityType::ENERGY;
    std::int32_t quantity = 0;
    const PrizeBoxModel* prizeBox = nullptr;
};

class PrizeBoxModel final {
public:
    explicit PrizeBoxModel(PrizeBoxDataModel d) : data(std::move(d)) {}

    // One entry picked by weight and a quantity drawn from its range, as a list of exactly one reward.
    // A box without entries yields an empty list.
    std::vector<RewardItemModel> Open() const;

    PrizeBoxDataModel data;
};
