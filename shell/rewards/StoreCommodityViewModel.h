// A commodity as the store and the reward popups show it: its icon and the quantity ("1,250").
#pragma once

#include "engine/Component.h"
#include "profile/CommodityDataModel.h"

class Image;
class Text;

class StoreCommodityViewModel final : public Component {
public:
    void Init(const CreditCommodityDataModel& credit);
    const CreditCommodityDataModel& Credit() const { return _credit; }
    // The node whose position reward icons start from.
    Node& IconNode() const;

    void Awake() override;

private:
    Image* commodityImage = nullptr;  // non-owning: children of this view
    Text* quantityText = nullptr;
    CreditCommodityDataModel _credit;
};
