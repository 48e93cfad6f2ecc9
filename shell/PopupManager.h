// The popups: opened by type over one dim layer, stacked in opening order, closed from the top by the back
// key. Opens are requests applied at the start of the popup manager's next update, so an open asked for
// inside an event or a routine is never lost and never runs mid-call; a type already open or waiting is
// refused with a warning.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "foundation/Enums.h"
#include "foundation/Event.h"
#include "foundation/Json.h"
#include "platform/Required.h"
#include "shell/ViewData.h"

class BasePopupViewModel;
class Node;

class PopupManager final : public Component {
public:
    static PopupManager* Instance;
    static PopupManager& Get() { return RequireInstance(Instance, "PopupManager"); }

    // Raised with the popup's type when any popup starts closing.
    Event<PopupType> OnClosePopup;

    void OpenPopup(PopupType type, ViewData data = {});
    // The first open popup of that type, or none.
    BasePopupViewModel* GetOpeningPopup(PopupType type) const;
    // Whether any popup is open or waiting to open (game screens pause their update meanwhile).
    bool HasOpeningPopup() const { return !openingPopups.empty() || !_pending.empty(); }
    void CloseTopPopup();
    // The layer popups open in, inside the safe area; what shows over the popups goes there too.
    Node& PopupLayer() const { return *_popupLayer; }
    void ShowDim();
    void HideDim();
    void AutoHideDim();
    bool IsDimShown() const;
    const std::vector<BasePopupViewModel*>& OpeningPopups() const { return openingPopups; }

    // A popup starts closing (the popup base calls it): it leaves the stack and the dim goes with the last.
    void OnPopupClosing(BasePopupViewModel& popup);
    // A popup destroyed without closing leaves the stack quietly; the dim follows at the next update.
    void Forget(BasePopupViewModel& popup);

    // The colour of a popup header of that kind ("reward", "shop", "info", "question"), or none.
    std::optional<Color> HeaderColor(std::string_view kind) const;

    // "headerColors": {kind: colour}.
    void Configure(const Json& data);
    void Awake() override;
    void Update(float dt) override;
    ~PopupManager() override;

private:
    struct Request {
        PopupType type;
        ViewData data;
    };
    void Open(Request request);
    void OnBackKey();
    bool IsPending(PopupType type) const;

    Node* dimBackground = nullptr;
    // Where popups open: the layer over the dim that keeps them inside the safe area (non-owning).
    Node* _popupLayer = nullptr;
    std::vector<BasePopupViewModel*> openingPopups;  // non-owning: popups are children of this node
    std::deque<Request> _pending;
    std::map<std::string, Color, std::less<>> _headerColors;
};
