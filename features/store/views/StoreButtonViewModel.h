// The buy button of a store row or an offer: the price, the pre-sale price struck through, the colour of the
// item's style, a shine on the highlighted styles; a tap shows the loading overlay and starts the purchase.
#pragma once

#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "features/store/StoreItemDataModel.h"
#include "foundation/Event.h"
#include "foundation/Json.h"

class IStorePurchaseView;
class Image;
class StoreCommodityViewModel;
class Text;

class StoreButtonViewModel final : public Component {
public:
    struct Style {
        Color button;
        Color label;
    };
    // The base style of a ui type: the *_HIGHLIGHT styles take the colour of their base.
    static StoreItemUIType BaseStyle(StoreItemUIType type);
    static bool IsHighlight(StoreItemUIType type);

    // The offer popup's button: a tap counts as a positive offer decision, not a store click.
    bool isOffer = false;

    // `views` are the commodity views of the row or offer (the claim starts at them); `notify` hears how the
    // purchase ends and `notifyNode` is where the claim starts for a commodity without a view. Not owned:
    // they live as long as this button.
    void Init(const StoreItemDataModel& item, std::vector<StoreCommodityViewModel*> views,
              IStorePurchaseView* notify, Node* notifyNode);
    void OnClick();

    const StoreItemDataModel& Item() const { return _item; }
    bool IsOldPriceShown() const;
    bool IsShineShown() const;

    // Reads "isOffer" and the styles "blue", "red", "yellow", "green": {"button": colour, "label": colour}.
    void Configure(const Json& data);
    void Awake() override;

private:
    Image* _background = nullptr;  // non-owning: parts of this button
    Text* _price = nullptr;
    Node* _oldPrice = nullptr;
    Text* _oldPriceText = nullptr;
    Node* _shine = nullptr;
    StoreItemDataModel _item;
    std::vector<StoreCommodityViewModel*> _views;  // non-owning: siblings in the row or offer
    IStorePurchaseView* _notify = nullptr;         // non-owning
    Node* _notifyNode = nullptr;                   // non-owning
    std::array<Style, 4> _styles{};                // by base style: blue, red, yellow, green
    Subscription _click;
};
