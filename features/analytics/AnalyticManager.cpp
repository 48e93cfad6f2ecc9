// Analytics events of the game.
#include "features/analytics/AnalyticManager.h"

#include <fmt/format.h>

#include "foundation/KeyConstants.h"

// Turns each Track call into one or more Json events for two services: Custom sends named events
// with parameters to the engine service, Design sends colon-separated ids to the game service. The
// public methods mostly choose a name and hand over to a shared private helper, which builds both
// forms from the same values so that they agree. Purchases and resource movements have their own
// event shapes and call Send directly. The manager keeps no record of what it sent. Its
// constructor publishes it through two static pointers, which its destructor clears again.
AnalyticManager* AnalyticManager::Instance = nullptr;

namespace {
// Makes an owned copy, so that the Json built from it does not depend on the lifetime of the
// viewed characters.
std::string Str(std::string_view s) {
    return std::string(s);
}
// The game service's currency names have no underscores: BOOST_HINT becomes BOOSTHINT.
std::string CurrencyName(CommodityType type) {
    // Works on a copy because the underscores are erased in place. Every underscore goes, not just
    // the first.
    std::string name(EnumName(type));
    std::erase(name, '_');
    return name;
}
}  // namespace

AnalyticManager::AnalyticManager(IAnalyticsService& engineAnalytics, IAnalyticsService& gameAnalytics)
    : _engine(engineAnalytics), _game(gameAnalytics) {
    // Sent before either Instance pointer is set, so code that reaches the manager through them
    // cannot get an event in ahead of it.
    _game.Send(Json{{"event", "initialize"}});
    Instance = this;
    IResourceAnalytics::Instance = this;
}

AnalyticManager::~AnalyticManager() {
    // Each pointer is cleared only if it still refers to this object. Had a second manager been
    // constructed meanwhile, it would have replaced both pointers, and destroying the first must
    // not unregister it.
    if (Instance == this)
        Instance = nullptr;
    if (IResourceAnalytics::Instance == this)
        IResourceAnalytics::Instance = nullptr;
}

// Reaches the game service only. Callers pack all values into the id itself, as this event has no
// parameter object.
void AnalyticManager::Design(const std::string& id) {
    _game.Send(Json{{"event", "design"}, {"id", id}});
}

// Reaches the engine service only. The parameters are taken by value and moved into the event, so
// the temporaries that callers pass are not copied again here.
void AnalyticManager::Custom(std::string_view name, Json parameters) {
    _engine.Send(Json{{"event", "custom"}, {"name", Str(name)}, {"parameters", std::move(parameters)}});
}

// Shared by start, complete and fail. The engine service gets the level with mode, board width and
// word count; the game service gets a progression event with the level as text and the mode,
// without board or words.
void AnalyticManager::TrackLevel(std::string_view engineEvent, std::string_view status,
                                 std::string_view funnel, std::int32_t level,
                                 const AnalyticsLevelInfo& info) {
    const Json map{{Str(KeyConstants::ANALYTIC_TYPE), Str(EnumName(info.mode))},
                   {Str(KeyConstants::ANALYTIC_BOARD_SIZE), info.boardWidth},
                   {Str(KeyConstants::ANALYTIC_WORD_COUNT), info.wordCount}};
    _engine.Send(Json{{"event", Str(engineEvent)}, {"level", level}, {"parameters", map}});
    _game.Send(Json{{"event", "progression"},
                    {"status", Str(status)},
                    {"progression01", std::to_string(level)},
                    {"progression02", Str(EnumName(info.mode))}});
    // An empty funnel prefix turns the extra design event off. Otherwise the prefix and level are
    // joined: level 30 of a start sends Level_Start_30, while level 31 or level 0 sends none.
    if (!funnel.empty() && level >= 1 && level <= FUNNEL_MAX_LEVEL)
        Design(fmt::format("{}{}", funnel, level));
}

void AnalyticManager::TrackLevelStart(std::int32_t level, const AnalyticsLevelInfo& info) {
    TrackLevel("level_start", "start", "Level_Start_", level, info);
}
void AnalyticManager::TrackLevelComplete(std::int32_t level, const AnalyticsLevelInfo& info) {
    TrackLevel("level_complete", "complete", "Level_Complete_", level, info);
}
void AnalyticManager::TrackLevelFail(std::int32_t level, const AnalyticsLevelInfo& info) {
    // The empty prefix means a failed level adds no funnel event, whatever its number.
    TrackLevel("level_fail", "fail", "", level, info);
}

