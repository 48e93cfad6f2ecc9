// The store row's commodities, frame, badge and button.
#include "features/store/views/StoreRowViewModel.h"

#include <algorithm>

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Prefab.h"
#include "engine/Text.h"
#include "features/store/views/StoreButtonViewModel.h"
#include "features/store/views/StoreTexts.h"
#include "platform/Log.h"
#include "shell/MyAssetManager.h"
#include "shell/atlas/SlicesAtlasBinding.h"
#include "shell/rewards/StoreCommodityViewModel.h"

// Builds a store row out of the nodes of its prefab. Configure reads the layout sizes, Awake finds
// the child nodes, and Init then fills them from one item: frame, commodity views, buy button and
// badge. Both earlier steps must be done before Init, which uses the sizes and nodes they leave in
// the fields. Init adds to the list of views without clearing it, so it expects to run once per
// row. The frame follows the base style of the item's ui type, and styles without a case of their
// own get the blue outline.
std::string StoreRowViewModel::FrameSprite(StoreItemUIType type) {
    switch (StoreButtonViewModel::BaseStyle(type)) {
        case StoreItemUIType::YELLOW:
            return "Yellow-Outline";
        case StoreItemUIType::GREEN:
            return "Green-Outline";
        case StoreItemUIType::RED:
            return "Red-Outline";
        default:
            return "Blue2-Outline";
    }
}

// Each field's present value is passed as the fallback, which makes the header's initialisers the
// defaults. The sizes are read only in Init, so a later change does not rearrange a row already
// built.
void StoreRowViewModel::Configure(const Json& data) {
    _itemsWidth = PrefabRead::Float(data, "itemsWidth", _itemsWidth);
    _maxItemScale = PrefabRead::Float(data, "maxItemScale", _maxItemScale);
    _itemSpacing = PrefabRead::Float(data, "itemSpacing", _itemSpacing);
    _badgePadding = PrefabRead::Float(data, "badgePadding", _badgePadding);
}

void StoreRowViewModel::Awake() {
    _items = GetNode().Find("Items");
    _saleBadge = GetNode().Find("SaleBadge");
    if (Node* n = GetNode().Find("BuyButton"))
        _button = n->GetComponent<StoreButtonViewModel>();
    // Only these two are reported, also when the BuyButton node exists without its component. The
    // sale badge is optional, and Init skips whichever part is null.
    if (!_items || !_button)
        Log::Error("StoreRowPrefab lacks its Items node or its BuyButton");
}

// Keeps its own copy of the item. The commodity views are made before the button is initialised,
// because the button is given the list of them.
void StoreRowViewModel::Init(const StoreItemDataModel& item, IStorePurchaseView& popup, Node& popupNode) {
    _item = item;
    GetNode().SetName("StoreRow_" + item.id);
    if (auto* frame = GetNode().GetComponent<Image>()) {
        const std::string name = FrameSprite(item.uiType);
        auto* atlas = SlicesAtlasBinding::Get();
        // A missing atlas and an unknown sprite name both end as an empty optional, so either way
        // the frame keeps the sprite it had and the name is logged.
        const auto sprite = atlas ? atlas->GetSprite(name) : std::nullopt;
        if (sprite)
            frame->sprite = *sprite;
        else
            Log::Errorf("StoreRowPrefab: the slices atlas has no frame {}", name);
    }

    const int count = static_cast<int>(item.creditCommodities.size());
    if (_items && count > 0) {
        float scale = _maxItemScale;
        float width = 0;
        for (int i = 0; i < count; ++i) {
            auto* view = MyAssetManager::Get().LoadUnder<StoreCommodityViewModel>(COMMODITY_PREFAB, *_items);
            if (!view)
                continue;
            view->Init(item.creditCommodities[static_cast<std::size_t>(i)]);
            _views.push_back(view);
            // The views come from one prefab, so the width of the last one loaded stands for all
            // of them. It stays 0 when none loads.
            width = view->GetNode().rect.sizeDelta.x;
        }
        // Every commodity of the row at one size, as large as the shared width allows.
        const float n = static_cast<float>(_views.size());
        // The gaps come off the shared width first and the rest is divided among the views. With
        // the defaults and views 200 wide, six give (720 - 20) / 1200 = 0.583, while three would
        // give 1.19 and are held at 0.7. The width check also avoids dividing by zero when no view
        // loaded.
        if (width > 0)
            scale = std::min(_maxItemScale, (_itemsWidth - _itemSpacing * (n - 1)) / (width * n));
        const float step = width * scale + _itemSpacing;
        // Centre of the leftmost view, so that the row is balanced around 0. Three views 200 wide
        // at scale 0.7 have a step of 144 and sit at -144, 0 and 144.
        const float first = -(step * (n - 1)) / 2;
        for (std::size_t i = 0; i < _views.size(); ++i) {
            Node& node = _views[i]->GetNode();
            // Anchors and pivot go to the middle because the positions below are distances between
            // centres, measured from the middle of the Items node.
            node.rect.anchorMin = node.rect.anchorMax = {0.5f, 0.5f};
            node.rect.pivot = {0.5f, 0.5f};
            node.rect.scale = {scale, scale};
            node.rect.anchoredPosition = {first + step * static_cast<float>(i), 0};
        }
    }
    // Runs even when the row has no commodity views; the button then gets an empty list.
    if (_button)
        _button->Init(item, _views, &popup, &popupNode);
    if (_saleBadge) {
        // The sale text is a localisation key, and an empty one means the item has no badge.
        _saleBadge->SetActive(!item.saleText.empty());
        if (!item.saleText.empty())
            if (Node* t = _saleBadge->Find("Text"))
                if (auto* text = t->GetComponent<Text>()) {
                    // The text must be set before the width is measured, since the badge is sized
                    // to the localised words: a text 100 wide with the default padding of 60 makes
                    // a badge of 160.
                    text->SetText(StoreTexts::Localized(item.saleText));
                    _saleBadge->rect.sizeDelta.x = text->GetPreferredWidth() + _badgePadding;
                }
    }
}

// Answers from the badge node's own flag, which Init sets; a row without a badge node counts as
// not shown.
bool StoreRowViewModel::IsSaleBadgeShown() const {
    return _saleBadge && _saleBadge->ActiveSelf();
}
