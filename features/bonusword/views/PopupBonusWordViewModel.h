// The bonus-word popup: how many bonus words are counted towards the next reward and the bonus words of
// the level on screen. Opened right after a reward was granted, it fills the bar, shows the reward and
// offers to double it with a rewarded advertisement; opened from the top bar it only shows the count.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Scheduler.h"
#include "foundation/Event.h"
#include "profile/AccountManager.h"
#include "profile/ConfigDataModel.h"
#include "shell/ads/RewardAdsDoubling.h"
#include "shell/popups/BasePopupViewModel.h"
#include "shell/rewards/RewardHold.h"

class CommodityRewardViewModel;
class FlexibleGrid;
class Image;
class Text;

class PopupBonusWordViewModel final : public BasePopupViewModel {
public:
    static constexpr AdsPlacement PLACEMENT = AdsPlacement::REWARD_DOUBLE_DAILY_QUEST;
    static constexpr float GRID_WIDTH = 750;
    static constexpr float STEP_SECONDS = 0.5f;
    static constexpr float FILL_SECONDS = 0.2f;
    static constexpr float CHEST_FADE_SECONDS = 0.3f;
    static constexpr float CLOSE_AFTER_COLLECT = 1.3f;
    static constexpr float CLOSE_AFTER_DOUBLE = 2.8f;

    PopupType GetPopupType() const override { return PopupType::POPUP_BONUS_WORD; }
    // data[0]: the BonusWordConfigModel; data[1]: true when a reward was just granted; data[2]: that
    // payment's hold (a std::shared_ptr<HeldReward>), kept off the top bar until the icon lands.
    void Init(const ViewData& data) override;
    bool CanUseBackButton() const override { return true; }
    // With a reward on show, back collects it; afterwards it waits for the close.
    void OnBackButtonPressed() override;

    void OnCollectClick();
    void OnWatchAdsClick();

    // Lays out the level's bonus words as tags of the grid, in order (the grid is emptied first).
    void ShowWords(const std::vector<std::string>& words);

    const std::optional<RewardItemModel>& Reward() const { return bonusWordReward; }
    const RewardAdsDoubling& Doubling() const { return *_doubling; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowCount(std::int32_t count);
    void FillWords();
    Routine RewardSequence();
    void AddDoubledReward();
    void CloseAfter(float seconds);
    void TrackAds(bool watch) const;

    Text* descriptionText = nullptr;  // non-owning: parts of this popup
    Text* progressText = nullptr;
    Image* progressBar = nullptr;
    Node* chestImage = nullptr;
    Node* inputBlocker = nullptr;
    Node* collectButton = nullptr;
    Node* watchAdsButton = nullptr;
    Node* _paidLine = nullptr;
    Node* _words = nullptr;
    Node* _noWords = nullptr;
    Node* _hint = nullptr;
    FlexibleGrid* wordGrid = nullptr;
    BonusWordConfigModel bonusWordRewardConfig;
    std::optional<RewardItemModel> bonusWordReward;
    bool _collected = false;
    std::vector<CommodityRewardViewModel*> rewardViewModels;  // non-owning: icons not yet flying
    std::vector<HeldReward> _holds;  // the paid reward's hold until its icon takes it
    std::unique_ptr<RewardAdsDoubling> _doubling;
    SubscriptionBag _clicks;
};
