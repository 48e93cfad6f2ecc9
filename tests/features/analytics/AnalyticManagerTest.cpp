// Analytics: level funnels, reward and offer events, resource events from the inventory, the JSON-lines file.
#include <gtest/gtest.h>

#include "features/analytics/AnalyticManager.h"
#include "foundation/KeyConstants.h"
#include "platform/FakePlatform.h"
#include "profile/InventoryManager.h"

namespace {

// Drives an AnalyticManager whose two services record what they are sent, then compares the
// recorded JSON. One call can reach both streams in different shapes: the engine stream holds
// named events with parameters, the game stream holds design, progression, resource and business
// events. Spending and earning arrive through an InventoryManager rather than by a direct call to
// the manager. The last two tests write real JSON-lines files in the data folder and read them
// back after the writers have gone out of scope.
class AnalyticsTest : public ::testing::Test {
protected:
    // Picks the ids of the design events out of the game stream in the order they were sent. The
    // initialisation and progression events are skipped, so a test can compare the whole list
    // without counting them.
    std::vector<std::string> DesignIds() const {
        std::vector<std::string> ids;
        for (const auto& e : game.events)
            if (e["event"] == "design")
                ids.push_back(e["id"]);
        return ids;
    }

    FakePlatform platform;
    // Declared before analytics, whose initialiser takes both; members are built in this order.
    RecordingAnalyticsService engine, game;
    AnalyticManager analytics{engine, game};
};

TEST_F(AnalyticsTest, FunnelEventsStopAfterLevelThirtyAndNeverForAFailure) {
    const AnalyticsLevelInfo info{GameMode::TIME_PER_WORD, 8, 6};
    analytics.TrackLevelStart(30, info);
    analytics.TrackLevelComplete(30, info);
    analytics.TrackLevelStart(31, info);
    analytics.TrackLevelComplete(31, info);
    analytics.TrackLevelFail(5, info);
    // Level 30 is the last that gives design ids; 31 gives none, and neither does the failure on
    // level 5, although 5 is within the limit.
    EXPECT_EQ(DesignIds(), (std::vector<std::string>{"Level_Start_30", "Level_Complete_30"}));
    // The limit does not touch the engine stream: all five calls are recorded there, level 31 and
    // the failure included.
    ASSERT_EQ(engine.events.size(), 5u);
    EXPECT_EQ(
        engine.events[0].dump(),
        R"({"event":"level_start","level":30,"parameters":{"type":"TIME_PER_WORD","size":8,"word":6}})");
    EXPECT_EQ(engine.events[4]["event"], "level_fail");
    // The failure was the last call, so its progression event is the last in the game stream. The
    // level is the string "5" here, while the engine event above holds it as a number.
    const auto& progression = game.events[game.events.size() - 1];
    EXPECT_EQ(
        progression.dump(),
        R"({"event":"progression","status":"fail","progression01":"5","progression02":"TIME_PER_WORD"})");
}

TEST_F(AnalyticsTest, SpendingThroughTheInventoryIsASinkWithItsContext) {
    InventoryManager inventory;
    inventory.Init(true);
    // The sign chooses the flow: -150 becomes a sink with the positive amount 150, and +2 below
    // becomes a source.
    inventory.AdjustCommodity(CommodityType::COIN, -150, KeyConstants::CONTEXT_USE_CLEAR);
    inventory.AdjustCommodity(CommodityType::BOOST_HINT, 2, KeyConstants::CONTEXT_EPISODE_REWARD);
    ASSERT_EQ(game.events.size(), 3u);  // initialisation, then the two resources
    EXPECT_EQ(game.events[1].dump(),
              R"({"event":"resource","flow":"sink","currency":"COIN","amount":150,"itemType":"COIN",)"
              R"("itemId":"use_clear"})");
    // The two streams spell the same commodity differently: BOOSTHINT for game, BOOST_HINT for
    // engine.
    EXPECT_EQ(game.events[2]["currency"], "BOOSTHINT");
    EXPECT_EQ(game.events[2]["flow"], "source");
    // No initialisation event precedes this in the engine stream, so the spend is at index 0. The
    // balance is the one after the change: 200 - 150 = 50.
    EXPECT_EQ(engine.events[0].dump(),
              R"({"event":"item_spent","currencyType":"soft","transactionContext":"use_clear","amount":150,)"
              R"("itemId":"COIN","balance":50})");
    EXPECT_EQ(engine.events[1]["itemId"], "BOOST_HINT");
}

TEST_F(AnalyticsTest, NamedEventsCarryTheirParametersAndColonIds) {
    // The false is the player's decision; it comes out as "close" in both the id and the
    // parameters.
    analytics.TrackIapOfferDecision("OfferEnergy", "com.tolvex.ws.iap.dollar_2", false);
    analytics.TrackIapOfferShowed("OfferEnergy", "com.tolvex.ws.iap.dollar_2");
    analytics.TrackShowRewardAdsOfferForDailyQuest(4, CommodityType::TOTAL, 0);
    analytics.TrackRateUsClickNo(12, 2);
    analytics.TrackGameTypeComplete(7, GameType::WORD_STACK);
    analytics.TrackStoreItemClick("CoinPack_1", "com.tolvex.ws.iap.dollar_1");
    // Six calls give six ids in call order, each made of a name and its values joined by colons.
    // For a completed game type the type itself is the name, as in word_stack:7.
    EXPECT_EQ(DesignIds(),
              (std::vector<std::string>{"iap_offer_choice:OfferEnergy:com.tolvex.ws.iap.dollar_2:close",
                                        "iap_offer_show:OfferEnergy:com.tolvex.ws.iap.dollar_2",
                                        "ads_dailyquest_offer:4:TOTAL:0", "rateus_close:12:2", "word_stack:7",
                                        "iap_shop_click:CoinPack_1:com.tolvex.ws.iap.dollar_1:purchase"}));
    EXPECT_EQ(engine.events[0]["parameters"].dump(),
              R"({"id":"OfferEnergy","priceId":"com.tolvex.ws.iap.dollar_2","choice":"close"})");
    // The offer is named offerId when shown but id when decided, so the two parameter sets can't
    // be read by one key.
    EXPECT_EQ(engine.events[1]["parameters"]["offerId"], "OfferEnergy");
    EXPECT_EQ(engine.events[2]["parameters"].dump(), R"({"level":4,"type":"TOTAL","quantity":0})");
    EXPECT_EQ(engine.events[3]["parameters"].dump(), R"({"level":12,"quantity":2})");
}

TEST_F(AnalyticsTest, PurchaseIsABusinessEventInCents) {
    analytics.TrackPurchaseSuccess("BundleOneTime", 4.0f, "EUR", IapPackageType::OFFER);
    // The price goes in as 4.0 and comes out as the whole number 400. The product id fills both
    // itemType and itemId.
    EXPECT_EQ(game.events.back().dump(),
              R"({"event":"business","currency":"EUR","amount":400,"itemType":"BundleOneTime",)"
              R"("itemId":"BundleOneTime","cartType":"OFFER"})");
}

TEST(JsonLinesAnalytics, AppendsOneStampedLinePerEvent) {
    FakePlatform platform;
    const auto file = platform.files.DataFolder() / "analytics" / "game.jsonl";
    {
        // The inner scope destroys the first service before the second opens the same file, so the
        // test shows that a new service appends instead of starting the file again.
        JsonLinesAnalyticsService service(file, &platform.clock);
        service.Send(Json{{"event", "design"}, {"id", "a"}});
    }
    JsonLinesAnalyticsService again(file, &platform.clock);
    again.Send(Json{{"event", "design"}, {"id", "b"}});
    const auto text = FileSystem::ReadText(file);
    ASSERT_TRUE(text);
    // The fake clock isn't moved between the two sends, so one stamp fits both lines.
    const std::string stamp = std::to_string(platform.clock.UtcNowMs());
    EXPECT_EQ(*text, R"({"time":)" + stamp + R"(,"event":"design","id":"a"})" + "\n" + R"({"time":)" + stamp +
                         R"(,"event":"design","id":"b"})" + "\n");
}

TEST(JsonLinesAnalytics, EachServiceWritesItsOwnFileInTheDataFolder) {
    FakePlatform platform;
    {
        // With a null clock the lines carry no time member, which lets the texts below be compared
        // exactly.
        DeviceAnalyticsServices services(platform.files, nullptr);
        AnalyticManager analytics(services.engine, services.game);
        analytics.TrackStoreOpen();
    }
    const auto folder = platform.files.DataFolder() / "analytics";
    // Empty parameters are still written as {}. The initialisation line appears in the game file
    // alone.
    EXPECT_EQ(FileSystem::ReadText(folder / "engine.jsonl"),
              std::optional<std::string>(R"({"event":"custom","name":"store_open","parameters":{}})"
                                         "\n"));
    EXPECT_EQ(FileSystem::ReadText(folder / "game.jsonl"),
              std::optional<std::string>(R"({"event":"initialize"})"
                                         "\n"
                                         R"({"event":"design","id":"store_open"})"
                                         "\n"));
}

}  // namespace
