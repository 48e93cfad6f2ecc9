// The reward views' advertisements through the shell's ad manager.
#include "shell/boosts/ShellRewardAds.h"

#include "shell/LocalizationManager.h"
#include "shell/ads/MyAdsManager.h"

bool ShellRewardAds::IsRewardAdsAvailable(AdsPlacement placement, std::int32_t maxCap) {
    return MyAdsManager::Instance && MyAdsManager::Instance->IsRewardAdsAvailable(placement, maxCap);
}

void ShellRewardAds::ShowRewardAds(AdsPlacement placement) {
    if (MyAdsManager::Instance) {
        MyAdsManager::Instance->ShowRewardAds(placement);
        return;
    }
    // No ad manager: no advertisement is ever ready, which the views hear as the ad manager reports it.
    const std::string message = LocalizationManager::Instance
                                    ? LocalizationManager::Instance->GetLocalizedValue("TextAdsNotReady")
                                    : std::string("TextAdsNotReady");
    _silentFailed(placement, message);
}

RewardAdsEvents ShellRewardAds::Events() {
    if (MyAdsManager* ads = MyAdsManager::Instance)
        return {ads->OnRewardAdsShowingEvent, ads->OnUserEarnedRewardEvent, ads->OnRewardAdsClosedEvent,
                ads->OnRewardAdsFailedToShowEvent};
    return {_silentShowing, _silentEarned, _silentClosed, _silentFailed};
}
