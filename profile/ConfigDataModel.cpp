// JSON form of the configuration record.
#include "profile/ConfigDataModel.h"

#include <charconv>

Json DailyQuestModel::ToJson() const {
    return Json{{"type", ToInt(type)}, {"requireLevel", requireLevel}, {"requireQuantity", requireQuantity}};
}
void DailyQuestModel::FromJson(const Json& j) {
    JsonRead::Value(j, "type", type);
    JsonRead::Value(j, "requireLevel", requireLevel);
    JsonRead::Value(j, "requireQuantity", requireQuantity);
}

Json DailyQuestConfigModel::ToJson() const {
    return Json{{"unlockLevel", unlockLevel},
                {"prizeBoxId", prizeBoxId},
                {"startTimestamp", startTimestamp},
                {"endTimestamp", endTimestamp},
                {"DAILY_QUEST_LIST", ToJsonArray(DAILY_QUEST_LIST)}};
}
void DailyQuestConfigModel::FromJson(const Json& j) {
    JsonRead::Value(j, "unlockLevel", unlockLevel);
    JsonRead::Value(j, "prizeBoxId", prizeBoxId);
    JsonRead::Value(j, "startTimestamp", startTimestamp);
    JsonRead::Value(j, "endTimestamp", endTimestamp);
    JsonRead::Value(j, "DAILY_QUEST_LIST", DAILY_QUEST_LIST);
}

Json TimeChallengeConfigModel::ToJson() const {
    return Json{{"unlockLevel", unlockLevel},   {"minLetter", minLetter},       {"maxLetter", maxLetter},
                {"minBoardSize", minBoardSize}, {"maxBoardSize", maxBoardSize}, {"timeSeconds", timeSeconds}};
}
void TimeChallengeConfigModel::FromJson(const Json& j) {
    JsonRead::Value(j, "unlockLevel", unlockLevel);
    JsonRead::Value(j, "minLetter", minLetter);
    JsonRead::Value(j, "maxLetter", maxLetter);
    JsonRead::Value(j, "minBoardSize", minBoardSize);
    JsonRead::Value(j, "maxBoardSize", maxBoardSize);
    JsonRead::Value(j, "timeSeconds", timeSeconds);
}

Json BonusWordConfigModel::ToJson() const {
    return Json{{"WordQuantity", WordQuantity},
                {"RewardType", ToInt(RewardType)},
                {"RewardQuantity", RewardQuantity}};
}
void BonusWordConfigModel::FromJson(const Json& j) {
    JsonRead::Value(j, "WordQuantity", WordQuantity);
    JsonRead::Value(j, "RewardType", RewardType);
    JsonRead::Value(j, "RewardQuantity", RewardQuantity);
}

namespace {
// BOOST_COST_GOLD is keyed by the commodity type, written as its member name or its integer.
CommodityType CommodityFromKey(const std::string& key) {
    for (int i = 0; i < ToInt(CommodityType::TOTAL); ++i) {
        if (EnumName(static_cast<CommodityType>(i)) == key)
            return static_cast<CommodityType>(i);
    }
    int value = 0;
    const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), value);
    if (ec != std::errc() || end != key.data() + key.size() || value < 0 ||
        value >= ToInt(CommodityType::TOTAL))
        throw JsonTypeError("BOOST_COST_GOLD has an unknown commodity '" + key + "'");
    return static_cast<CommodityType>(value);
}
}  // namespace

