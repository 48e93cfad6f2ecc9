// The daily puzzle's popup: today's reward, the streak, the month's calendar of days solved, and Play (free
// of energy) while today's puzzle is still to solve. Opened with the rewards just paid after a solve.
#pragma once

#include <vector>

#include "foundation/Enums.h"
#include "foundation/Event.h"
#include "profile/PrizeBoxModel.h"
#include "shell/popups/BasePopupViewModel.h"

class PopupDailyPuzzleViewModel final : public BasePopupViewModel {
public:
    static constexpr int CALENDAR_CELLS = 42;  // six weeks of seven days, Monday first

    PopupType GetPopupType() const override { return PopupType::POPUP_DAILY_PUZZLE; }
    // Data: optionally the list of rewards the solve just paid.
    void Init(const ViewData& data) override;
    bool CanUseBackButton() const override { return true; }
    void OnPlayClick();

    void Awake() override;

private:
    void Refresh();

    std::vector<RewardItemModel> _paid;
    SubscriptionBag _subs;
};
