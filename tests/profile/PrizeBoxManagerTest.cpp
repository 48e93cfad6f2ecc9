// Prize boxes: weighted picks, quantity ranges, lookup by id and the authored content.
#include <gtest/gtest.h>

#include <set>

#include "platform/FakePlatform.h"
#include "platform/Log.h"
#include "profile/ConfigDataModel.h"
#include "profile/PrizeBoxManager.h"

namespace {

// Opens prize boxes with scripted and seeded random draws and checks which entry is picked and how
// many items it gives. The first tests use a PrizeBoxModel directly; the later ones go through
// PrizeBoxManager, which clamps the entries it is given, finds a box by id and opens it. The last
// test reads the boxes shipped in the content folder. A FakePlatform has to be alive in each test,
// since the draws come from its random source.
PrizeBoxItemDataModel Entry(CommodityType t, int min, int max, int weight) {
    return PrizeBoxItemDataModel{t, min, max, weight};
}

// Entries are tried in order, each with a new draw below the weight still in play, and a failed
// entry takes its weight out of that total. With weights 1, 1 and 2 the totals are 4 and then 3.
// The last entry needs no draw of its own, so the third case has two failed draws followed by the
// quantity.
TEST(PrizeBox, PicksByWeightWithAFreshDrawPerEntry) {
    FakePlatform platform;
    PrizeBoxModel box({"Box",
                       {Entry(CommodityType::COIN, 1, 1, 1), Entry(CommodityType::ENERGY, 2, 2, 1),
                        Entry(CommodityType::BOOST_HINT, 3, 3, 2)}});
    struct Case {
        std::vector<int> draws;  // r for each tried entry, then the quantity draw
        CommodityType expect;
    };
    const Case cases[] = {
        {{0, 1}, CommodityType::COIN},           // r=0 < 1 of total 4
        {{1, 0, 2}, CommodityType::ENERGY},      // skips the first, r=0 < 1 of total 3
        {{3, 2, 3}, CommodityType::BOOST_HINT},  // both fail: the last entry
    };
    // Each script has to be used up exactly, including the quantity draw that is made even for a
    // range such as 2 to 2. A leftover number would be taken by the next case.
    for (const auto& c : cases) {
        for (int r : c.draws)
            platform.random.QueueInt(r);
        const auto rewards = box.Open();
        ASSERT_EQ(rewards.size(), 1u);
        EXPECT_EQ(rewards[0].type, c.expect);
        // A reward points back at the box it came from, so the box has to outlive its rewards.
        EXPECT_EQ(rewards[0].prizeBox, &box);
    }
}

// The draws chain to the plain weights: 1/4 for the first entry, 3/4 x 1/3 = 1/4 for the second
// and 3/4 x 2/3 = 1/2 for the last. Over 8000 openings the standard deviation is below 0.006, so a
// tolerance of 0.03 does not trip by chance.
TEST(PrizeBox, WeightsGiveTheDocumentedShares) {
    FakePlatform platform;  // unscripted draws fall back to the seeded uniform source
    PrizeBoxModel box({"Box",
                       {Entry(CommodityType::COIN, 1, 1, 1), Entry(CommodityType::ENERGY, 1, 1, 1),
                        Entry(CommodityType::BOOST_HINT, 1, 1, 2)}});
    std::map<CommodityType, int> counts;
    const int n = 8000;
    for (int i = 0; i < n; ++i)
        ++counts[box.Open()[0].type];
    EXPECT_NEAR(counts[CommodityType::COIN] / double(n), 0.25, 0.03);
    EXPECT_NEAR(counts[CommodityType::ENERGY] / double(n), 0.25, 0.03);
    EXPECT_NEAR(counts[CommodityType::BOOST_HINT] / double(n), 0.5, 0.03);
}

TEST(PrizeBox, QuantityIsDrawnInclusiveAndFixedRangesAreExact) {
    FakePlatform platform;
    PrizeBoxModel fixed({"Fixed", {Entry(CommodityType::COIN, 50, 50, 1)}});
    PrizeBoxModel range({"Range", {Entry(CommodityType::COIN, 1, 3, 1)}});
    std::set<int> seen;
    // In 200 uniform draws from three values, missing one of them is practically impossible, so
    // the set shows that both ends of the range can come up.
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(fixed.Open()[0].quantity, 50);
        seen.insert(range.Open()[0].quantity);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST(PrizeBoxManager, FirstBoxOfAnIdWinsAndAnUnknownIdIsLogged) {
    FakePlatform platform;
    PrizeBoxManager manager(
        {{"A", {Entry(CommodityType::COIN, 1, 1, 1)}}, {"A", {Entry(CommodityType::ENERGY, 1, 1, 1)}}});
    EXPECT_EQ(PrizeBoxManager::Instance, &manager);
    EXPECT_EQ(manager.OpenPrizeBox("A")->at(0).type, CommodityType::COIN);
    LogCapture log;
    EXPECT_FALSE(manager.OpenPrizeBox("a"));  // ordinal comparison
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "GetBox failed: a"));
}

