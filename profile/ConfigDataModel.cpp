// JSON form of the configuration record.
#include "profile/ConfigDataModel.h"

#include <charconv>

#include "foundation/GameConstants.h"
#include "platform/Bounds.h"

// The keys here and in FromJson must stay the same pair by pair, or a record written by one is not
// read back by the other. The quest type goes out as its integer, so renumbering that enum changes
// what written records mean.
Json DailyQuestModel::ToJson() const {
    return Json{{"type", ToInt(type)}, {"requireLevel", requireLevel}, {"requireQuantity", requireQuantity}};
}
// Reads the members as they come; requireQuantity gets its lower bound of 1 later, in
// ConfigDataModel::ApplyLimits, once the whole configuration is read.
void DailyQuestModel::FromJson(const Json& j) {
    JsonRead::Value(j, "type", type);
    JsonRead::Value(j, "requireLevel", requireLevel);
    JsonRead::Value(j, "requireQuantity", requireQuantity);
}

// The quests are objects, so the list goes through ToJsonArray, unlike the store lists of
// ConfigDataModel::ToJson, which are handed to Json directly.
Json DailyQuestConfigModel::ToJson() const {
    return Json{{"unlockLevel", unlockLevel},
                {"prizeBoxId", prizeBoxId},
                {"startTimestamp", startTimestamp},
                {"endTimestamp", endTimestamp},
                {"DAILY_QUEST_LIST", ToJsonArray(DAILY_QUEST_LIST)}};
}
// The length of DAILY_QUEST_LIST is cut by ConfigDataModel::ApplyLimits, not here; the unlock
// level, the prize box id and the two timestamps stay as read.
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
// Each minimum and maximum is read on its own, with no check of one against the other;
// ConfigDataModel::ApplyLimits puts the pairs in order afterwards.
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
// After ConfigDataModel::ApplyLimits, WordQuantity is at least 1, while RewardQuantity may be 0.
void BonusWordConfigModel::FromJson(const Json& j) {
    JsonRead::Value(j, "WordQuantity", WordQuantity);
    JsonRead::Value(j, "RewardType", RewardType);
    JsonRead::Value(j, "RewardQuantity", RewardQuantity);
}

namespace {
// BOOST_COST_GOLD is keyed by the commodity type, written as its member name or its integer.
CommodityType CommodityFromKey(const std::string& key) {
    // Names are tried before numbers, and names are what ConfigDataModel::ToJson writes. The walk
    // from 0 up to TOTAL relies on the enum having no gaps, with TOTAL last as the count.
    for (int i = 0; i < ToInt(CommodityType::TOTAL); ++i) {
        if (EnumName(static_cast<CommodityType>(i)) == key)
            return static_cast<CommodityType>(i);
    }
    // std::from_chars reports failure through ec instead of throwing, and stops at the first
    // character that is not part of the number, so `end` has to be compared as well.
    int value = 0;
    const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), value);
    // The whole key must be one number of a real commodity: an empty key or one too large for int
    // sets ec, "1x" stops before its end, "-1" parses but is below 0, and TOTAL itself is refused
    // because it is the count.
    if (ec != std::errc() || end != key.data() + key.size() || value < 0 ||
        value >= ToInt(CommodityType::TOTAL))
        throw JsonTypeError("BOOST_COST_GOLD has an unknown commodity '" + key + "'");
    return static_cast<CommodityType>(value);
}
}  // namespace

