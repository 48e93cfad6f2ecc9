// One row of the store: the item's commodities side by side, the frame of its style, the sale badge and the
// buy button.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "features/store/StoreItemDataModel.h"
#include "foundation/Json.h"

class IStorePurchaseView;
class StoreButtonViewModel;
class StoreCommodityViewModel;

class StoreRowViewModel final : public Component {
public:
    static constexpr const char* COMMODITY_PREFAB = "StoreCommodityItemPrefab";

    // The row frame of a ui type: "Blue2-Outline", "Yellow-Outline", "Green-Outline" or "Red-Outline".
    static std::string FrameSprite(StoreItemUIType type);

    // Builds the commodity views and initialises the buy button; `popup` hears how the purchase ends.
    void Init(const StoreItemDataModel& item, IStorePurchaseView& popup, Node& popupNode);

    const StoreItemDataModel& Item() const { return _item; }
    const std::vector<StoreCommodityViewModel*>& CommodityViews() const { return _views; }
    StoreButtonViewModel* BuyButton() const { return _button; }
    bool IsSaleBadgeShown() const;

    // "itemsWidth": the width the commodities share; "maxItemScale", "itemSpacing", "badgePadding".
    void Configure(const Json& data);
    void Awake() override;

private:
    Node* _items = nullptr;  // non-owning: parts of this row
    Node* _saleBadge = nullptr;
    StoreButtonViewModel* _button = nullptr;
    std::vector<StoreCommodityViewModel*> _views;  // non-owning: children of _items
    StoreItemDataModel _item;
    float _itemsWidth = 720;
    float _maxItemScale = 0.7f;
    float _itemSpacing = 4;
    float _badgePadding = 60;  // the badge is as wide as its text and this
};