void AnalyticManager::TrackGameTypeComplete(std::int32_t level, GameType gameType) {
    // A two-way choice: each game type other than WORD_STACK is reported under the word search
    // name.
    const std::string_view name = gameType == GameType::WORD_STACK ? KeyConstants::ANALYTIC_WORD_STACK_GAME
                                                                   : KeyConstants::ANALYTIC_WORD_SEARCH_GAME;
    Custom(name, Json{{Str(KeyConstants::ANALYTIC_LEVEL), level}});
    Design(fmt::format("{}:{}", name, level));
}

// Reports the same four values twice: as a custom event with level, type and quantity as
// parameters, and as a design id. Level 5 with 20 BOOST_HINT gives an id ending in
// :5:BOOST_HINT:20. The type keeps its underscores here, unlike the currency names in
// TrackResource.
void AnalyticManager::TrackReward(std::string_view name, std::int32_t level, CommodityType type,
                                  std::int32_t quantity) {
    Custom(name, Json{{Str(KeyConstants::ANALYTIC_LEVEL), level},
                      {Str(KeyConstants::ANALYTIC_TYPE), Str(EnumName(type))},
                      {Str(KeyConstants::ANALYTIC_QUANTITY), quantity}});
    Design(fmt::format("{}:{}:{}:{}", name, level, EnumName(type), quantity));
}

// Defines one public method that differs from the others only in its event name. The first
// argument must match a method declared in the header with exactly this parameter list, the second
// a constant in KeyConstants.
#define GAME_REWARD_EVENT(Operation, Name)                                                           \
    void AnalyticManager::Operation(std::int32_t level, CommodityType type, std::int32_t quantity) { \
        TrackReward(KeyConstants::Name, level, type, quantity);                                      \
    }
GAME_REWARD_EVENT(TrackClaimEpisodeReward, ANALYTIC_CLAIM_EPISODE_REWARD)
GAME_REWARD_EVENT(TrackShowRewardAdsOfferForEpisode, ANALYTIC_ADS_DOUBLE_EPISODE_OFFER)
GAME_REWARD_EVENT(TrackWatchRewardAdsOfferForEpisode, ANALYTIC_ADS_DOUBLE_EPISODE_WATCH)
GAME_REWARD_EVENT(TrackShowRewardAdsOfferForDailyGift, ANALYTIC_ADS_DOUBLE_DAILY_GIFT_OFFER)
GAME_REWARD_EVENT(TrackShowRewardAdsWatchedForDailyGift, ANALYTIC_ADS_DOUBLE_DAILY_GIFT_WATCH)
GAME_REWARD_EVENT(TrackShowRewardAdsOfferForDailyQuest, ANALYTIC_ADS_DOUBLE_DAILY_QUEST_OFFER)
GAME_REWARD_EVENT(TrackShowRewardAdsWatchedForDailyQuest, ANALYTIC_ADS_DOUBLE_DAILY_QUEST_WATCH)
GAME_REWARD_EVENT(TrackShowRewardAdsOfferForNoEnergy, ANALYTIC_ADS_DOUBLE_NO_ENERGY_OFFER)
GAME_REWARD_EVENT(TrackShowRewardAdsWatchedForNoEnergy, ANALYTIC_ADS_DOUBLE_NO_ENERGY_WATCH)
GAME_REWARD_EVENT(TrackWatchRewardAdsOfferForCoin, ANALYTIC_ADS_COIN_WATCH)
#undef GAME_REWARD_EVENT

void AnalyticManager::TrackStoreOpen() {
    // Json::object() sends an empty object as the parameters; a default-constructed Json would be
    // null instead.
    Custom(KeyConstants::ANALYTIC_STORE_OPEN, Json::object());
    Design(Str(KeyConstants::ANALYTIC_STORE_OPEN));
}

void AnalyticManager::TrackStoreItemClick(std::string_view id, std::string_view priceId) {
    Custom(KeyConstants::ANALYTIC_IAP_SHOP_CLICK, Json{{"id", Str(id)}, {"priceId", Str(priceId)}});
    // The last part of the id is constant, since this method is told of the click and not of how
    // the purchase ends.
    Design(fmt::format("{}:{}:{}:purchase", KeyConstants::ANALYTIC_IAP_SHOP_CLICK, id, priceId));
}

