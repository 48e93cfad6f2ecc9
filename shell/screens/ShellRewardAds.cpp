// The reward views' advertisements through the shell's ad manager.
#include "shell/screens/ShellRewardAds.h"

#include "shell/LocalizationManager.h"

bool ShellRewardAds::IsRewardAdsAvailable(AdsPlacement, std::int32_t) {
    // ADS: MyAdsManager::Instance->IsRewardAdsAvailable(placement, maxCap).
    return false;
}

void ShellRewardAds::ShowRewardAds(AdsPlacement placement) {
    // ADS: MyAdsManager::Instance->ShowRewardAds(placement). Until the ad manager exists no advertisement is
    // ever ready, which the views hear as the ad manager reports it.
    const std::string message = LocalizationManager::Instance
                                    ? LocalizationManager::Instance->GetLocalizedValue("TextAdsNotReady")
                                    : std::string("TextAdsNotReady");
    _failed(placement, message);
}

RewardAdsEvents ShellRewardAds::Events() {
    return {_showing, _earned, _closed, _failed};
}
