// The offer popup of the no-energy and lose-streak moments: the offer's commodities in a grid, its price on
// the buy button (bought through the store's purchase path), and a close that asks first; the opener's close
// callback runs only when the player confirms leaving.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Math.h"
#include "features/store/IStorePurchaseView.h"
#include "features/store/StoreItemDataModel.h"
#include "foundation/Json.h"
#include "shell/popups/BasePopupViewModel.h"

class StoreButtonViewModel;
class StoreCommodityViewModel;
class Text;

class PopupOfferViewModel final : public BasePopupViewModel, public IStorePurchaseView {
public:
    static constexpr const char* COMMODITY_PREFAB = "StoreCommodityItemPrefab";
    static constexpr float CLOSE_AFTER_PURCHASE_SECONDS = 2.0f;

    PopupType GetPopupType() const override { return PopupType::POPUP_OFFER; }
    // [offer, title, message] and optionally a close callback without arguments.
    void Init(const ViewData& data) override;
    bool CanUseBackButton() const override { return true; }

    // The close button: asks through the confirmation popup.
    void OnCloseClick();
    // The player confirmed leaving: the decision is sent, the close callback runs and the popup closes.
    void CloseOffer();

    void OnPurchaseSuccess(const PurchasingStoreItemModel& purchase) override;
    void OnPurchaseFailed(const PurchasingStoreItemModel& purchase) override;

    const std::optional<StoreItemDataModel>& Offer() const { return storeItemDataModel; }
    const std::vector<StoreCommodityViewModel*>& ItemViews() const { return itemViewModels; }

    // "itemScale" (x, y), "columns", "cellSize" (x, y) of the item grid.
    void Configure(const Json& data);
    void Awake() override;
    ~PopupOfferViewModel() override;

private:
    void LayOutItems();

    Text* titleText = nullptr;  // non-owning: parts of this popup
    Text* messageText = nullptr;
    Node* itemGrid = nullptr;
    StoreButtonViewModel* buyButton = nullptr;
    std::optional<StoreItemDataModel> storeItemDataModel;
    std::vector<StoreCommodityViewModel*> itemViewModels;  // non-owning: children of itemGrid
    Vec2 itemScale{2, 2};
    int _columns = 3;
    Vec2 _cellSize{300, 320};
    std::shared_ptr<PopupOfferViewModel*> _self;  // shared with the confirmation's action, which checks it
    std::function<void()> _closeAction;
    std::function<void()> _closeCallback;
    bool _bought = false;
    SubscriptionBag _subs;
};
