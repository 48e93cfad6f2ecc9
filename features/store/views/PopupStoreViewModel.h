// The store popup: four tabs (energy, boosts, bundles, coins) of rows, opened on the bundles once the popup
// is fully open; a purchase's success rebuilds the tab, so a one-time bundle leaves it at once.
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

    StoreCategory CurrentTab() const { return _tab; }
    bool IsTabOpen() const { return _tabOpened; }
    const std::vector<StoreRowViewModel*>& Rows() const { return _rows; }

    // "activeTabColor", "inactiveTabColor", "activeLabelColor", "inactiveLabelColor", "rowSpacing".
    void Configure(const Json& data);
    void Awake() override;
    ~PopupStoreViewModel() override;

private:
    void ColourTabs();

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
    SubscriptionBag _subs;
};
