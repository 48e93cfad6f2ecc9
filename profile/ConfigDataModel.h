// Every tunable number of the game: the configuration record, its nested records and its JSON form.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Enums.h"
#include "foundation/Json.h"
#include "profile/CommodityDataModel.h"

// One entry of the daily-quest list: a quest type, the level it needs and the goal.
struct DailyQuestModel {
    using DailyQuestType = ::DailyQuestType;
    DailyQuestType type = DailyQuestType::WIN_ALL_LEVEL;
    std::int32_t requireLevel = 0;
    std::int32_t requireQuantity = 0;
    Json ToJson() const;
    void FromJson(const Json& j);
};

struct DailyQuestConfigModel {
    std::int32_t unlockLevel = 0;
    std::string prizeBoxId;
    std::string startTimestamp;  // "hh:mm:ss", a time of day
    std::string endTimestamp;
    std::vector<DailyQuestModel> DAILY_QUEST_LIST;
    Json ToJson() const;
    void FromJson(const Json& j);
};

struct TimeChallengeConfigModel {
    std::int32_t unlockLevel = 0;
    std::int32_t minLetter = 0;
    std::int32_t maxLetter = 0;
    std::int32_t minBoardSize = 0;
    std::int32_t maxBoardSize = 0;
    std::int32_t timeSeconds = 0;
    bool operator==(const TimeChallengeConfigModel&) const = default;
    Json ToJson() const;
    void FromJson(const Json& j);
};

struct BonusWordConfigModel {
    std::int32_t WordQuantity = 20;
    CommodityType RewardType = CommodityType::COIN;
    std::int32_t RewardQuantity = 25;
    Json ToJson() const;
    void FromJson(const Json& j);
};

// Ranges of the values that size an allocation, a loop or a product; a document's value outside its range is
// logged and clamped when the document is read (ApplyLimits):
//   MAX_POINT_PER_LEVEL                                        1 .. 1000
//   LEVEL_REWARD_CONSTANT, FIRST_CHAPTER_LEVEL_LENGTH          1 .. 1000 (chapter lengths and divisors)
//   CHAPTER_REWARD_LENGTH                                      1 .. 100 entries of 1 .. 1000; empty: 4, 6, 10
//   BUTTERFLY_REWARD_PERCENTAGE                                0 .. 100
//   REWARD_ADS_ENERGY, REWARD_ADS_COIN                         0 .. 1,000,000
//   TIME_LEVEL_TIME_EACH_WORD, TIME_WORD_FIRST_WORD_TIME,
//   TIME_WORD_EXTRA_TIME                                       1 .. 3600 seconds
//   TIME_SECONDS_PER_BOARD_SIDE, TIME_SECONDS_PER_LETTER       0 .. 60 seconds
//   NEW_PLAYER_INVENTORY_LIST                                  at most 64 entries: quantity 0 .. 1,000,000,
//                                                              maxQuantity -1 (none) or 0 .. 1,000,000,
//                                                              rechargeTimeForOneItemMilli 0 .. 30 days
//   ADS_PROVIDERS                                              at most 16 entries
//   STORE_LISTING_CATEGORY_*, STORE_SKUS                       at most 100 entries each
//   DAILY_QUEST_CONFIG.DAILY_QUEST_LIST                        at most 100 entries, requireQuantity 1 ..
//   1,000,000 TIME_CHALLENGE_CONFIG                                      minLetter <= maxLetter in 3 .. 10,
//                                                              minBoardSize <= maxBoardSize in 3 .. 15,
//                                                              timeSeconds 1 .. 3600
//   BOOST_COST_GOLD                                            0 .. 1,000,000 coins each
//   BONUS_WORD_CONFIG                                          WordQuantity 1 .. 1,000,000,
//                                                              RewardQuantity 0 .. 1,000,000
class ConfigDataModel {
public:
    // Fills the members present in `j`, then ApplyLimits; throws JsonTypeError for a member of the wrong
    // type.
    void FromJson(const Json& j);
    Json ToJson() const;
    // Holds every ranged value inside its range (see above), logging each one it changes.
    void ApplyLimits();

