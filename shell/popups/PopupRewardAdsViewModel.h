// The rewarded-advertisement popup for energy: offers the reward, shows a rewarded advertisement for the
// placement REWARD_ENERGY when the player asks, and pays exactly once whether the network reports the reward
// before or after the close; a close without a reward within 3 s counts as cancelled.
#pragma once

#include <memory>
#include <string>

#include "foundation/Enums.h"
#include "foundation/Event.h"
#include "profile/PrizeBoxModel.h"
#include "shell/ads/RewardAdsDoubling.h"
#include "shell/popups/BasePopupViewModel.h"

class StoreCommodityViewModel;
class Text;

class PopupRewardAdsViewModel final : public BasePopupViewModel {
public:
    static constexpr float CANCEL_WAIT_SECONDS = RewardAdsDoubling::CANCEL_WAIT_SECONDS;
    static constexpr float REWARD_FLY_DELAY = 1;

    PopupType GetPopupType() const override { return PopupType::POPUP_REWARD_ADS; }
    // data[0]: the offered RewardItemModel.
    void Init(const ViewData& data) override;
    bool CanUseBackButton() const override { return true; }
    // The watch button.
    void EventWatchRewardAds();

    LevelEndRewardAdsState RewardAdsState() const { return _doubling->State(); }
    const RewardItemModel& Reward() const { return rewardItemModel; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Pays the reward once, sends its icon to the energy bar and closes.
    void Grant();
    void RefreshVideosLeft();

    StoreCommodityViewModel* storeCommodityViewModel = nullptr;  // non-owning: parts of this popup
    Text* messageText = nullptr;
    Text* videosLeftText = nullptr;
    RewardItemModel rewardItemModel;
    std::unique_ptr<RewardAdsDoubling> _doubling;
    SubscriptionBag _buttons;
    SubscriptionBag _adEvents;  // while shown: the videos left after a show
};
