// Pays a level end's advertisement reward that arrives after the level end went.
#include "screens/LevelEndLateReward.h"

#include "engine/Node.h"
#include "foundation/KeyConstants.h"
#include "platform/Log.h"
#include "profile/InventoryManager.h"
#include "shell/boosts/ShellRewardAds.h"

void LevelEndLateReward::Begin(RewardList rewards, IRewardAds* ads, std::shared_ptr<Handover> handover) {
    _rewards = std::move(rewards);
    _handover = std::move(handover);
    if (!ads) {
        _shellAds = std::make_unique<ShellRewardAds>();
        ads = _shellAds.get();
    }
    RewardAdsEvents events = ads->Events();
    _ads += events.userEarnedReward.Subscribe([this](AdsPlacement p) { OnUserEarnedReward(p); });
    _ads += events.showing.Subscribe([this](AdsPlacement p) { OnAnotherAdvertisement(p); });
}

void LevelEndLateReward::Update(float dt) {
    if (!_handover || _handover->settled) {
        GetNode().Destroy();
        return;
    }
    if (!_handover->viewGone)
        return;  // the level end is still there and pays itself
    _waited += dt;
    if (_waited >= WAIT_SECONDS) {
        _handover->settled = true;
        GetNode().Destroy();
    }
}

void LevelEndLateReward::OnUserEarnedReward(AdsPlacement placement) {
    if (placement != AdsPlacement::REWARD_DOUBLE_LEVEL_END || !_handover || !_handover->viewGone ||
        _handover->settled)
        return;
    _handover->settled = true;
    Log::Info("LevelEndLateReward pays the chapter reward of a level end that has gone");
    for (const auto& r : _rewards)
        InventoryManager::Get().AdjustCommodity(r.type, r.quantity, KeyConstants::CONTEXT_EPISODE_REWARD_ADS);
    AccountManager::Get().Save();
    _ads.Clear();
    GetNode().Destroy();
}

void LevelEndLateReward::OnAnotherAdvertisement(AdsPlacement) {
    // A new advertisement began: the old one's reward can no longer be told apart.
    if (_handover && _handover->viewGone && !_handover->settled) {
        _handover->settled = true;
        GetNode().Destroy();
    }
}
