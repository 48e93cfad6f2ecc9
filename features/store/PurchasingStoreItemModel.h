// The purchase in progress (or a paid purchase granted later): the item, where its claim starts and the view
// to tell how it ended.
#pragma once

#include <any>
#include <string>

#include "features/store/StoreItemDataModel.h"

class IStorePurchaseView;

struct PurchasingStoreItemModel {
    StoreItemDataModel StoreItemData;
    // The start points of the claim, as the view that started the purchase left them (a view-layer type).
    std::any StoreCommodityViewModels;
    IStorePurchaseView* view = nullptr;  // not owned; cleared when the view goes away
    std::string transactionId;           // set once the service reports the purchase
    bool restored = false;               // paid in an earlier run or while another purchase ran
};
