// The daily-gift wheel: the gift is drawn and granted the moment the popup opens; the wheel shows the
// daily-gift box's entries as wedges, spins and lands on the drawn gift, and the gift may be doubled by a
// rewarded advertisement. The back key cannot close it.
#pragma once

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/Scheduler.h"
#include "foundation/Event.h"
#include "foundation/Json.h"
#include "profile/AccountManager.h"
#include "shell/ads/RewardAdsDoubling.h"
#include "shell/popups/BasePopupViewModel.h"
#include "shell/rewards/RewardHold.h"

class CommodityRewardViewModel;
class Node;
class PrizeBoxModel;
class Text;
class WheelWedge;

class PopupDailyGift final : public BasePopupViewModel {
public:
    static constexpr AdsPlacement PLACEMENT = AdsPlacement::REWARD_DOUBLE_DAILY_GIFT;
    static constexpr float WHEEL_FADE_SECONDS = 0.3f;
    static constexpr float SPIN_DELAY = 1;
    static constexpr float CLOSE_AFTER_COLLECT = 1.3f;
    static constexpr float CLOSE_AFTER_DOUBLE = 2.8f;
    // Final wheel angle range, degrees, for landing on wedge 0 to 5.
    static constexpr std::array<std::pair<float, float>, 6> wedgeAngles{
        {{5, 55}, {65, 115}, {125, 175}, {185, 235}, {245, 295}, {305, 355}}};

    PopupType GetPopupType() const override { return PopupType::POPUP_DAILY_GIFT; }
    void Init(const ViewData& data) override;
    bool CanUseBackButton() const override { return false; }

    void OnCollectClick();
    void OnWatchAdsClick();

    // The wedge of the first gift item: the first entry of the box with its type and minimum quantity; 0
    // when there is none or no gift.
    static int GetIndexOfRewardInPrizeBox(const PrizeBoxModel* box, const RewardList& rewards);

    const RewardList& Rewards() const { return rewards; }
    int TargetIndex() const { return _target; }
    // The wheel's angle at the end of the spin, degrees (the landing range's draw plus the full turns).
    float FinalAngle() const { return _finalAngle; }
    std::size_t WedgeCount() const { return wedges.size(); }
    const RewardAdsDoubling& Doubling() const { return *_doubling; }

    // Prefab fields: "speed" (degrees per second), "circle" (extra degrees of every spin).
    void Configure(const Json& data);
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void BuildWedges();
    void RotateWheel();
    Routine Landing();
    void AddDoubledReward();
    void CloseAfter(float seconds);
    void TrackAds(bool watch) const;

    Node* wheelRotateTransform = nullptr;  // non-owning: parts of this popup
    Node* collectButton = nullptr;
    Node* watchAdsButton = nullptr;
    Node* _paidLine = nullptr;
    Node* confettiGo = nullptr;
    Node* wheelCanvasGroup = nullptr;
    Text* messageText = nullptr;
    float speed = 200;
    Vec2 handleLocalPos{0, 318};
    float circle = 1080;
    RewardList rewards;
    std::vector<HeldReward> _holds;                           // the gift's holds until its icons take them
    std::vector<WheelWedge*> wedges;                          // non-owning: children of the wheel
    const PrizeBoxModel* prizeBoxDataModel = nullptr;         // non-owning: owned by the prize-box manager
    std::vector<CommodityRewardViewModel*> rewardViewModels;  // non-owning: icons not yet flying
    int _target = 0;
    float _finalAngle = 0;
    bool _landed = false;
    bool _collected = false;
    std::unique_ptr<RewardAdsDoubling> _doubling;
    SubscriptionBag _clicks;
};
