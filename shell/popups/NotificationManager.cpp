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
    if (IsThisTypeShowing(type) || !MyAssetManager::Instance)
        return;
    auto* toast = MyAssetManager::Instance->LoadUnder<BaseNotificationViewModel>(
        "BaseNotificationViewModelPrefab", GetNode());
    if (!toast)
        return;
    // A toast of another type already standing keeps its place; the new one comes in below it.
    toast->GetNode().rect.anchoredPosition.y +=
        TOAST_SPACING * static_cast<float>(notificationViewModels.size());
    notificationViewModels.push_back(toast);
    toast->Init(type, title, text, [this](BaseNotificationViewModel& t) { Forget(t); });
}

void NotificationManager::Forget(BaseNotificationViewModel& toast) {
    std::erase(notificationViewModels, &toast);
}
