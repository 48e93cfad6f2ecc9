// The store popup's tabs, rows and purchase answers.
#include "features/store/views/PopupStoreViewModel.h"

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/GameAudio.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Prefab.h"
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
constexpr const char* TAB_NAMES[PopupStoreViewModel::TAB_COUNT] = {"TabEnergy", "TabBoost", "TabBundle",
                                                                   "TabCoin"};

void ReadColor(const Json& data, const char* name, Color& out) {
    if (auto it = data.find(name); it != data.end())
        out = PrefabRead::ReadColor(*it, out);
}
}  // namespace

void PopupStoreViewModel::Configure(const Json& data) {
    ReadColor(data, "activeTabColor", _activeTab);
    ReadColor(data, "inactiveTabColor", _inactiveTab);
    ReadColor(data, "activeLabelColor", _activeLabel);
    ReadColor(data, "inactiveLabelColor", _inactiveLabel);
    _rowSpacing = PrefabRead::Float(data, "rowSpacing", _rowSpacing);
}

void PopupStoreViewModel::Awake() {
    BasePopupViewModel::Awake();
    Node& root = GetNode();
    _list = root.Find("Rows");
    _empty = root.Find("EmptyText");
    if (_empty)
        _empty->SetActive(false);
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

void PopupStoreViewModel::Refresh() {
    PlaySfx(AudioID::BUTTON_CLICK);
    OpenTab(_tab);
}

void PopupStoreViewModel::OpenTab(StoreCategory tab) {
    _tab = tab;
    _tabOpened = true;
    for (StoreRowViewModel* row : _rows)
        row->GetNode().Destroy();
    _rows.clear();
    if (_list) {
        const AccountPurchasedPackages bought;
        float y = 0;
        for (const auto& item : StoreManager::Get().GetStoreListByCategory(tab)) {
            if (item.limitType == PurchaseLimitType::ONE_TIME && bought.IsThisPackagePurchased(item.id))
                continue;
            auto* row = MyAssetManager::Get().LoadUnder<StoreRowViewModel>(ROW_PREFAB, *_list);
            if (!row)
                continue;
            row->Init(item, *this, GetNode());
            Node& node = row->GetNode();
            node.rect.anchorMin = node.rect.anchorMax = {0.5f, 0};
            node.rect.pivot = {0.5f, 0};
            node.rect.anchoredPosition = {0, y};
            y += node.rect.sizeDelta.y + _rowSpacing;
            // The list comes in with a small bounce, one row after the other.
            const float delay = ROW_IN_STAGGER * static_cast<float>(_rows.size());
            auto* group = node.GetComponent<CanvasGroup>();
            if (!group)
                group = &node.AddComponent<CanvasGroup>();
            group->alpha = 0;
            node.rect.scale = {0.92f, 0.92f};
            Tweens::Fade(node, 1, ROW_IN_SECONDS).SetDelay(delay);
            Tweens::Scale(node, 1, ROW_IN_SECONDS).SetDelay(delay).SetEase(Ease::OUT_BACK);
            _rows.push_back(row);
        }
    }
    if (_empty)
        _empty->SetActive(_rows.empty());
    ColourTabs();
}

void PopupStoreViewModel::OnPurchaseSuccess(const PurchasingStoreItemModel&) {
    Refresh();
}

void PopupStoreViewModel::OnPurchaseFailed(const PurchasingStoreItemModel& purchase) {
    Log::Info("PopupStoreViewModel== OnPurchaseFailed " + purchase.StoreItemData.id);
}
