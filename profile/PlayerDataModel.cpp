// JSON form of the player profile, members in their documented order.
#include "profile/PlayerDataModel.h"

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
                {"enableNotification", enableNotification}};
}

void PlayerDataModel::FromJson(const Json& j) {
    JsonRead::Value(j, "level", level);
    JsonRead::Value(j, "stackLevel", stackLevel);
    JsonRead::Value(j, "facebookId", facebookId);
    JsonRead::Value(j, "appleId", appleId);
    JsonRead::Value(j, "enableSound", enableSound);
    JsonRead::Value(j, "enableMusic", enableMusic);
    JsonRead::Value(j, "purchasedPackages", purchasedPackages);
    JsonRead::Value(j, "lastClaimDailyGift", lastClaimDailyGift);
    JsonRead::Value(j, "numbDailyGiftClaimed", numbDailyGiftClaimed);
    JsonRead::Value(j, "letterSize", letterSize);
    JsonRead::Value(j, "levelRewardProgress", levelRewardProgress);
    JsonRead::Value(j, "levelRewardTotal", levelRewardTotal);
    JsonRead::Value(j, "bonusWordCount", bonusWordCount);
    JsonRead::Value(j, "enableNotification", enableNotification);
}
