// The statistics popup: every count of the player's statistics, one row each, refreshed while open.
#pragma once

#include "foundation/Enums.h"
#include "foundation/Event.h"
#include "shell/popups/BasePopupViewModel.h"

class PopupStatisticsViewModel final : public BasePopupViewModel {
public:
    PopupType GetPopupType() const override { return PopupType::POPUP_STATISTICS; }
    void Init(const ViewData& data) override;
    bool CanUseBackButton() const override { return true; }

    void Awake() override;

private:
    void Refresh();

    SubscriptionBag _subs;
};