// Reads the members one after another into this object, then limits them. A throw from the
// BOOST_COST_GOLD block leaves the members above it already read and the limits not yet applied.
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
    JsonRead::Value(j, "TIME_SECONDS_PER_BOARD_SIDE", TIME_SECONDS_PER_BOARD_SIDE);
    JsonRead::Value(j, "TIME_SECONDS_PER_LETTER", TIME_SECONDS_PER_LETTER);
    JsonRead::Value(j, "UNLOCK_DAILY_GIFT_LEVEL", UNLOCK_DAILY_GIFT_LEVEL);
    JsonRead::Value(j, "DAILY_QUEST_CONFIG", DAILY_QUEST_CONFIG);
    JsonRead::Value(j, "ENABLE_NEW_ANDROID_RATE", ENABLE_NEW_ANDROID_RATE);
    JsonRead::Value(j, "FIRST_CHAPTER_LEVEL_LENGTH", FIRST_CHAPTER_LEVEL_LENGTH);
    JsonRead::Value(j, "CHAPTER_REWARD_LENGTH", CHAPTER_REWARD_LENGTH);
    JsonRead::Value(j, "TIME_CHALLENGE_CONFIG", TIME_CHALLENGE_CONFIG);
    // A missing or null member keeps the costs this object already has; an empty object, by
    // contrast, clears them.
    if (auto it = j.find("BOOST_COST_GOLD"); it != j.end() && !it->is_null()) {
        if (!it->is_object())
            throw JsonTypeError("member 'BOOST_COST_GOLD' should be an object");
        // The costs are collected in a local map, so a bad key or value halfway through leaves
        // BOOST_COST_GOLD untouched. On success the map is replaced, not merged: a commodity the
        // document does not list loses its earlier cost.
        std::map<CommodityType, std::int32_t> costs;
        for (const auto& [key, value] : it->items()) {
            // Both 50.0 and "50" are refused here; the value has to be written as a plain 50.
            if (!value.is_number_integer())
                throw JsonTypeError("BOOST_COST_GOLD values should be integers");
            // A name and an integer can mean the same commodity; if both are present, the one
            // visited later wins.
            costs[CommodityFromKey(key)] = value.get<std::int32_t>();
        }
        BOOST_COST_GOLD = std::move(costs);
    }
    JsonRead::Value(j, "BONUS_WORD_CONFIG", BONUS_WORD_CONFIG);
    // Must stay last: some limits depend on other members, such as maxLetter on minLetter, so all
    // of them have to be read first.
    ApplyLimits();
}

