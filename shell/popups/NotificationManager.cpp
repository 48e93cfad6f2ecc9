// Creation and bookkeeping of the toasts.
#include "shell/popups/NotificationManager.h"

#include <algorithm>

#include "engine/Node.h"
#include "shell/MyAssetManager.h"
#include "shell/popups/BaseNotificationViewModel.h"

NotificationManager* NotificationManager::Instance = nullptr;

void NotificationManager::Awake() {
    Instance = this;
}

NotificationManager::~NotificationManager() {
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
    // Toasts already standing keep their rows; the new one takes the first free row, so it never lands
    // on a toast that is still there after an earlier one left.
    const int slot = FreeSlot();
    toast->GetNode().rect.anchoredPosition.y += TOAST_SPACING * static_cast<float>(slot);
    _slots[toast] = slot;
    notificationViewModels.push_back(toast);
    toast->Init(type, title, text, [this](BaseNotificationViewModel& t) { Forget(t); });
}

int NotificationManager::FreeSlot() const {
    int slot = 0;
    while (
        std::any_of(_slots.begin(), _slots.end(), [slot](const auto& entry) { return entry.second == slot; }))
        ++slot;
    return slot;
}

void NotificationManager::Forget(BaseNotificationViewModel& toast) {
    std::erase(notificationViewModels, &toast);
    _slots.erase(&toast);
}
