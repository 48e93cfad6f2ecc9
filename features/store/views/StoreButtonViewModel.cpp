// The buy button's look and its tap.
#include "features/store/views/StoreButtonViewModel.h"

#include "engine/Button.h"
#include "engine/GameAudio.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Prefab.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "features/analytics/AnalyticManager.h"
#include "features/store/StoreManager.h"
#include "features/store/views/StoreClaimOrigin.h"
#include "features/store/views/StoreTexts.h"
#include "shell/LoadingViewModel.h"
#include "shell/rewards/StoreCommodityViewModel.h"

namespace {
// Dresses a buy button for one item and turns a tap into a purchase. Configure fills the four
// styles from the prefab data, Awake finds the button's parts and subscribes to its click, and
// Init then applies an item's price, colours and shine. A style is looked up in two steps:
// BaseStyle reduces a highlighted type to its plain colour, and StyleIndex maps that to a slot in
// _styles, with blue as slot 0. OnClick uses the item and views stored by the last Init, so Init
// must run before the first tap.
std::size_t StyleIndex(StoreItemUIType base) {
    switch (base) {
        case StoreItemUIType::RED:
            return 1;
        case StoreItemUIType::YELLOW:
            return 2;
        case StoreItemUIType::GREEN:
            return 3;
        default:
            return 0;
    }
}
}  // namespace

// Types outside the red, yellow and green families fall back to BLUE, so an unexpected value still
// gets a usable style. RED_HIGHLIGHT becomes RED and so ends up at index 1.
StoreItemUIType StoreButtonViewModel::BaseStyle(StoreItemUIType type) {
    switch (type) {
        case StoreItemUIType::RED_HIGHLIGHT:
            return StoreItemUIType::RED;
        case StoreItemUIType::YELLOW_HIGHLIGHT:
            return StoreItemUIType::YELLOW;
        case StoreItemUIType::GREEN_HIGHLIGHT:
            return StoreItemUIType::GREEN;
        case StoreItemUIType::RED:
        case StoreItemUIType::YELLOW:
        case StoreItemUIType::GREEN:
            return type;
        default:
            return StoreItemUIType::BLUE;
    }
}

bool StoreButtonViewModel::IsHighlight(StoreItemUIType type) {
    return type == StoreItemUIType::RED_HIGHLIGHT || type == StoreItemUIType::YELLOW_HIGHLIGHT ||
           type == StoreItemUIType::GREEN_HIGHLIGHT;
}

void StoreButtonViewModel::Configure(const Json& data) {
    isOffer = PrefabRead::Bool(data, "isOffer", isOffer);
    // The order must match the indices StyleIndex returns: "yellow" is read into slot 2, which
    // StyleIndex gives for YELLOW.
    const char* names[] = {"blue", "red", "yellow", "green"};
    for (std::size_t i = 0; i < _styles.size(); ++i) {
        // Each slot is reset first, so a style that is missing or is not an object ends up blue
        // with a white label, and a partial one keeps the default for the absent colour.
        _styles[i] = {Color::Rgb255(66, 99, 214), Colors::WHITE};
        if (auto it = data.find(names[i]); it != data.end() && it->is_object()) {
            if (auto b = it->find("button"); b != it->end())
                _styles[i].button = PrefabRead::ReadColor(*b, _styles[i].button);
            if (auto l = it->find("label"); l != it->end())
                _styles[i].label = PrefabRead::ReadColor(*l, _styles[i].label);
        }
    }
}

// Each part is optional: a missing node leaves its pointer null, and Init skips that part.
void StoreButtonViewModel::Awake() {
    Node& root = GetNode();
    _background = root.GetComponent<Image>();
    if (Node* n = root.Find("Price"))
        _price = n->GetComponent<Text>();
    _oldPrice = root.Find("OldPrice");
    if (Node* n = root.Find("OldPrice/Text"))
        _oldPriceText = n->GetComponent<Text>();
    _shine = root.Find("Shine");
    if (auto* button = root.GetComponent<Button>())
        _click = button->OnClick.Subscribe([this] { OnClick(); });
}

void StoreButtonViewModel::Init(const StoreItemDataModel& item, std::vector<StoreCommodityViewModel*> views,
                                IStorePurchaseView* notify, Node* notifyNode) {
    // The button keeps its own copy, so a tap buys the item that was shown even if the catalogue
    // has been replaced since.
    _item = item;
    _views = std::move(views);
    _notify = notify;
    _notifyNode = notifyNode;
    const Style& style = _styles[StyleIndex(BaseStyle(item.uiType))];
    if (_background)
        _background->color = style.button;
    if (_price) {
        _price->SetText(item.GetLocalizedPrice());
        _price->color = style.label;
    }
    const auto oldPrice = item.GetOriginalLocalizedPrice();
    if (_oldPrice)
        _oldPrice->SetActive(oldPrice.has_value());
    // _oldPriceText is found beneath OldPrice, so when it is set _oldPrice is set as well and can
    // be used without another check.
    if (_oldPriceText && oldPrice) {
        _oldPriceText->SetText(*oldPrice);
        // Measured after SetText so that the line fits the new price, with 12 units to spare: a
        // text 100 wide gets a line of 112.
        if (Node* strike = _oldPrice->Find("Strike"))
            strike->rect.sizeDelta.x = _oldPriceText->GetPreferredWidth() + 12;
    }
    if (_shine) {
        _shine->SetActive(IsHighlight(item.uiType));
        if (IsHighlight(item.uiType)) {
            // A slow breath of light over the button marks the best packs.
            Tweens::Kill(*_shine);
            // Loops without end, so the earlier fade is killed first; otherwise a second Init
            // would leave two fades driving the same node.
            Tweens::Fade(*_shine, 0.25f, 0.9f).SetEase(Ease::IN_OUT_SINE).SetLoops(-1, true);
        }
    }
}

bool StoreButtonViewModel::IsOldPriceShown() const {
    return _oldPrice && _oldPrice->ActiveSelf();
}

bool StoreButtonViewModel::IsShineShown() const {
    return _shine && _shine->ActiveSelf();
}

void StoreButtonViewModel::OnClick() {
    PlaySfx(AudioID::BUTTON_CLICK);
    LoadingViewModel::Get().Show(StoreTexts::Localized("TextConnecting"));
    StoreClaimOrigin origin;
    // The order of the views is kept, and GetItemViewModelByType returns the first match, so with
    // two views of one type the claim starts at the earlier one.
    for (const StoreCommodityViewModel* view : _views)
        origin.commodityViews.emplace_back(view->Credit().Type(), view->IconNode().WorldCenter());
    if (_notifyNode)
        origin.notifiedView = _notifyNode->WorldCenter();
    // The origin travels as a std::any, so whoever reads it back must ask for exactly
    // StoreClaimOrigin.
    StoreManager::Get().Purchase(_item, std::move(origin), _notify);
    // Purchase returns nothing, so the tap is tracked whether or not a purchase was started.
    if (isOffer)
        AnalyticManager::Get().TrackIapOfferDecision(_item.id, _item.priceId, true);
    else
        AnalyticManager::Get().TrackStoreItemClick(_item.id, _item.priceId);
}
