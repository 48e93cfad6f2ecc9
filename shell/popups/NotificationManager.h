// The toasts on screen: at most one of each type, stacked from the top below the top bar.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "foundation/Enums.h"
#include "platform/Required.h"

class BaseNotificationViewModel;

class NotificationManager final : public Component {
public:
    static constexpr float HIDDEN_ALPHA = 0.02f;  // a widget faded out this far is not there to keep clear
    static constexpr float TOAST_GAP =
        12;  // canvas units between stacked toasts, and below a kept-clear node

    static NotificationManager* Instance;

    static NotificationManager& Get() { return RequireInstance(Instance, "NotificationManager"); }

    // Shows a toast of that type unless one of that type is on screen (the request is then dropped).
    void ShowToastNotification(NotificationToastType type, const std::string& title, const std::string& text);
    bool IsThisTypeShowing(NotificationToastType type) const;
    const std::vector<BaseNotificationViewModel*>& Toasts() const { return notificationViewModels; }

    void Awake() override;
    ~NotificationManager() override;

private:
    void Forget(BaseNotificationViewModel& toast);
    int FreeSlot() const;
    struct WorldBand {
        float top, bottom;  // canvas units
    };
    // Below stacked toasts of lower rows and below every shown node kept clear that it would cover.
    void Place(BaseNotificationViewModel& toast, int slot);
    std::vector<WorldBand> KeptClearBands() const;

    std::vector<BaseNotificationViewModel*> notificationViewModels;  // non-owning: children of this node
    std::map<const BaseNotificationViewModel*, int> _slots;          // row of each toast on screen
};
