// Turns game events into the events of the two analytics services (engine analytics and game analytics).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/Enums.h"
#include "platform/IAnalyticsService.h"
#include "platform/Required.h"
#include "profile/ResourceAnalytics.h"

// What the level events report of a word-search level.
struct AnalyticsLevelInfo {
    GameMode mode = GameMode::NORMAL;
    // Zero until the caller fills it in, so set the board and word numbers before passing the
    // struct to a level event.
    std::int32_t boardWidth = 0;
    std::int32_t wordCount = 0;
};

// Game code calls the public Track methods, while code that knows only IResourceAnalytics reaches
// the two resource overrides. Apart from the two service references the object holds no state of
// its own.
class AnalyticManager final : public IResourceAnalytics {
public:
    // Funnel design events are sent for levels 1 to this.
    static constexpr std::int32_t FUNNEL_MAX_LEVEL = 30;

    // The services are not owned and must outlive the manager. Initialises the game analytics service.
    AnalyticManager(IAnalyticsService& engineAnalytics, IAnalyticsService& gameAnalytics);
    ~AnalyticManager() override;
    // Instance names a single manager, and a copy would report to the same two services beside it.
    AnalyticManager(const AnalyticManager&) = delete;
    AnalyticManager& operator=(const AnalyticManager&) = delete;

    // May be null: the bonus-word popup tests it and leaves its ad events out when there is no
    // manager.
    static AnalyticManager* Instance;

    // For callers that need the manager to exist; code that can do without it tests Instance
    // instead.
    static AnalyticManager& Get() { return RequireInstance(Instance, "AnalyticManager"); }

    void TrackLevelStart(std::int32_t level, const AnalyticsLevelInfo& info);
    void TrackLevelComplete(std::int32_t level, const AnalyticsLevelInfo& info);
    void TrackLevelFail(std::int32_t level, const AnalyticsLevelInfo& info);
    void TrackGameTypeComplete(std::int32_t level, GameType gameType);

    // The reward methods from here on share one signature, so a call to the wrong one still
    // compiles: check the name against the place the offer is shown.
    void TrackClaimEpisodeReward(std::int32_t level, CommodityType type, std::int32_t quantity);
    void TrackShowRewardAdsOfferForEpisode(std::int32_t level, CommodityType type, std::int32_t quantity);
    void TrackWatchRewardAdsOfferForEpisode(std::int32_t level, CommodityType type, std::int32_t quantity);
    void TrackShowRewardAdsOfferForDailyGift(std::int32_t level, CommodityType type, std::int32_t quantity);
    void TrackShowRewardAdsWatchedForDailyGift(std::int32_t level, CommodityType type, std::int32_t quantity);
    // The bonus-word popup reports its doubling offer here too, with the account's level less one:
    // at level 12 it passes 11.
    void TrackShowRewardAdsOfferForDailyQuest(std::int32_t level, CommodityType type, std::int32_t quantity);
    // The bonus-word popup sends this once the ad request is accepted, not from the callback that
    // adds the doubled reward.
    void TrackShowRewardAdsWatchedForDailyQuest(std::int32_t level, CommodityType type,
                                                std::int32_t quantity);
    void TrackShowRewardAdsOfferForNoEnergy(std::int32_t level, CommodityType type, std::int32_t quantity);
    void TrackShowRewardAdsWatchedForNoEnergy(std::int32_t level, CommodityType type, std::int32_t quantity);
    void TrackWatchRewardAdsOfferForCoin(std::int32_t level, CommodityType type, std::int32_t quantity);

    void TrackStoreOpen();
    // Both arguments are string views, so the compiler does not catch a swapped id and price id.
    void TrackStoreItemClick(std::string_view id, std::string_view priceId);
    void TrackIapOfferShowed(std::string_view id, std::string_view priceId);
    // One method covers both answers to an offer, told apart by `purchased`.
    void TrackIapOfferDecision(std::string_view id, std::string_view priceId, bool purchased);
    // A purchase the service supplied the product for: price in US dollars, the product's currency code.
    void TrackPurchaseSuccess(std::string_view storeItemId, float priceUSD, std::string_view isoCurrencyCode,
                              IapPackageType packageType);

    // Level comes first and the count second in all four rate-us methods; both are plain integers,
    // so a swap goes unnoticed.
    void TrackRateUsShow(std::int32_t level, std::int32_t showedCount);
    void TrackRateUsClickRate(std::int32_t level, std::int32_t showedCount);
    void TrackRateUsClickLater(std::int32_t level, std::int32_t showedCount);
    void TrackRateUsClickNo(std::int32_t level, std::int32_t showedCount);

    void TrackResourceSource(CommodityType type, std::int32_t amount, std::int32_t balance,
                             std::string_view context) override;
    void TrackResourceSink(CommodityType type, std::int32_t amount, std::int32_t balance,
                           std::string_view context) override;

private:
    void TrackLevel(std::string_view engineEvent, std::string_view status, std::string_view funnel,
                    std::int32_t level, const AnalyticsLevelInfo& info);
    void TrackReward(std::string_view name, std::int32_t level, CommodityType type, std::int32_t quantity);
    void TrackRateUs(std::string_view name, std::int32_t level, std::int32_t showedCount);
    void TrackResource(bool source, CommodityType type, std::int32_t amount, std::int32_t balance,
                       std::string_view context);
    void Design(const std::string& id);
    void Custom(std::string_view name, Json parameters);

    // Both services have the same interface type, so the constructor's argument order alone
    // decides which is which.
    IAnalyticsService& _engine;
    IAnalyticsService& _game;
};
