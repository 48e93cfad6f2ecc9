// Keys of the persisted records, context labels of commodity changes and the names used in analytics.
#pragma once

#include <string_view>

// Gathers the fixed strings under which records are stored, commodity changes are explained and
// analytics are reported, so writers and readers name a thing through one constant instead of
// repeating a literal. It holds no state and needs no instance: the members are compile-time views
// of string literals, which live for the whole run. Within each of the three groups the values are
// distinct, and a new one must stay so, or two records or events would merge. The headless driver
// shows the use of a context label: it spends energy under the label for playing a level.
struct KeyConstants final {
    // Persisted keys
    static constexpr std::string_view PLAYER_DATA = "pd";
    // A persisted value is part of the save format: change the text and data already stored under
    // the old text is no longer found. The constant's name can change freely, the string cannot.
    static constexpr std::string_view UPGRADED_TO_WORDSTACK = "upws";
    static constexpr std::string_view INVENTORY = "in";
    static constexpr std::string_view DAILY_QUEST = "dq";
    // The three game-play records have separate keys, so writing one leaves the other two as they
    // were.
    static constexpr std::string_view NORMAL_GAME_PLAY = "ngp";
    static constexpr std::string_view TIME_CHALLENGE_GAME_PLAY = "tcgp";
    static constexpr std::string_view WORD_STACK_GAME_PLAY = "wsgp";
    static constexpr std::string_view OFFER_DATA = "offer";
    static constexpr std::string_view RATE_US = "rate";
    static constexpr std::string_view TUTORIAL = "tut";
    // This key and the next differ only in their last letter, "adsc" and "adsd"; swapping them
    // would read the other record.
    static constexpr std::string_view ADS_WATCHED_COUNT = "adsc";
    static constexpr std::string_view ADS_WATCHED_DATE = "adsd";
    static constexpr std::string_view STATISTICS = "stats";
    static constexpr std::string_view DAILY_PUZZLE = "dpz";

    // Context labels: the cause of a commodity change, passed on to analytics.
    static constexpr std::string_view CONTEXT_EPISODE_REWARD = "episode";
    // The "_ads" ending keeps this cause apart from the plain "episode" above, so the two can be
    // counted separately.
    static constexpr std::string_view CONTEXT_EPISODE_REWARD_ADS = "episode_ads";
    static constexpr std::string_view CONTEXT_DAILYGIFT_REWARD_ADS = "dailygift_ads";
    static constexpr std::string_view CONTEXT_DAILYQUEST_REWARD_ADS = "dailyquest_ads";
    static constexpr std::string_view CONTEXT_BUTTERFLY_CHEST = "butterfly_chest";
    static constexpr std::string_view CONTEXT_DAILY_QUEST_CHEST = "dailyquest_chest";
    static constexpr std::string_view CONTEXT_USE_HINT = "use_hint";
    static constexpr std::string_view CONTEXT_USE_CLEAR = "use_clear";
    static constexpr std::string_view CONTEXT_USE_SHUFFLE = "use_shuffle";
    static constexpr std::string_view CONTEXT_STORE_PURCHASE = "store_purchase";
    static constexpr std::string_view CONTEXT_PLAY_LEVEL = "play_level";
    static constexpr std::string_view CONTEXT_WATCH_ADS_ENERGY = "ads_energy";
    static constexpr std::string_view CONTEXT_WATCH_ADS_COIN = "ads_coin";
    static constexpr std::string_view CONTEXT_BONUS_WORD = "bonus_word";
    static constexpr std::string_view CONTEXT_CHEAT = "cheat";
    static constexpr std::string_view CONTEXT_DAILY_PUZZLE = "daily_puzzle";

    // Analytics names
    static constexpr std::string_view ANALYTIC_LEVEL = "level";
    static constexpr std::string_view ANALYTIC_TYPE = "type";
    static constexpr std::string_view ANALYTIC_QUANTITY = "quantity";
    // The string is shorter than the constant's name here and in the next line ("size", "word"),
    // so search for the constant, not for the text, when looking for uses.
    static constexpr std::string_view ANALYTIC_BOARD_SIZE = "size";
    static constexpr std::string_view ANALYTIC_WORD_COUNT = "word";
    static constexpr std::string_view ANALYTIC_IAP_SHOP_CLICK = "iap_shop_click";
    static constexpr std::string_view ANALYTIC_IAP_OFFER_SHOW = "iap_offer_show";
    static constexpr std::string_view ANALYTIC_IAP_OFFER_CHOICE = "iap_offer_choice";
    static constexpr std::string_view ANALYTIC_CLAIM_EPISODE_REWARD = "claim_episode_reward";
    // The offer and watch names come in pairs with a common stem, here "ads_episode"; a pair keeps
    // its stem so that both ends can be matched.
    static constexpr std::string_view ANALYTIC_ADS_DOUBLE_EPISODE_OFFER = "ads_episode_offer";
    static constexpr std::string_view ANALYTIC_ADS_DOUBLE_EPISODE_WATCH = "ads_episode_watch";
    static constexpr std::string_view ANALYTIC_ADS_COIN_WATCH = "ads_coin_watch";
    static constexpr std::string_view ANALYTIC_ADS_DOUBLE_DAILY_GIFT_OFFER = "ads_dailygift_offer";
    static constexpr std::string_view ANALYTIC_ADS_DOUBLE_DAILY_GIFT_WATCH = "ads_dailygift_watch";
    static constexpr std::string_view ANALYTIC_ADS_DOUBLE_DAILY_QUEST_OFFER = "ads_dailyquest_offer";
    static constexpr std::string_view ANALYTIC_ADS_DOUBLE_DAILY_QUEST_WATCH = "ads_dailyquest_watch";
    static constexpr std::string_view ANALYTIC_ADS_DOUBLE_NO_ENERGY_OFFER = "ads_noenergy_offer";
    static constexpr std::string_view ANALYTIC_ADS_DOUBLE_NO_ENERGY_WATCH = "ads_noenergy_watch";
    static constexpr std::string_view ANALYTIC_RATEUS_SHOW = "rateus_show";
    static constexpr std::string_view ANALYTIC_RATEUS_CLICK_RATE = "rateus_rate";
    static constexpr std::string_view ANALYTIC_RATEUS_CLICK_CLOSE = "rateus_close";
    static constexpr std::string_view ANALYTIC_RATEUS_CLICK_LATER = "rateus_later";
    static constexpr std::string_view ANALYTIC_STORE_OPEN = "store_open";
    static constexpr std::string_view ANALYTIC_WORD_SEARCH_GAME = "word_search";
    static constexpr std::string_view ANALYTIC_WORD_STACK_GAME = "word_stack";
};