TEST(PrizeBoxManager, EntriesOutsideTheirRangeAreClampedAndABoxStillOpens) {
    FakePlatform platform;
    // One entry more than the limit, with weights so large that two of them already overflow a
    // 32-bit int when added.
    std::vector<PrizeBoxItemDataModel> items(PrizeBoxDataModel::MAX_ITEMS + 1,
                                             Entry(CommodityType::ENERGY, 1, 1, 2'000'000'000));
    items[0] = Entry(CommodityType::COIN, -5, 2'147'483'647, 2'000'000'000);
    items[1] = Entry(CommodityType::BOOST_HINT, 1, 1, -7);
    // Clamping happens in the manager's constructor, so the capture has to start before it.
    LogCapture log;
    PrizeBoxManager manager({{"Huge", items}});
    const auto& kept = manager.PredefinedPrizeBox().front().items;
    // The surplus entry is dropped from the end and the first 100 keep their places, which is why
    // the two altered entries are still at 0 and 1. A negative weight becomes 0.
    ASSERT_EQ(kept.size(), PrizeBoxDataModel::MAX_ITEMS);
    EXPECT_EQ(kept[0].minQuantity, 0);
    EXPECT_EQ(kept[0].maxQuantity, PrizeBoxDataModel::MAX_QUANTITY);
    EXPECT_EQ(kept[0].weight, PrizeBoxDataModel::MAX_WEIGHT);
    EXPECT_EQ(kept[1].weight, 0);
    EXPECT_TRUE(log.Contains(LogLevel::WARNING, "PrizeBox Huge items has 101 entries"));
    EXPECT_TRUE(log.Contains(LogLevel::WARNING, "PrizeBox Huge weight = 2000000000 is outside"));
    // The weights now sum well inside an int: every draw is a valid entry.
    for (int i = 0; i < 50; ++i) {
        const auto rewards = manager.OpenPrizeBox("Huge");
        ASSERT_TRUE(rewards);
        EXPECT_GE(rewards->at(0).quantity, 0);
        EXPECT_LE(rewards->at(0).quantity, PrizeBoxDataModel::MAX_QUANTITY);
    }
}

// Ids in the configuration and boxes in the content are written separately, so a renamed box would
// show up only when a player earns it. This ties the two together.
TEST(PrizeBoxManager, AuthoredBoxesCoverEveryConfiguredName) {
    FakePlatform platform{GAME_SOURCE_DIR "/content"};
    PrizeBoxManager manager;
    const ConfigDataModel config;
    for (const std::string& id : {config.EPISODE_REWARD_PRIZEBOX_ID, config.BUTTERFLY_REWARD_PRIZEBOX_ID,
                                  config.DAILY_GIFT_PRIZEBOX_ID, std::string("DailyQuestPrizeBox"),
                                  config.DAILY_PUZZLE_PRIZEBOX_ID}) {
        const auto* box = manager.GetBox(id);
        ASSERT_NE(box, nullptr) << id;
        // Single entries may have weight 0; the sum may not, or there would be nothing to draw
        // from.
        int weights = 0;
        for (const auto& item : box->data.items) {
            EXPECT_LE(item.minQuantity, item.maxQuantity) << id;
            EXPECT_GT(item.minQuantity, 0) << id;
            weights += item.weight;
        }
        EXPECT_GT(weights, 0) << id;
    }
    // The gift wheel shows one wedge per entry, each with a single quantity.
    const auto* gift = manager.GetBox(config.DAILY_GIFT_PRIZEBOX_ID);
    EXPECT_LE(gift->data.items.size(), 6u);
    for (const auto& item : gift->data.items)
        EXPECT_EQ(item.minQuantity, item.maxQuantity);
}

}  // namespace
