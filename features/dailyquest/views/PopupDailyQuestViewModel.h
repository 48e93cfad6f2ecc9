// The daily-quest popup: the quest's goal, progress and time left. A completed quest's chest is claimed the
// moment the popup opens; the rewards pop out of the chest and fly into the top bar on collect, or are paid
// a second time after a rewarded advertisement.
#pragma once

#include <memory>
#include <vector>

#include "engine/Scheduler.h"
#include "foundation/Event.h"
#include "profile/AccountManager.h"
#include "shell/ads/RewardAdsDoubling.h"
#include "shell/popups/BasePopupViewModel.h"
#include "shell/rewards/RewardHold.h"

class CommodityRewardViewModel;
class Image;
class Text;

class PopupDailyQuestViewModel final : public BasePopupViewModel {
public:
    static constexpr AdsPlacement PLACEMENT = AdsPlacement::REWARD_DOUBLE_DAILY_QUEST;
    static constexpr float REVEAL_DELAY = 1;
    static constexpr float CHEST_FADE_SECONDS = 0.3f;
    static constexpr float BUTTONS_DELAY = 0.5f;
    static constexpr float CLOSE_AFTER_COLLECT = 1.3f;
    static constexpr float CLOSE_AFTER_DOUBLE = 2.8f;

    PopupType GetPopupType() const override { return PopupType::POPUP_DAILY_QUEST; }
    void Init(const ViewData& data) override;
    bool CanUseBackButton() const override { return true; }
    // With a claimed chest, back collects it (the rewards must still fly); afterwards it waits for the close.
    void OnBackButtonPressed() override;

    void OnCollectClick();
    void OnWatchAdsClick();

    // The bar's fill for a progress: the ratio, raised to 0.1 strictly between 0 and 0.1.
    static float BarFill(std::int32_t current, std::int32_t required);
    const RewardList& Rewards() const { return _rewards; }
    const RewardAdsDoubling& Doubling() const { return *_doubling; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine RewardSequence();
    void AddDoubledReward();
    void CloseAfter(float seconds);
    void TrackAds(bool watch) const;

    Text* descriptionText = nullptr;  // non-owning: parts of this popup
    Text* progressText = nullptr;
    Image* progressBar = nullptr;
    Text* timeText = nullptr;
    Node* _progress = nullptr;
    Node* _hint = nullptr;
    Node* chestImage = nullptr;
    Node* inputBlocker = nullptr;
    Node* collectButton = nullptr;
    Node* watchAdsButton = nullptr;
    Node* _paidLine = nullptr;
    RewardList _rewards;
    std::vector<HeldReward> _holds;  // the claimed rewards' holds until their icons take them
    bool _claimed = false;
    bool _collected = false;
    std::vector<CommodityRewardViewModel*> rewardViewModels;  // non-owning: icons not yet flying
    std::unique_ptr<RewardAdsDoubling> _doubling;
    SubscriptionBag _clicks;
};