// Brings values into range in place instead of rejecting the document, so one odd number does not
// cost the whole configuration. Running it again changes nothing. A member with no line here keeps
// the value that was read.
void ConfigDataModel::ApplyLimits() {
    using Bounds::ClampInPlace;
    using Bounds::Truncate;
    constexpr std::int32_t MAX_CHAPTER_LENGTH = 1000;
    constexpr std::int32_t MAX_AMOUNT = 1'000'000;
    constexpr std::int32_t MAX_SECONDS = 3600;
    // 30 days are 2,592,000,000 ms, more than a 32-bit integer holds; the leading 30LL makes the
    // whole product 64-bit.
    constexpr std::int64_t MAX_REFILL_MS = 30LL * 24 * 3600 * 1000;

    ClampInPlace(MAX_POINT_PER_LEVEL, 1, 1000, "MAX_POINT_PER_LEVEL");
    ClampInPlace(LEVEL_REWARD_CONSTANT, 1, MAX_CHAPTER_LENGTH, "LEVEL_REWARD_CONSTANT");
    ClampInPlace(FIRST_CHAPTER_LEVEL_LENGTH, 1, MAX_CHAPTER_LENGTH, "FIRST_CHAPTER_LEVEL_LENGTH");
    // Filled before the two steps below, so the list ends with 1 to 100 entries, each from 1 to
    // 1000.
    if (CHAPTER_REWARD_LENGTH.empty()) {
        Log::Warning("CHAPTER_REWARD_LENGTH is empty; 4, 6, 10 are used");
        CHAPTER_REWARD_LENGTH = {4, 6, 10};
    }
    Truncate(CHAPTER_REWARD_LENGTH, 100, "CHAPTER_REWARD_LENGTH");
    for (auto& length : CHAPTER_REWARD_LENGTH)
        ClampInPlace(length, 1, MAX_CHAPTER_LENGTH, "CHAPTER_REWARD_LENGTH entry");
    ClampInPlace(BUTTERFLY_REWARD_PERCENTAGE, 0, 100, "BUTTERFLY_REWARD_PERCENTAGE");
    ClampInPlace(REWARD_ADS_ENERGY, 0, MAX_AMOUNT, "REWARD_ADS_ENERGY");
    ClampInPlace(REWARD_ADS_COIN, 0, MAX_AMOUNT, "REWARD_ADS_COIN");
    ClampInPlace(TIME_LEVEL_TIME_EACH_WORD, 1, MAX_SECONDS, "TIME_LEVEL_TIME_EACH_WORD");
    ClampInPlace(TIME_WORD_FIRST_WORD_TIME, 1, MAX_SECONDS, "TIME_WORD_FIRST_WORD_TIME");
    ClampInPlace(TIME_WORD_EXTRA_TIME, 1, MAX_SECONDS, "TIME_WORD_EXTRA_TIME");
    // This time and the next may be 0, unlike the three above, which are at least 1 second.
    ClampInPlace(TIME_SECONDS_PER_BOARD_SIDE, 0, 60, "TIME_SECONDS_PER_BOARD_SIDE");
    ClampInPlace(TIME_SECONDS_PER_LETTER, 0, 60, "TIME_SECONDS_PER_LETTER");

    Truncate(NEW_PLAYER_INVENTORY_LIST, 64, "NEW_PLAYER_INVENTORY_LIST");
    for (auto& entry : NEW_PLAYER_INVENTORY_LIST) {
        ClampInPlace(entry.quantity, 0, MAX_AMOUNT, "NEW_PLAYER_INVENTORY_LIST quantity");
        // -1 has to stay allowed because CommodityModel reads it as no ceiling; -5 therefore also
        // becomes no ceiling. The starting quantity is not tied to the maximum: with 10 units and
        // a maximum of 5, CommodityModel::IsCapped is true and no refill runs.
        ClampInPlace(entry.maxQuantity, -1, MAX_AMOUNT, "NEW_PLAYER_INVENTORY_LIST maxQuantity");
        // At 0 CommodityModel::RechargeCommodity returns early, so a negative interval, raised to
        // 0, also means no refill.
        ClampInPlace(entry.rechargeTimeForOneItemMilli, std::int64_t{0}, MAX_REFILL_MS,
                     "NEW_PLAYER_INVENTORY_LIST rechargeTimeForOneItemMilli");
    }
    Truncate(ADS_PROVIDERS, 16, "ADS_PROVIDERS");
    Truncate(STORE_LISTING_CATEGORY_BUNDLE, 100, "STORE_LISTING_CATEGORY_BUNDLE");
    Truncate(STORE_LISTING_CATEGORY_ENERGY, 100, "STORE_LISTING_CATEGORY_ENERGY");
    Truncate(STORE_LISTING_CATEGORY_BOOST, 100, "STORE_LISTING_CATEGORY_BOOST");
    Truncate(STORE_LISTING_CATEGORY_COIN, 100, "STORE_LISTING_CATEGORY_COIN");
    Truncate(STORE_SKUS, 100, "STORE_SKUS");

    // Cut before the loop, so entries that are dropped are not limited first.
    Truncate(DAILY_QUEST_CONFIG.DAILY_QUEST_LIST, 100, "DAILY_QUEST_CONFIG.DAILY_QUEST_LIST");
    for (auto& quest : DAILY_QUEST_CONFIG.DAILY_QUEST_LIST)
        ClampInPlace(quest.requireQuantity, 1, MAX_AMOUNT, "DAILY_QUEST_CONFIG requireQuantity");

    // A document without the time challenge leaves it empty (all 0), which is kept as it is.
    auto& challenge = TIME_CHALLENGE_CONFIG;
    // Without this test the limits below would lift the zeros to their minimums, and an absent
    // challenge would look like a configured one. One member that differs is enough to limit them
    // all: with just unlockLevel set, timeSeconds goes from 0 to 1.
    if (challenge != TimeChallengeConfigModel{}) {
        ClampInPlace(challenge.minLetter, GameConstants::MIN_WORD_LENGTH, GameConstants::MAX_WORD_LENGTH,
                     "TIME_CHALLENGE_CONFIG.minLetter");
        // The lower bound is the minLetter limited just above, so the order of the two matters.
        // With minLetter 6 and maxLetter 4, both within the word length limits, maxLetter becomes
        // 6.
        ClampInPlace(challenge.maxLetter, challenge.minLetter, GameConstants::MAX_WORD_LENGTH,
                     "TIME_CHALLENGE_CONFIG.maxLetter");
        // The smallest board side is the shortest word length, so a word of that length fits along
        // it.
        ClampInPlace(challenge.minBoardSize, GameConstants::MIN_WORD_LENGTH, GameConstants::MAX_BOARD_SIZE,
                     "TIME_CHALLENGE_CONFIG.minBoardSize");
        // Same rule as for the letters: the maximum is raised to the minimum when it is below it.
        ClampInPlace(challenge.maxBoardSize, challenge.minBoardSize, GameConstants::MAX_BOARD_SIZE,
                     "TIME_CHALLENGE_CONFIG.maxBoardSize");
        ClampInPlace(challenge.timeSeconds, 1, MAX_SECONDS, "TIME_CHALLENGE_CONFIG.timeSeconds");
    }

    // `cost` refers to the entry in the map, so the limit is written back; a negative cost becomes
    // 0.
    for (auto& [type, cost] : BOOST_COST_GOLD)
        ClampInPlace(cost, 0, MAX_AMOUNT, "BOOST_COST_GOLD " + std::string(EnumName(type)));
    ClampInPlace(BONUS_WORD_CONFIG.WordQuantity, 1, MAX_AMOUNT, "BONUS_WORD_CONFIG.WordQuantity");
    ClampInPlace(BONUS_WORD_CONFIG.RewardQuantity, 0, MAX_AMOUNT, "BONUS_WORD_CONFIG.RewardQuantity");
}

