// The store popup's tabs, rows and purchase answers.
#include "features/store/views/PopupStoreViewModel.h"

#include <algorithm>
#include <cmath>

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/GameAudio.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Prefab.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "features/analytics/AnalyticManager.h"
#include "features/offer/AccountPurchasedPackages.h"
#include "features/store/PurchasingStoreItemModel.h"
#include "features/store/StoreManager.h"
#include "features/store/views/StoreRowViewModel.h"
#include "platform/Log.h"
#include "shell/MyAssetManager.h"

namespace {
// Builds the popup's list of rows for the chosen tab and fits the card around it. Awake finds the
// prefab's parts and records its geometry, and OpenTab later rebuilds the rows and hands their
// total height to Layout. Layout turns that height and the popup layer's height into the card's
// size, the list's size and the scroll limit, then SetScroll places the rows. Update repeats the
// layout when the layer's height changes and feeds finger drags into SetScroll. Heights and tops
// are measured downwards, so a larger y is lower on the screen.
constexpr const char* TAB_NAMES[PopupStoreViewModel::TAB_COUNT] = {"TabEnergy", "TabBoost", "TabBundle",
                                                                   "TabCoin"};

void ReadColor(const Json& data, const char* name, Color& out) {
    if (auto it = data.find(name); it != data.end())
        out = PrefabRead::ReadColor(*it, out);
}
}  // namespace

// Each current value is passed as the fallback, so a key missing from the data keeps the default
// set in the class.
void PopupStoreViewModel::Configure(const Json& data) {
    ReadColor(data, "activeTabColor", _activeTab);
    ReadColor(data, "inactiveTabColor", _inactiveTab);
    ReadColor(data, "activeLabelColor", _activeLabel);
    ReadColor(data, "inactiveLabelColor", _inactiveLabel);
    _rowSpacing = PrefabRead::Float(data, "rowSpacing", _rowSpacing);
    _listTopPadding = std::max(0.f, PrefabRead::Float(data, "listTopPadding", _listTopPadding));
}

void PopupStoreViewModel::Awake() {
    BasePopupViewModel::Awake();
    Node& root = GetNode();
    _list = root.Find("Rows");
    _empty = root.Find("EmptyText");
    if (_empty)
        _empty->SetActive(false);
    // The index is cast to StoreCategory for the click and compared with ToInt(_tab) for the
    // colours, so TAB_NAMES must stay in the order of that enum's values. A tab missing from the
    // prefab leaves null entries, which ColourTabs skips.
    for (int i = 0; i < TAB_COUNT; ++i) {
        Node* tab = root.Find(TAB_NAMES[i]);
        if (!tab)
            continue;
        _tabImages[static_cast<std::size_t>(i)] = tab->GetComponent<Image>();
        if (Node* label = tab->Find("Label"))
            _tabLabels[static_cast<std::size_t>(i)] = label->GetComponent<Text>();
        if (auto* button = tab->GetComponent<Button>())
            _subs += button->OnClick.Subscribe([this, i] { OnTabClick(static_cast<StoreCategory>(i)); });
    }
    if (Node* close = root.Find("StoreCloseButton"))
        if (auto* button = close->GetComponent<Button>())
            _subs += button->OnClick.Subscribe([this] { Close(false); });
    if (!_list)
        Log::Error("PopupStorePrefab lacks its Rows node");
    // Layout overwrites the card's rect, so the prefab's values are kept here and every layout
    // starts from them instead of from the previous result.
    _cardPos = root.rect.anchoredPosition;
    _cardSize = root.rect.sizeDelta;
    if (_list) {
        _listTop = _list->rect.anchoredPosition.y;
        // What is left of the card under the list: a card 1400 high with the list at 200 and 1150
        // tall gives 50.
        _listBottomPadding = std::max(0.f, _cardSize.y - _listTop - _list->rect.sizeDelta.y);
    }
}

void PopupStoreViewModel::Update(float) {
    const Node* layer = GetNode().Parent();
    // _laidOutFor starts at -1, so the first frame with a layer lays the card out. Layout comes
    // before FollowDrag so that a drag is clamped to the current _maxScroll.
    if (layer && layer->RectSize().y != _laidOutFor)
        Layout();
    FollowDrag();
}

