// The player profile stored under "pd".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Json.h"

struct PlayerDataModel {
    std::int32_t level = 0;
    std::int32_t stackLevel = 0;
    std::string facebookId;
    std::string appleId;
    bool enableSound = true;
    bool enableMusic = true;
    std::vector<std::string> purchasedPackages;
    std::int64_t lastClaimDailyGift = 0;  // UTC ms; 0: never
    std::int32_t numbDailyGiftClaimed = 0;
    std::int32_t letterSize = 0;  // LetterSize
    std::int32_t levelRewardProgress = 0;
    std::int32_t levelRewardTotal = 0;
    std::int32_t bonusWordCount = 0;
    // Reminders switched on; last, so older records without it keep the default.
    bool enableNotification = true;
    // The look and motion settings, after it for the same reason.
    bool colorBlind = false;
    bool darkTheme = false;
    bool reducedMotion = false;

    Json ToJson() const;
    void FromJson(const Json& j, JsonRead::Problems* problems = nullptr);
};