Json ConfigDataModel::ToJson() const {
    // Starts as an empty object because a default Json is null: with no costs, FromJson would skip
    // the null and keep whatever costs its target had, while {} clears them.
    Json costs = Json::object();
    for (const auto& [type, cost] : BOOST_COST_GOLD)
        costs[std::string(EnumName(type))] = cost;
    // A new member needs a line here and one in FromJson under the same key, plus one in
    // ApplyLimits if it has a range. The costs are written by commodity name, the form
    // CommodityFromKey tries first.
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
        {"TIME_SECONDS_PER_BOARD_SIDE", TIME_SECONDS_PER_BOARD_SIDE},
        {"TIME_SECONDS_PER_LETTER", TIME_SECONDS_PER_LETTER},
        {"UNLOCK_DAILY_GIFT_LEVEL", UNLOCK_DAILY_GIFT_LEVEL},
        {"DAILY_QUEST_CONFIG", DAILY_QUEST_CONFIG.ToJson()},
        {"ENABLE_NEW_ANDROID_RATE", ENABLE_NEW_ANDROID_RATE},
        {"FIRST_CHAPTER_LEVEL_LENGTH", FIRST_CHAPTER_LEVEL_LENGTH},
        {"CHAPTER_REWARD_LENGTH", CHAPTER_REWARD_LENGTH},
        {"TIME_CHALLENGE_CONFIG", TIME_CHALLENGE_CONFIG.ToJson()},
        {"BOOST_COST_GOLD", costs},
        {"BONUS_WORD_CONFIG", BONUS_WORD_CONFIG.ToJson()}};
}