void PopupStoreViewModel::Layout() {
    const Node* layer = GetNode().Parent();
    if (!layer || !_list)
        return;
    const float layerHeight = layer->RectSize().y;
    _laidOutFor = layerHeight;
    // The prefab's top, from the layer's centre; never nearer the top than at the design height (the top
    // bar is there), never so low that the card could not end above the layer's bottom.
    const float topFromCentre = _cardPos.y - _cardSize.y / 2;
    // For a card 1400 high centred at 0, topFromCentre is -700 and designTop is 260. A layer of
    // 1600 would put the top at 100, so 260 wins; a layer of 2200 puts it at 400.
    const float designTop = DESIGN_HEIGHT / 2 + topFromCentre;
    const float top = std::max(designTop, layerHeight / 2 + topFromCentre);
    const float room = layerHeight - BOTTOM_MARGIN - top;
    // Until its tab opens (once the popup is fully open) the card keeps the prefab's height.
    const float wanted =
        _tabOpened ? _listTop + std::max(_contentHeight, MIN_LIST_HEIGHT) + _listBottomPadding : _cardSize.y;
    // The smallest of the rows' need, the prefab's height and the room wins, but never less than
    // the two paddings, so the list cannot get a negative height. With paddings of 200 and 50,
    // rows of 424 ask for 674, while rows of 300 are raised to 420 and ask for 670.
    const float height = std::max(_listTop + _listBottomPadding, std::min({wanted, _cardSize.y, room}));
    RectTransform& card = GetNode().rect;
    card.sizeDelta.y = height;
    // Converts the top edge back to a centre relative to the layer's centre: top 260, height 1316
    // and layer 1600 give 118.
    card.anchoredPosition.y = top + height / 2 - layerHeight / 2;
    const float listHeight = std::max(0.f, height - _listTop - _listBottomPadding);
    _list->rect.sizeDelta.y = listHeight;
    _maxScroll = std::max(0.f, _contentHeight - listHeight);
    // Clamps the old scroll to the new limit and moves the rows, even when the scroll itself has
    // not changed.
    SetScroll(_scroll);
}

void PopupStoreViewModel::SetScroll(float scroll) {
    _scroll = std::clamp(scroll, 0.f, _maxScroll);
    // _rows and _rowTops are parallel: entry i of both belongs to the same row. Rows are placed
    // from their unscrolled tops, so repeated calls do not add up.
    for (std::size_t i = 0; i < _rows.size() && i < _rowTops.size(); ++i)
        _rows[i]->GetNode().rect.anchoredPosition.y = _rowTops[i] - _scroll;
}

void PopupStoreViewModel::FollowDrag() {
    const Pointer* p = Scene::Get().GetInput().PrimaryPointer();
    // A closing popup or a lost pointer ends the drag, leaving the scroll where it is.
    if (!p || !_list || IsClosing()) {
        _dragging = false;
        return;
    }
    // Pointer positions are in world units; dividing by the list's scale gives the list's own
    // units. The lower bound avoids a division by zero while the scale is 0.
    const float unitsPerCanvas = 1 / std::max(0.0001f, _list->LossyScale().y);
    if (p->pressedThisFrame && _maxScroll > 0 && _list->ContainsWorldPoint(p->position)) {
        _dragging = true;
        _scrolled = false;
        _dragStartY = p->position.y;
        _dragStartScroll = _scroll;
    }
    // The release frame still counts, so the finger's last movement is not lost.
    if (_dragging && (p->held || p->releasedThisFrame)) {
        const float moved = (p->position.y - _dragStartY) * unitsPerCanvas;
        if (!_scrolled && std::fabs(moved) > DRAG_THRESHOLD) {
            // A scroll, not a tap: the row's button the finger went down on lets go without buying.
            _scrolled = true;
            _list->Walk([](Node& n) {
                if (auto* b = n.GetComponent<Button>(); b && b->IsPressed())
                    b->Cancel();
            });
        }
        // Dragging up makes moved negative and raises the scroll: from 50, a move of -100 gives
        // 150, before clamping.
        if (_scrolled)
            SetScroll(_dragStartScroll - moved);
    }
    if (p->releasedThisFrame || !p->held)
        _dragging = false;
}

PopupStoreViewModel::~PopupStoreViewModel() = default;