void ConfigDataModel::FromJson(const Json& j) {
    JsonRead::Value(j, "MAX_POINT_PER_LEVEL", MAX_POINT_PER_LEVEL);
    JsonRead::Value(j, "EPISODE_REWARD_PRIZEBOX_ID", EPISODE_REWARD_PRIZEBOX_ID);
    JsonRead::Value(j, "BUTTERFLY_REWARD_PRIZEBOX_ID", BUTTERFLY_REWARD_PRIZEBOX_ID);
    JsonRead::Value(j, "DAILY_GIFT_PRIZEBOX_ID", DAILY_GIFT_PRIZEBOX_ID);
    JsonRead::Value(j, "LEVEL_REWARD_CONSTANT", LEVEL_REWARD_CONSTANT);
    JsonRead::Value(j, "BUTTERFLY_REWARD_PERCENTAGE", BUTTERFLY_REWARD_PERCENTAGE);
    JsonRead::Value(j, "REWARD_ADS_ENERGY", REWARD_ADS_ENERGY);
    JsonRead::Value(j, "REWARD_ADS_ENERGY_CAP_PER_DAY", REWARD_ADS_ENERGY_CAP_PER_DAY);
    JsonRead::Value(j, "REWARD_ADS_DOUBLE_DOUBLELEVELEND_CAP_PER_DAY",
                    REWARD_ADS_DOUBLE_DOUBLELEVELEND_CAP_PER_DAY);
    JsonRead::Value(j, "BANNER_ADS_UNLOCK_LEVEL", BANNER_ADS_UNLOCK_LEVEL);
    JsonRead::Value(j, "REWARD_ADS_COIN", REWARD_ADS_COIN);
    JsonRead::Value(j, "UNLOCK_BOOST_HINT", UNLOCK_BOOST_HINT);
    JsonRead::Value(j, "UNLOCK_BOOST_CLEAR", UNLOCK_BOOST_CLEAR);
    JsonRead::Value(j, "NEW_PLAYER_INVENTORY_LIST", NEW_PLAYER_INVENTORY_LIST);
    JsonRead::Value(j, "ADS_PROVIDERS", ADS_PROVIDERS);
    JsonRead::Value(j, "STORE_LISTING_CATEGORY_BUNDLE", STORE_LISTING_CATEGORY_BUNDLE);
    JsonRead::Value(j, "STORE_LISTING_CATEGORY_ENERGY", STORE_LISTING_CATEGORY_ENERGY);
    JsonRead::Value(j, "STORE_LISTING_CATEGORY_BOOST", STORE_LISTING_CATEGORY_BOOST);
    JsonRead::Value(j, "STORE_LISTING_CATEGORY_COIN", STORE_LISTING_CATEGORY_COIN);
    JsonRead::Value(j, "STORE_SKUS", STORE_SKUS);
    JsonRead::Value(j, "GOOGLE_STORE_URL", GOOGLE_STORE_URL);
    JsonRead::Value(j, "RATE_US_DAY_TO_SHOW", RATE_US_DAY_TO_SHOW);
    JsonRead::Value(j, "RATE_US_REAPPEAR_INTERVAL", RATE_US_REAPPEAR_INTERVAL);
    JsonRead::Value(j, "RATE_US_ENABLE", RATE_US_ENABLE);
    JsonRead::Value(j, "PRIVACY_URL", PRIVACY_URL);
    JsonRead::Value(j, "SUPPORT_URL", SUPPORT_URL);
    JsonRead::Value(j, "TIME_LEVEL_TIME_EACH_WORD", TIME_LEVEL_TIME_EACH_WORD);
    JsonRead::Value(j, "TIME_WORD_FIRST_WORD_TIME", TIME_WORD_FIRST_WORD_TIME);
    JsonRead::Value(j, "TIME_WORD_EXTRA_TIME", TIME_WORD_EXTRA_TIME);
    JsonRead::Value(j, "UNLOCK_DAILY_GIFT_LEVEL", UNLOCK_DAILY_GIFT_LEVEL);
    JsonRead::Value(j, "DAILY_QUEST_CONFIG", DAILY_QUEST_CONFIG);
    JsonRead::Value(j, "ENABLE_NEW_ANDROID_RATE", ENABLE_NEW_ANDROID_RATE);
    JsonRead::Value(j, "FIRST_CHAPTER_LEVEL_LENGTH", FIRST_CHAPTER_LEVEL_LENGTH);
    JsonRead::Value(j, "CHAPTER_REWARD_LENGTH", CHAPTER_REWARD_LENGTH);
    JsonRead::Value(j, "TIME_CHALLENGE_CONFIG", TIME_CHALLENGE_CONFIG);
    if (auto it = j.find("BOOST_COST_GOLD"); it != j.end() && !it->is_null()) {
        if (!it->is_object())
            throw JsonTypeError("member 'BOOST_COST_GOLD' should be an object");
        std::map<CommodityType, std::int32_t> costs;
        for (const auto& [key, value] : it->items()) {
            if (!value.is_number_integer())
                throw JsonTypeError("BOOST_COST_GOLD values should be integers");
            costs[CommodityFromKey(key)] = value.get<std::int32_t>();
        }
        BOOST_COST_GOLD = std::move(costs);
    }
    JsonRead::Value(j, "BONUS_WORD_CONFIG", BONUS_WORD_CONFIG);
}

