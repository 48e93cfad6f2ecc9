// The second chapter payment of a level end that went (the back key or the home button) while its
// advertisement was still under way: it keeps listening for the advertisement's reward a while and pays it
// once, so a watched advertisement is never lost.
#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Scheduler.h"
#include "foundation/Event.h"
#include "profile/AccountManager.h"

class IRewardAds;

class LevelEndLateReward final : public Component {
public:
    // How long after its level end went a reward report is still paid.
    static constexpr float WAIT_SECONDS = 30;

    // Shared with the level end: `viewGone` set by its destructor, `settled` once it paid or gave up.
    struct Handover {
        bool viewGone = false;
        bool settled = false;
    };

    // Listens to `ads` (kept alive by the caller, or null for the shell's own) for the reward of `rewards`.
    void Begin(RewardList rewards, IRewardAds* ads, std::shared_ptr<Handover> handover);

    void Update(float dt) override;

private:
    void OnUserEarnedReward(AdsPlacement placement);
    void OnAnotherAdvertisement(AdsPlacement placement);

    RewardList _rewards;
    std::unique_ptr<IRewardAds> _shellAds;
    std::shared_ptr<Handover> _handover;
    float _waited = 0;
    SubscriptionBag _ads;
};