    std::int32_t MAX_POINT_PER_LEVEL = 65;
    std::string EPISODE_REWARD_PRIZEBOX_ID = "EpisodePrizeBox";
    std::string BUTTERFLY_REWARD_PRIZEBOX_ID = "ButterflyPrizeBox";
    std::string DAILY_GIFT_PRIZEBOX_ID = "DailyGiftPrizeBox";
    std::int32_t LEVEL_REWARD_CONSTANT = 10;
    std::int32_t BUTTERFLY_REWARD_PERCENTAGE = 80;
    std::int32_t REWARD_ADS_ENERGY = 2;
    std::int32_t REWARD_ADS_ENERGY_CAP_PER_DAY = 5;
    std::int32_t REWARD_ADS_DOUBLE_DOUBLELEVELEND_CAP_PER_DAY = -1;  // -1: no cap
    std::int32_t BANNER_ADS_UNLOCK_LEVEL = 10;
    std::int32_t REWARD_ADS_COIN = 50;
    std::int32_t UNLOCK_BOOST_HINT = 3;
    std::int32_t UNLOCK_BOOST_CLEAR = 6;
    std::vector<CommodityDataModel> NEW_PLAYER_INVENTORY_LIST;
    std::vector<AdsProvider> ADS_PROVIDERS{AdsProvider::ADMOB};
    std::vector<std::string> STORE_LISTING_CATEGORY_BUNDLE{
        "BundleOneTime", "BundleEnergy_4", "BundleEnergy_10", "BundleBoost_4", "BundleBoost_10"};
    std::vector<std::string> STORE_LISTING_CATEGORY_ENERGY{"EnergyPack_1", "EnergyPack_2", "EnergyPack_5"};
    std::vector<std::string> STORE_LISTING_CATEGORY_BOOST{"BoostPack_1", "BoostPack_3", "BoostPack_5"};
    std::vector<std::string> STORE_LISTING_CATEGORY_COIN{"CoinPack_1", "CoinPack_3", "CoinPack_5"};
    std::vector<std::string> STORE_SKUS{
        "com.tolvex.ws.iap.dollar_1",  "com.tolvex.ws.iap.dollar_2",  "com.tolvex.ws.iap.dollar_3",
        "com.tolvex.ws.iap.dollar_4",  "com.tolvex.ws.iap.dollar_5",  "com.tolvex.ws.iap.dollar_10",
        "com.tolvex.ws.iap.dollar_11", "com.tolvex.ws.iap.dollar_12", "com.tolvex.ws.iap.dollar_13",
        "com.tolvex.ws.iap.dollar_14", "com.tolvex.ws.iap.dollar_15"};
    std::string GOOGLE_STORE_URL = "https://play.google.com/store/apps/details?id=com.tolvex.ws";
    std::int32_t RATE_US_DAY_TO_SHOW = 2;        // units of 1,440,000 ms
    std::int32_t RATE_US_REAPPEAR_INTERVAL = 3;  // same units
    bool RATE_US_ENABLE = true;
    std::string PRIVACY_URL = "https://tolvex.example/privacy";
    std::string SUPPORT_URL = "mailto:support@tolvex.example";
    std::int32_t TIME_LEVEL_TIME_EACH_WORD = 10;
    std::int32_t TIME_WORD_FIRST_WORD_TIME = 15;
    std::int32_t TIME_WORD_EXTRA_TIME = 8;
    // Timed levels: seconds a word gains per board side above 7 and per letter above 5 (WordTimeCurve).
    std::int32_t TIME_SECONDS_PER_BOARD_SIDE = 3;
    std::int32_t TIME_SECONDS_PER_LETTER = 1;
    std::int32_t UNLOCK_DAILY_GIFT_LEVEL = 10;
    DailyQuestConfigModel DAILY_QUEST_CONFIG;
    bool ENABLE_NEW_ANDROID_RATE = true;
    std::int32_t FIRST_CHAPTER_LEVEL_LENGTH = 4;
    std::vector<std::int32_t> CHAPTER_REWARD_LENGTH{4, 6, 10};
    TimeChallengeConfigModel TIME_CHALLENGE_CONFIG;
    std::map<CommodityType, std::int32_t> BOOST_COST_GOLD{{CommodityType::BOOST_SHUFFLE, 50},
                                                          {CommodityType::BOOST_HINT, 100},
                                                          {CommodityType::BOOST_CLEAR, 150}};
    BonusWordConfigModel BONUS_WORD_CONFIG;
};
