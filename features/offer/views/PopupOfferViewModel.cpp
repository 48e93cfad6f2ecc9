// The offer popup's grid, purchase answers and confirmed close.
#include "features/offer/views/PopupOfferViewModel.h"

#include <string>

#include "engine/Button.h"
#include "engine/GameAudio.h"
#include "engine/Node.h"
#include "engine/Prefab.h"
#include "engine/Scheduler.h"
#include "engine/Text.h"
#include "features/analytics/AnalyticManager.h"
#include "features/store/PurchasingStoreItemModel.h"
#include "features/store/views/StoreButtonViewModel.h"
#include "platform/Log.h"
#include "shell/MyAssetManager.h"
#include "shell/PopupManager.h"
#include "shell/rewards/StoreCommodityViewModel.h"

// Shows one offer with its commodities in a centred grid and leads the player to either a purchase
// or a confirmed exit. Awake finds the prefab's parts, Init fills them from the opener's data, and
// the buy button reports back through OnPurchaseSuccess and OnPurchaseFailed. The close button
// opens a confirmation whose action leads to CloseOffer, which runs the opener's callback; a
// purchase closes the popup after a delay without running it.
void PopupOfferViewModel::Configure(const Json& data) {
    if (auto it = data.find("itemScale"); it != data.end())
        itemScale = PrefabRead::ReadVec2(*it, itemScale);
    if (auto it = data.find("cellSize"); it != data.end())
        _cellSize = PrefabRead::ReadVec2(*it, _cellSize);
    // At least 1, because LayOutItems divides by the column count.
    _columns =
        std::max(1, static_cast<int>(PrefabRead::Float(data, "columns", static_cast<float>(_columns))));
}

void PopupOfferViewModel::Awake() {
    BasePopupViewModel::Awake();
    Node& root = GetNode();
    if (Node* n = root.Find("Title"))
        titleText = n->GetComponentInChildren<Text>();
    if (Node* n = root.Find("Message"))
        messageText = n->GetComponent<Text>();
    itemGrid = root.Find("ItemGrid");
    if (Node* n = root.Find("OfferBuyButton"))
        buyButton = n->GetComponent<StoreButtonViewModel>();
    if (Node* n = root.Find("OfferCloseButton"))
        if (auto* button = n->GetComponent<Button>())
            _subs += button->OnClick.Subscribe([this] { OnCloseClick(); });
    if (!itemGrid || !buyButton)
        Log::Error("PopupOfferPrefab lacks its ItemGrid or its OfferBuyButton");
    // The confirmation may outlive this popup: its action reaches the popup only while it lives.
    _self = std::make_shared<PopupOfferViewModel*>(this);
    // The action holds the shared cell weakly, so a copy kept by the confirmation does not keep
    // the cell alive. It checks the pointer inside as well, which the destructor clears.
    _closeAction = [self = std::weak_ptr<PopupOfferViewModel*>(_self)] {
        if (auto alive = self.lock(); alive && *alive)
            (*alive)->CloseOffer();
    };
}

PopupOfferViewModel::~PopupOfferViewModel() {
    if (_self)
        *_self = nullptr;
}

void PopupOfferViewModel::Init(const ViewData& data) {
    storeItemDataModel = DataAt<StoreItemDataModel>(data, 0);
    // A missing title or message leaves the prefab's own text in place.
    if (auto title = DataAt<std::string>(data, 1); title && titleText)
        titleText->SetText(*title);
    if (auto message = DataAt<std::string>(data, 2); message && messageText)
        messageText->SetText(*message);
    // Taken before the offer is checked, so a popup opened without an offer still runs the
    // callback when its close is confirmed.
    _closeCallback = CallbackAt(data, 3);
    if (!storeItemDataModel) {
        Log::Error("PopupOfferViewModel Init without an offer");
        return;
    }
    if (itemGrid) {
        for (const auto& credit : storeItemDataModel->creditCommodities) {
            auto* view =
                MyAssetManager::Get().LoadUnder<StoreCommodityViewModel>(COMMODITY_PREFAB, *itemGrid);
            // A commodity whose view fails to load is left out of the list, so the grid closes up
            // instead of showing a gap.
            if (!view)
                continue;
            view->Init(credit);
            itemViewModels.push_back(view);
        }
        // Laid out after the loop, because centring needs the final number of views.
        LayOutItems();
    }
    if (buyButton) {
        buyButton->isOffer = true;
        // Must follow the grid step: the button is given the views made there. Passing this popup
        // as the purchase view is what brings the purchase results back here.
        buyButton->Init(*storeItemDataModel, itemViewModels, this, &GetNode());
    }
    AnalyticManager::Get().TrackIapOfferShowed(storeItemDataModel->id, storeItemDataModel->priceId);
}

void PopupOfferViewModel::LayOutItems() {
    // Rows of `_columns` cells, each row centred, the block centred in the grid.
    const int count = static_cast<int>(itemViewModels.size());
    // Rounds up: 5 items in 3 columns give (5 + 2) / 3 = 2 rows.
    const int rows = (count + _columns - 1) / _columns;
    for (int i = 0; i < count; ++i) {
        const int row = i / _columns;
        // The last row may be short, and it is centred on its own count. With 5 items, 3 columns
        // and cells of 300 by 320, the first row sits at x -300, 0, 300 and y -160, the second at
        // x -150, 150 and y 160.
        const int inRow = std::min(_columns, count - row * _columns);
        const int column = i % _columns;
        Node& node = itemViewModels[static_cast<std::size_t>(i)]->GetNode();
        node.rect.anchorMin = node.rect.anchorMax = {0.5f, 0.5f};
        node.rect.pivot = {0.5f, 0.5f};
        node.rect.scale = itemScale;
        node.rect.anchoredPosition = {
            (static_cast<float>(column) - (static_cast<float>(inRow) - 1) / 2) * _cellSize.x,
            (static_cast<float>(row) - (static_cast<float>(rows) - 1) / 2) * _cellSize.y};
    }
}

void PopupOfferViewModel::OnCloseClick() {
    // After a purchase the timed close is already on its way, so the player is not asked to
    // confirm leaving.
    if (IsClosing() || _bought)
        return;
    PlaySfx(AudioID::BUTTON_CLICK);
    PopupManager::Get().OpenPopup(PopupType::POPUP_CONFIRM, {_closeAction, std::function<void()>{}});
}

void PopupOfferViewModel::CloseOffer() {
    // The confirmation can be answered when this popup is already closing; the decision and the
    // callback are then skipped.
    if (IsClosing())
        return;
    if (storeItemDataModel)
        AnalyticManager::Get().TrackIapOfferDecision(storeItemDataModel->id, storeItemDataModel->priceId,
                                                     false);
    // Copied first: the callback may open this popup's type again (the next energy choice), which waits for
    // the popup manager's next update, after this one has left the stack.
    auto callback = _closeCallback;
    Close(false);
    if (callback)
        callback();
}

void PopupOfferViewModel::OnPurchaseSuccess(const PurchasingStoreItemModel&) {
    // Set at once, not when the timer fires, so the close button stays quiet during the delay.
    _bought = true;
    Timers::After(GetNode(), CLOSE_AFTER_PURCHASE_SECONDS, [this] { Close(false); });
}

// A failed purchase leaves the popup open and _bought unset, so the close button still works as
// before.
void PopupOfferViewModel::OnPurchaseFailed(const PurchasingStoreItemModel& purchase) {
    Log::Error("PopupStoreViewModel== OnPurchaseFailed " + purchase.StoreItemData.id);
}
