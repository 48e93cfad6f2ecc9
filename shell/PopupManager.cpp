// Popup stack, dim layer, queued opens and the back key.
#include "shell/PopupManager.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/Prefab.h"
#include "engine/Scene.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "shell/MyAssetManager.h"
#include "shell/ScreenManager.h"
#include "shell/ViewRegistry.h"
#include "shell/popups/BasePopupViewModel.h"

// Keeps popups as a stack of non-owning pointers, with a queue of requests in front of it.
// OpenPopup only queues; Update drains the queue through Open once no screen move is waiting, and
// then handles the back key. A popup leaves the stack by closing, by CloseTopPopup or by being
// destroyed, and the dim layer is hidden whenever the stack is found empty. Awake has to run
// before any popup opens, since it finds the layer they are attached to.
PopupManager* PopupManager::Instance = nullptr;

PopupManager::~PopupManager() {
    if (Instance == this)
        Instance = nullptr;
}

void PopupManager::Configure(const Json& data) {
    const auto it = data.find("headerColors");
    // Missing or malformed data leaves the colours already held as they are. Valid data is merged
    // in kind by kind, so a kind it does not mention keeps its colour.
    if (it == data.end() || !it->is_object())
        return;
    for (const auto& [kind, colour] : it->items())
        _headerColors[kind] = PrefabRead::ReadColor(colour, Colors::WHITE);
}

std::optional<Color> PopupManager::HeaderColor(std::string_view kind) const {
    // The map compares with std::less<>, so the view is looked up without building a string.
    const auto it = _headerColors.find(kind);
    return it == _headerColors.end() ? std::nullopt : std::optional<Color>(it->second);
}

void PopupManager::Awake() {
    Instance = this;
    dimBackground = GetNode().Find("Dim");
    if (!dimBackground)
        Log::Error("PopupManager: the scene lacks its Dim layer");
    _popupLayer = GetNode().Find("Popups");
    if (!_popupLayer) {
        Log::Error("PopupManager: the scene lacks its Popups layer; popups open over the whole screen");
        // Falling back to the manager's own node keeps the layer non-null after Awake; PopupLayer
        // and Open dereference it without a check.
        _popupLayer = &GetNode();
    }
    HideDim();
}

void PopupManager::OpenPopup(PopupType type, ViewData data) {
    Services::Get().Breadcrumbs().Leave(fmt::format("PopupManager OpenPopup {}", EnumName(type)));
    // Both the stack and the queue are checked, which keeps to one popup per type: a second
    // request in the same frame finds the first still waiting and is dropped together with its
    // data.
    if (GetOpeningPopup(type) || IsPending(type)) {
        Log::Warningf("OpenPopup {} failed: popup is opening", EnumName(type));
        return;
    }
    // This only logs. The request is queued either way, and Update does the holding back.
    if (ScreenManager::Get().IsSwitching())
        Log::Infof("OpenPopup {} waits for the screen change", EnumName(type));
    _pending.push_back({type, std::move(data)});
}

bool PopupManager::IsPending(PopupType type) const {
    return std::any_of(_pending.begin(), _pending.end(), [type](const Request& r) { return r.type == type; });
}

BasePopupViewModel* PopupManager::GetOpeningPopup(PopupType type) const {
    for (BasePopupViewModel* popup : openingPopups)
        if (popup->GetPopupType() == type)
            return popup;
    return nullptr;
}

void PopupManager::Update(float) {
    AutoHideDim();  // after a popup that went without closing
    // A move between screens waits for the screen manager; popups asked for meanwhile open after it.
    const bool switching = ScreenManager::Get().IsSwitching();
    // The queue is tested again after each open, so a popup requested while another initialises
    // opens in this same pass. During a screen move the whole queue stays put, in order.
    while (!switching && !_pending.empty()) {
        Request request = std::move(_pending.front());
        _pending.pop_front();
        Open(std::move(request));
    }
    // Handled after the queue, so a popup opened in this update is already on top and receives the
    // key.
    if (Scene::Get().GetInput().BackPressed()) {
        if (switching)
            Log::Info("Back key ignored while the screen changes");
        else
            OnBackKey();
    }
}

void PopupManager::Open(Request request) {
    const auto asset = ViewRegistry::Get().PopupAsset(request.type);
    // A type without an asset, or an asset that fails to load, ends here with the stack and the
    // dim untouched.
    if (!asset) {
        Log::Errorf("OpenPopup {} failed: no popup is registered for it", EnumName(request.type));
        return;
    }
    BasePopupViewModel* popup = MyAssetManager::Get().LoadUnder<BasePopupViewModel>(*asset, *_popupLayer);
    if (!popup)
        return;  // logged by the asset table
    // The popup joins the stack only after Init returns, so during Init GetOpeningPopup does not
    // find it.
    popup->Init(request.data);
    openingPopups.push_back(popup);
    ShowDim();
}

void PopupManager::OnPopupClosing(BasePopupViewModel& popup) {
    // One popup per type is open, so the closing popup is the open popup of its type.
    const PopupType type = popup.GetPopupType();
    // Listeners of OnClosePopup run last and so see the stack without this popup. When
    // CloseTopPopup has already removed it, the erase finds nothing and does no harm.
    std::erase(openingPopups, &popup);
    AutoHideDim();
    OnClosePopup(type);
}

void PopupManager::Forget(BasePopupViewModel& popup) {
    // Only the list: this runs while the manager's children go, the dim among them, so the dim follows in
    // the next update.
    std::erase(openingPopups, &popup);
}

void PopupManager::CloseTopPopup() {
    if (openingPopups.empty())
        return;
    BasePopupViewModel* top = openingPopups.back();
    openingPopups.pop_back();
    AutoHideDim();
    top->Close(false);  // already off the stack: its closing only raises OnClosePopup
}

void PopupManager::OnBackKey() {
    if (!openingPopups.empty()) {
        BasePopupViewModel* top = openingPopups.back();
        // An open popup swallows the key even when it refuses the back button, so the screen
        // beneath never reacts to it.
        if (top->CanUseBackButton())
            top->OnBackButtonPressed();
        return;
    }
    // Before start-up has finished there is no screen to leave, and the key does nothing.
    if (!ScreenManager::Get().IsStarted())
        return;
    if (ScreenManager::Get().CurrentScreenType() == ScreenType::SCREEN_GAME)
        ScreenManager::Get().LeaveGameForHome();
    else
        OpenPopup(PopupType::POPUP_QUIT_GAME);
}

void PopupManager::ShowDim() {
    if (dimBackground)
        dimBackground->SetActive(true);
}

void PopupManager::HideDim() {
    if (dimBackground)
        dimBackground->SetActive(false);
}

void PopupManager::AutoHideDim() {
    // With two popups open, closing one leaves the dim up for the other; closing the second hides
    // it.
    if (openingPopups.empty())
        HideDim();
}

bool PopupManager::IsDimShown() const {
    return dimBackground && dimBackground->ActiveSelf();
}