void AnalyticManager::TrackIapOfferShowed(std::string_view id, std::string_view priceId) {
    Custom(KeyConstants::ANALYTIC_IAP_OFFER_SHOW, Json{{"offerId", Str(id)}, {"priceId", Str(priceId)}});
    Design(fmt::format("{}:{}:{}", KeyConstants::ANALYTIC_IAP_OFFER_SHOW, id, priceId));
}

void AnalyticManager::TrackIapOfferDecision(std::string_view id, std::string_view priceId, bool purchased) {
    // Chosen once and used in both events, so the two services cannot disagree about the decision.
    const char* choice = purchased ? "purchase" : "close";
    Custom(KeyConstants::ANALYTIC_IAP_OFFER_CHOICE,
           Json{{"id", Str(id)}, {"priceId", Str(priceId)}, {"choice", choice}});
    Design(fmt::format("{}:{}:{}:{}", KeyConstants::ANALYTIC_IAP_OFFER_CHOICE, id, priceId, choice));
}

// Sends a single business event to the game service and nothing to the engine service. The store
// item id fills both item fields, and the package type becomes the cart type. The amount is an
// integer number of cents, so a price of 2.5 is sent as 250.
void AnalyticManager::TrackPurchaseSuccess(std::string_view storeItemId, float priceUSD,
                                           std::string_view isoCurrencyCode, IapPackageType packageType) {
    const float cents = priceUSD * 100.0f;  // single precision, then truncated, as the stores report
    _game.Send(Json{{"event", "business"},
                    {"currency", Str(isoCurrencyCode)},
                    {"amount", static_cast<std::int32_t>(cents)},
                    {"itemType", Str(storeItemId)},
                    {"itemId", Str(storeItemId)},
                    {"cartType", Str(EnumName(packageType))}});
}

// Common form of the four rating events. The number of times shown travels under the quantity key,
// and as the last part of the design id.
void AnalyticManager::TrackRateUs(std::string_view name, std::int32_t level, std::int32_t showedCount) {
    Custom(name, Json{{Str(KeyConstants::ANALYTIC_LEVEL), level},
                      {Str(KeyConstants::ANALYTIC_QUANTITY), showedCount}});
    Design(fmt::format("{}:{}:{}", name, level, showedCount));
}

void AnalyticManager::TrackRateUsShow(std::int32_t level, std::int32_t showedCount) {
    TrackRateUs(KeyConstants::ANALYTIC_RATEUS_SHOW, level, showedCount);
}
void AnalyticManager::TrackRateUsClickRate(std::int32_t level, std::int32_t showedCount) {
    TrackRateUs(KeyConstants::ANALYTIC_RATEUS_CLICK_RATE, level, showedCount);
}
void AnalyticManager::TrackRateUsClickLater(std::int32_t level, std::int32_t showedCount) {
    TrackRateUs(KeyConstants::ANALYTIC_RATEUS_CLICK_LATER, level, showedCount);
}
void AnalyticManager::TrackRateUsClickNo(std::int32_t level, std::int32_t showedCount) {
    // The "no" answer is reported under the click-close name, so look for that name in the data.
    TrackRateUs(KeyConstants::ANALYTIC_RATEUS_CLICK_CLOSE, level, showedCount);
}

// The direction is carried by the event name and the flow field; the amount is passed on unchanged
// for both directions, never negated here. The itemId field differs between the services: it is
// the commodity for the engine service, but the context for the game service. Only the engine
// service gets the balance.
void AnalyticManager::TrackResource(bool source, CommodityType type, std::int32_t amount,
                                    std::int32_t balance, std::string_view context) {
    _engine.Send(Json{{"event", source ? "item_acquired" : "item_spent"},
                      {"currencyType", "soft"},
                      {"transactionContext", Str(context)},
                      {"amount", amount},
                      {"itemId", Str(EnumName(type))},
                      {"balance", balance}});
    const std::string currency = CurrencyName(type);
    _game.Send(Json{{"event", "resource"},
                    {"flow", source ? "source" : "sink"},
                    {"currency", currency},
                    {"amount", amount},
                    {"itemType", currency},
                    {"itemId", Str(context)}});
}

void AnalyticManager::TrackResourceSource(CommodityType type, std::int32_t amount, std::int32_t balance,
                                          std::string_view context) {
    TrackResource(true, type, amount, balance, context);
}
void AnalyticManager::TrackResourceSink(CommodityType type, std::int32_t amount, std::int32_t balance,
                                        std::string_view context) {
    TrackResource(false, type, amount, balance, context);
}
