// The reward views' advertisements through the shell's ad manager.
#include "shell/boosts/ShellRewardAds.h"

#include "shell/ads/MyAdsManager.h"

// Passes availability questions and show requests straight to the ad manager, looked up afresh on
// each call, so no state is kept here.
bool ShellRewardAds::IsRewardAdsAvailable(AdsPlacement placement, std::int32_t maxCap) {
    return MyAdsManager::Get().IsRewardAdsAvailable(placement, maxCap);
}

void ShellRewardAds::ShowRewardAds(AdsPlacement placement) {
    MyAdsManager::Get().ShowRewardAds(placement);
}

RewardAdsEvents ShellRewardAds::Events() {
    MyAdsManager& ads = MyAdsManager::Get();
    // These are references to the manager's own events, so the result must not outlive it.
    return {ads.OnRewardAdsShowingEvent, ads.OnUserEarnedRewardEvent, ads.OnRewardAdsClosedEvent,
            ads.OnRewardAdsFailedToShowEvent};
}