void PopupStoreViewModel::Init(const ViewData&) {
    // The tab opens once the popup is fully open; until then the tabs show the one it will open.
    ColourTabs();
}

void PopupStoreViewModel::ColourTabs() {
    for (int i = 0; i < TAB_COUNT; ++i) {
        const bool active = i == ToInt(_tab);
        if (Image* image = _tabImages[static_cast<std::size_t>(i)])
            image->color = active ? _activeTab : _inactiveTab;
        if (Text* label = _tabLabels[static_cast<std::size_t>(i)])
            label->color = active ? _activeLabel : _inactiveLabel;
    }
}

void PopupStoreViewModel::OnOpenAnimFinished() {
    OpenTab(StoreCategory::CATEGORY_BUNDLE);
    AnalyticManager::Get().TrackStoreOpen();
}

void PopupStoreViewModel::OnTabClick(StoreCategory tab) {
    PlaySfx(AudioID::BUTTON_CLICK);
    OpenTab(tab);
}

// Also runs after a successful purchase, so the click sound plays then too.
void PopupStoreViewModel::Refresh() {
    PlaySfx(AudioID::BUTTON_CLICK);
    OpenTab(_tab);
}

void PopupStoreViewModel::OpenTab(StoreCategory tab) {
    _tab = tab;
    _tabOpened = true;
    // The list owns the row nodes and _rows merely points at them, so they are destroyed before
    // the pointers are dropped.
    for (StoreRowViewModel* row : _rows)
        row->GetNode().Destroy();
    _rows.clear();
    _rowTops.clear();
    _scroll = 0;
    if (_list) {
        const AccountPurchasedPackages bought;
        float y = _listTopPadding;
        for (const auto& item : StoreManager::Get().GetStoreListByCategory(tab)) {
            if (item.limitType == PurchaseLimitType::ONE_TIME && bought.IsThisPackagePurchased(item.id))
                continue;
            auto* row = MyAssetManager::Get().LoadUnder<StoreRowViewModel>(ROW_PREFAB, *_list);
            if (!row)
                continue;
            row->Init(item, *this, GetNode());
            Node& node = row->GetNode();
            // Anchor and pivot both sit at the top centre, which makes y the distance from the
            // list's top to the row's top.
            node.rect.anchorMin = node.rect.anchorMax = {0.5f, 0};
            node.rect.pivot = {0.5f, 0};
            node.rect.anchoredPosition = {0, y};
            // Pushed after the null check, like the row itself below, to keep both vectors in
            // step. With padding 10, spacing 14 and rows 200 high, the tops are 10 and 224.
            _rowTops.push_back(y);
            y += node.rect.sizeDelta.y + _rowSpacing;
            // The list comes in with a small bounce, one row after the other.
            const float delay = ROW_IN_STAGGER * static_cast<float>(_rows.size());
            auto* group = node.GetComponent<CanvasGroup>();
            if (!group)
                group = &node.AddComponent<CanvasGroup>();
            // The row stays invisible and slightly small until its delay has passed; the third row
            // waits 0.08 seconds.
            group->alpha = 0;
            node.rect.scale = {0.92f, 0.92f};
            Tweens::Fade(node, 1, ROW_IN_SECONDS).SetDelay(delay);
            Tweens::Scale(node, 1, ROW_IN_SECONDS).SetDelay(delay).SetEase(Ease::OUT_BACK);
            _rows.push_back(row);
        }
        // Removes the spacing added after the last row but keeps the top padding: the two rows
        // above end at y 438 and give 424.
        _contentHeight = _rows.empty() ? 0 : y - _rowSpacing;
    }
    if (_empty)
        _empty->SetActive(_rows.empty());
    ColourTabs();
    // Must follow the row loop, since it reads _contentHeight and _tabOpened.
    Layout();
}

void PopupStoreViewModel::OnPurchaseSuccess(const PurchasingStoreItemModel&) {
    Refresh();
}

// The rows are left as they are, because a failed purchase does not change what the tab lists.
void PopupStoreViewModel::OnPurchaseFailed(const PurchasingStoreItemModel& purchase) {
    Log::Info("PopupStoreViewModel== OnPurchaseFailed " + purchase.StoreItemData.id);
}
