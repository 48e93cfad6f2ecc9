// JSON form of the player profile, members in their documented order.
#include "profile/PlayerDataModel.h"

// Turns the player profile into a JSON object and back, matching fields by key. ToJson writes the
// current values, and FromJson reads the same keys into an existing model, so the two lists must
// stay in step: a field added to one of them only would be lost on the way out or on the way in.
// The key strings are the stored format, and renaming one makes older records lose that value.
Json PlayerDataModel::ToJson() const {
    return Json{{"level", level},
                {"stackLevel", stackLevel},
                {"facebookId", facebookId},
                {"appleId", appleId},
                {"enableSound", enableSound},
                {"enableMusic", enableMusic},
                {"purchasedPackages", purchasedPackages},
                {"lastClaimDailyGift", lastClaimDailyGift},
                {"numbDailyGiftClaimed", numbDailyGiftClaimed},
                {"letterSize", letterSize},
                {"levelRewardProgress", levelRewardProgress},
                {"levelRewardTotal", levelRewardTotal},
                {"bonusWordCount", bonusWordCount},
                {"enableNotification", enableNotification},
                {"colorBlind", colorBlind},
                {"darkTheme", darkTheme},
                {"reducedMotion", reducedMotion}};
}

// Reads onto the values the model already has instead of resetting them first. On a fresh model, a
// record holding level 12 and no darkTheme gives level 12 and leaves darkTheme false; on a reused
// model the earlier darkTheme would stay.
void PlayerDataModel::FromJson(const Json& j, JsonRead::Problems* problems) {
    JsonRead::Value(j, "level", level, problems);
    JsonRead::Value(j, "stackLevel", stackLevel, problems);
    JsonRead::Value(j, "facebookId", facebookId, problems);
    JsonRead::Value(j, "appleId", appleId, problems);
    JsonRead::Value(j, "enableSound", enableSound, problems);
    JsonRead::Value(j, "enableMusic", enableMusic, problems);
    JsonRead::Value(j, "purchasedPackages", purchasedPackages, problems);
    // Kept in 64 bits because a present-day UTC time in milliseconds, about 1,700,000,000,000,
    // does not fit in 32.
    JsonRead::Value(j, "lastClaimDailyGift", lastClaimDailyGift, problems);
    JsonRead::Value(j, "numbDailyGiftClaimed", numbDailyGiftClaimed, problems);
    JsonRead::Value(j, "letterSize", letterSize, problems);
    JsonRead::Value(j, "levelRewardProgress", levelRewardProgress, problems);
    JsonRead::Value(j, "levelRewardTotal", levelRewardTotal, problems);
    JsonRead::Value(j, "bonusWordCount", bonusWordCount, problems);
    JsonRead::Value(j, "enableNotification", enableNotification, problems);
    JsonRead::Value(j, "colorBlind", colorBlind, problems);
    JsonRead::Value(j, "darkTheme", darkTheme, problems);
    JsonRead::Value(j, "reducedMotion", reducedMotion, problems);
}
