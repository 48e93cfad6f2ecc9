// Creation and bookkeeping of the toasts.
#include "shell/popups/NotificationManager.h"

#include <algorithm>
#include <functional>

#include "engine/CanvasGroup.h"
#include "engine/Node.h"
#include "shell/KeepClear.h"
#include "shell/MyAssetManager.h"
#include "shell/popups/BaseNotificationViewModel.h"

// Creates toasts, gives each a row and a free vertical position, and drops it from the books when
// it hides. ShowToastNotification loads the toast, sets its texts, picks a slot, places it,
// records it and only then starts it. The list answers which types are showing, while the slot map
// drives placement; Forget has to clear a toast from both. Place uses the heights of toasts in
// lower rows and the bands gathered from the node tree around the manager.
NotificationManager* NotificationManager::Instance = nullptr;

void NotificationManager::Awake() {
    Instance = this;
}

NotificationManager::~NotificationManager() {
    // A manager that is no longer the current instance must not clear the pointer of the one that
    // replaced it.
    if (Instance == this)
        Instance = nullptr;
}

bool NotificationManager::IsThisTypeShowing(NotificationToastType type) const {
    return std::any_of(notificationViewModels.begin(), notificationViewModels.end(),
                       [type](const BaseNotificationViewModel* t) { return t->Type() == type; });
}

void NotificationManager::ShowToastNotification(NotificationToastType type, const std::string& title,
                                                const std::string& text) {
    if (IsThisTypeShowing(type))
        return;
    auto* toast = MyAssetManager::Get().LoadUnder<BaseNotificationViewModel>(
        "BaseNotificationViewModelPrefab", GetNode());
    if (!toast)
        return;
    // Toasts already standing keep their places; the new one takes the first free row below them, and
    // below whatever on screen is kept clear (a popup's header and tabs).
    toast->SetTexts(title, text);
    // The texts are set by now because Place needs the final height of the card, which depends on
    // them.
    const int slot = FreeSlot();
    Place(*toast, slot);
    _slots[toast] = slot;
    notificationViewModels.push_back(toast);
    // Init comes after both records are made, since it hands over the callback that removes them.
    // It also sets the type that IsThisTypeShowing compares.
    toast->Init(type, title, text, [this](BaseNotificationViewModel& t) { Forget(t); });
}

void NotificationManager::Place(BaseNotificationViewModel& toast, int slot) {
    Node& node = toast.GetNode();
    // Starts at the loaded toast's own position, which is therefore the highest it can stand.
    // Below a row at 100 with height 80 the top becomes 100 + 80 + 12 = 192.
    float top = node.rect.anchoredPosition.y;
    for (const auto& [other, otherSlot] : _slots)
        if (otherSlot < slot)
            top = std::max(top, other->GetNode().rect.anchoredPosition.y + other->Height() + TOAST_GAP);
    node.rect.anchoredPosition.y = top;
    // Kept-clear nodes are found in canvas units; the toast moves in its parent's units, from its top edge.
    const Affine toParent = GetNode().WorldMatrix().Inverse();
    const float parentTop = GetNode().LocalRect().y;
    for (const WorldBand& band : KeptClearBands()) {
        const float bottom = toParent.Apply({0, band.bottom}).y - parentTop + TOAST_GAP;
        const float bandTop = toParent.Apply({0, band.top}).y - parentTop;
        // Only an overlapping band moves the toast. With a band reaching from 100 to 200 in parent
        // units, bottom is 212, so a toast at 150 with height 80 moves to 212.
        if (node.rect.anchoredPosition.y < bottom && node.rect.anchoredPosition.y + toast.Height() > bandTop)
            node.rect.anchoredPosition.y = bottom;
    }
}

std::vector<NotificationManager::WorldBand> NotificationManager::KeptClearBands() const {
    std::vector<WorldBand> bands;
    std::function<void(const Node&)> visit = [&](const Node& n) {
        // Returning here skips the whole subtree. Leaving out the manager's own node keeps its
        // toasts from counting as bands.
        if (!n.ActiveSelf() || n.IsDestroyed() || &n == &GetNode())
            return;
        if (const auto* group = n.GetComponent<CanvasGroup>(); group && group->alpha < HIDDEN_ALPHA)
            return;
        if (n.GetComponent<KeepClear>()) {
            const Affine m = n.WorldMatrix();
            const Rect r = n.LocalRect();
            const float y0 = m.Apply({r.x, r.y}).y, y1 = m.Apply({r.x, r.y + r.h}).y;
            // The two edges are ordered after the transform, as a flipping matrix would swap them.
            bands.push_back({std::min(y0, y1), std::max(y0, y1)});
        }
        for (const auto& child : n.Children())
            visit(*child);
    };
    if (const Node* root = GetNode().Parent())
        visit(*root);
    // From the top down, so a toast pushed below one band is then checked against the next.
    std::sort(bands.begin(), bands.end(),
              [](const WorldBand& a, const WorldBand& b) { return a.top < b.top; });
    return bands;
}

// Finds the lowest unused row: with rows 0 and 2 taken it returns 1, and with none taken 0.
int NotificationManager::FreeSlot() const {
    int slot = 0;
    while (
        std::any_of(_slots.begin(), _slots.end(), [slot](const auto& entry) { return entry.second == slot; }))
        ++slot;
    return slot;
}

// Uses the toast's address alone, because the call can come from the toast's destructor.
void NotificationManager::Forget(BaseNotificationViewModel& toast) {
    std::erase(notificationViewModels, &toast);
    _slots.erase(&toast);
}