Json ConfigDataModel::ToJson() const {
    Json costs = Json::object();
    for (const auto& [type, cost] : BOOST_COST_GOLD)
        costs[std::string(EnumName(type))] = cost;
    return Json{
        {"MAX_POINT_PER_LEVEL", MAX_POINT_PER_LEVEL},
        {"EPISODE_REWARD_PRIZEBOX_ID", EPISODE_REWARD_PRIZEBOX_ID},
        {"BUTTERFLY_REWARD_PRIZEBOX_ID", BUTTERFLY_REWARD_PRIZEBOX_ID},
        {"DAILY_GIFT_PRIZEBOX_ID", DAILY_GIFT_PRIZEBOX_ID},
        {"LEVEL_REWARD_CONSTANT", LEVEL_REWARD_CONSTANT},
        {"BUTTERFLY_REWARD_PERCENTAGE", BUTTERFLY_REWARD_PERCENTAGE},
        {"REWARD_ADS_ENERGY", REWARD_ADS_ENERGY},
        {"REWARD_ADS_ENERGY_CAP_PER_DAY", REWARD_ADS_ENERGY_CAP_PER_DAY},
        {"REWARD_ADS_DOUBLE_DOUBLELEVELEND_CAP_PER_DAY", REWARD_ADS_DOUBLE_DOUBLELEVELEND_CAP_PER_DAY},
        {"BANNER_ADS_UNLOCK_LEVEL", BANNER_ADS_UNLOCK_LEVEL},
        {"REWARD_ADS_COIN", REWARD_ADS_COIN},
        {"UNLOCK_BOOST_HINT", UNLOCK_BOOST_HINT},
        {"UNLOCK_BOOST_CLEAR", UNLOCK_BOOST_CLEAR},
        {"NEW_PLAYER_INVENTORY_LIST", ToJsonArray(NEW_PLAYER_INVENTORY_LIST)},
        {"ADS_PROVIDERS", ToJsonArray(ADS_PROVIDERS)},
        {"STORE_LISTING_CATEGORY_BUNDLE", STORE_LISTING_CATEGORY_BUNDLE},
        {"STORE_LISTING_CATEGORY_ENERGY", STORE_LISTING_CATEGORY_ENERGY},
        {"STORE_LISTING_CATEGORY_BOOST", STORE_LISTING_CATEGORY_BOOST},
        {"STORE_LISTING_CATEGORY_COIN", STORE_LISTING_CATEGORY_COIN},
        {"STORE_SKUS", STORE_SKUS},
        {"GOOGLE_STORE_URL", GOOGLE_STORE_URL},
        {"RATE_US_DAY_TO_SHOW", RATE_US_DAY_TO_SHOW},
        {"RATE_US_REAPPEAR_INTERVAL", RATE_US_REAPPEAR_INTERVAL},
        {"RATE_US_ENABLE", RATE_US_ENABLE},
        {"PRIVACY_URL", PRIVACY_URL},
        {"SUPPORT_URL", SUPPORT_URL},
        {"TIME_LEVEL_TIME_EACH_WORD", TIME_LEVEL_TIME_EACH_WORD},
        {"TIME_WORD_FIRST_WORD_TIME", TIME_WORD_FIRST_WORD_TIME},
        {"TIME_WORD_EXTRA_TIME", TIME_WORD_EXTRA_TIME},
        {"UNLOCK_DAILY_GIFT_LEVEL", UNLOCK_DAILY_GIFT_LEVEL},
        {"DAILY_QUEST_CONFIG", DAILY_QUEST_CONFIG.ToJson()},
        {"ENABLE_NEW_ANDROID_RATE", ENABLE_NEW_ANDROID_RATE},
        {"FIRST_CHAPTER_LEVEL_LENGTH", FIRST_CHAPTER_LEVEL_LENGTH},
        {"CHAPTER_REWARD_LENGTH", CHAPTER_REWARD_LENGTH},
        {"TIME_CHALLENGE_CONFIG", TIME_CHALLENGE_CONFIG.ToJson()},
        {"BOOST_COST_GOLD", costs},
        {"BONUS_WORD_CONFIG", BONUS_WORD_CONFIG.ToJson()}};
}
