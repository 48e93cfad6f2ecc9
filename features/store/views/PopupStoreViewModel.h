// The store popup: four tabs (energy, boosts, bundles, coins) of rows, opened on the bundles once the popup
// is fully open; a purchase's success rebuilds the tab, so a one-time bundle leaves it at once. The card is
// as tall as its tab's rows, under the top bar and above the layer's bottom (a banner's strip kept free);
// rows that do not fit scroll with a drag, clipped to the list.
#pragma once

#include <array>
#include <vector>

#include "engine/Math.h"
#include "features/store/IStorePurchaseView.h"
#include "foundation/Enums.h"
#include "foundation/Json.h"
#include "shell/popups/BasePopupViewModel.h"

class Image;
class StoreRowViewModel;
class Text;

class PopupStoreViewModel final : public BasePopupViewModel, public IStorePurchaseView {
public:
    static constexpr const char* ROW_PREFAB = "StoreRowPrefab";
    static constexpr int TAB_COUNT = 4;
    static constexpr float ROW_IN_SECONDS = 0.25f;
    static constexpr float ROW_IN_STAGGER = 0.04f;
    // The popup layer's height the prefab is laid out for, and the room kept under the card.
    static constexpr float DESIGN_HEIGHT = 1920;
    static constexpr float BOTTOM_MARGIN = 24;
    // Rows shown at least, so a short tab (or the empty text) still reads as a list.
    static constexpr float MIN_LIST_HEIGHT = 420;
    // A finger moved this far (popup units) on the list scrolls it instead of tapping.
    static constexpr float DRAG_THRESHOLD = 24;

    PopupType GetPopupType() const override { return PopupType::POPUP_STORE; }
    void Init(const ViewData& data) override;
    bool CanUseBackButton() const override { return true; }
    void OnOpenAnimFinished() override;

    // Rebuilds the rows of `tab` and colours the tabs.
    void OpenTab(StoreCategory tab);
    void OnTabClick(StoreCategory tab);
    // Reopens the current tab.
    void Refresh();

    void OnPurchaseSuccess(const PurchasingStoreItemModel& purchase) override;
    void OnPurchaseFailed(const PurchasingStoreItemModel& purchase) override;

    // How far the list is scrolled, and the most it can be (0 when every row fits).
    float Scroll() const { return _scroll; }
    float MaxScroll() const { return _maxScroll; }
    void SetScroll(float scroll);

    StoreCategory CurrentTab() const { return _tab; }
    bool IsTabOpen() const { return _tabOpened; }
    const std::vector<StoreRowViewModel*>& Rows() const { return _rows; }

    // "activeTabColor", "inactiveTabColor", "activeLabelColor", "inactiveLabelColor", "rowSpacing",
    // "listTopPadding" (room in the list above the first row, for its tag).
    void Configure(const Json& data);
    void Awake() override;
    void Update(float dt) override;
    ~PopupStoreViewModel() override;

private:
    void ColourTabs();
    // Sizes the card to the rows under the top bar and above the layer's bottom, and places the rows.
    void Layout();
    void FollowDrag();

    Node* _list = nullptr;  // non-owning: parts of this popup
    Node* _empty = nullptr;
    std::array<Image*, TAB_COUNT> _tabImages{};
    std::array<Text*, TAB_COUNT> _tabLabels{};
    std::vector<StoreRowViewModel*> _rows;  // non-owning: children of _list
    StoreCategory _tab = StoreCategory::CATEGORY_BUNDLE;
    bool _tabOpened = false;
    Color _activeTab = Color::Rgb255(199, 44, 98);
    Color _inactiveTab = Color::Rgb255(238, 240, 248);
    Color _activeLabel = Colors::WHITE;
    Color _inactiveLabel = Color::Rgb255(62, 68, 102);
    float _rowSpacing = 14;
    float _listTopPadding = 0;
    std::vector<float> _rowTops;  // each row's top in the list, unscrolled
    float _contentHeight = 0;
    float _scroll = 0;
    float _maxScroll = 0;
    // The prefab's card: its rect, the list's top and the padding under the list.
    Vec2 _cardPos{0, 0};
    Vec2 _cardSize{0, 0};
    float _listTop = 0;
    float _listBottomPadding = 0;
    float _laidOutFor = -1;  // the layer height of the last layout
    // A finger on the list: where it went down, the scroll then, and whether it has become a scroll.
    bool _dragging = false;
    bool _scrolled = false;
    float _dragStartY = 0;
    float _dragStartScroll = 0;
    SubscriptionBag _subs;
};
