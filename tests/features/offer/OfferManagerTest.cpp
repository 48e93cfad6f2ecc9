// Offers: energy and lose-streak picks, waiting times (also beyond 32 bits), purchase limits and the record.
#include <gtest/gtest.h>

#include "features/offer/AccountPurchasedPackages.h"
#include "features/offer/OfferManager.h"
#include "features/store/StoreManager.h"
#include "foundation/KeyConstants.h"
#include "platform/FakePlatform.h"
#include "profile/AccountManager.h"
#include "profile/GameConfigManager.h"
#include "profile/InventoryManager.h"
#include "tests/profile/RecordingResources.h"

namespace {

// Asks an OfferManager for offers at chosen levels, losing streaks and times, and checks what it
// picks and records. Picking an offer also records that it was shown, which starts its waiting
// time, so the order of calls and the clock decide the next answer. The fixture supplies its own
// catalogue; the later tests use the store's real one, a purchase and the account's list of bought
// packages.
constexpr std::int64_t HOUR = 3'600'000;

// The repeat interval counts hours or days, depending on `repeat`. For LEVEL_LOSE_STREAK,
// `appearInterval` is the number of losses in a row that is needed.
StoreItemDataModel Offer(std::string id, AppearConditionType appear, int levelRequired,
                         OfferRepeatType repeat, int repeatInterval, int maxPurchase = 5,
                         int appearInterval = 0) {
    StoreItemDataModel item;
    item.id = std::move(id);
    item.packageType = IapPackageType::OFFER;
    item.appearConditionData =
        AppearConditionDataModel{appear, appearInterval, levelRequired, repeat, repeatInterval, maxPurchase};
    return item;
}

// Leaves appearConditionData unset: the manager must pass over such an item and not read its
// rules.
StoreItemDataModel WithoutRules(std::string id) {
    StoreItemDataModel item;
    item.id = std::move(id);
    return item;
}

class OfferTest : public ::testing::Test {
protected:
    // This is no plain query: a returned offer is recorded as shown, so the same call repeated at
    // once can give another answer.
    std::optional<std::string> Energy(int level) {
        auto offer = offers.GetEnergyOffer(level);
        return offer ? std::optional(offer->id) : std::nullopt;
    }
    std::optional<std::string> Lose(int level, int streak) {
        auto offer = offers.GetLevelLoseOffer(level, streak);
        return offer ? std::optional(offer->id) : std::nullopt;
    }

    FakePlatform platform;
    GameConfigManager config;
    StoreManager store;  // the offers hear its purchases
    AccountManager account;
    std::vector<StoreItemDataModel> catalogue;
    // The function is called for the catalogue when offers are looked up, so a test may fill or
    // replace `catalogue` after the fixture is built.
    OfferManager offers{[this] { return catalogue; }};
};

// At level 25 both energy offers are open and the one with the higher level goes first. Each then
// waits 6 hours, so the third call finds nothing. At level 10 "Energy5" would fit, but it is still
// waiting. The lose-streak offer and the item without rules are not taken for energy.
TEST_F(OfferTest, HighestLevelEnergyOfferFirstThenTheNextWhileItWaits) {
    catalogue = {Offer("Energy5", AppearConditionType::NOT_ENOUGH_ENERGY, 5, OfferRepeatType::HOURLY, 6),
                 Offer("Lose", AppearConditionType::LEVEL_LOSE_STREAK, 0, OfferRepeatType::NO_REPEAT, 0),
                 Offer("Energy20", AppearConditionType::NOT_ENOUGH_ENERGY, 20, OfferRepeatType::HOURLY, 6),
                 WithoutRules("NoRules")};
    EXPECT_EQ(Energy(25), "Energy20");
    EXPECT_EQ(Energy(25), "Energy5");
    EXPECT_EQ(Energy(25), std::nullopt);
    EXPECT_EQ(Energy(10), std::nullopt);
    EXPECT_EQ(offers.PlayerOfferData().at("Energy20").showedCount, 1);
}

// The comparison is strict: after exactly 6 hours the offer still waits, and one millisecond later
// it is eligible.
TEST_F(OfferTest, HourlyOfferWaitsMoreThanItsInterval) {
    const auto offer = Offer("Hourly", AppearConditionType::NOT_ENOUGH_ENERGY, 0, OfferRepeatType::HOURLY, 6);
    offers.UpdateShowedOffer(offer);  // shown at 10:00
    struct Case {
        std::int64_t after;
        bool eligible;
    };
    for (const Case c : {Case{5 * HOUR, false}, Case{6 * HOUR, false}, Case{6 * HOUR + 1, true}}) {
        // Set from the recorded showing and not from the previous case, so the cases do not add
        // up.
        platform.clock.SetUtcMs(offers.PlayerOfferData().at("Hourly").lastShowedTime + c.after);
        EXPECT_EQ(offers.ValidateOffer(offer, 1, 0), c.eligible) << c.after;
    }
}

// 30 days are 2,592,000,000 ms and 1000 hours are 3,600,000,000 ms, both above the 32-bit limit of
// 2,147,483,647, so the product has to be formed in 64 bits.
TEST_F(OfferTest, LongWaitingTimesDoNotOverflow) {
    const auto daily = Offer("Daily", AppearConditionType::NOT_ENOUGH_ENERGY, 0, OfferRepeatType::DAILY, 30);
    const auto hourly =
        Offer("Hourly", AppearConditionType::NOT_ENOUGH_ENERGY, 0, OfferRepeatType::HOURLY, 1000);
    EXPECT_EQ(OfferManager::WaitingTimeMs(*daily.appearConditionData), 30 * 24 * HOUR);
    EXPECT_EQ(OfferManager::WaitingTimeMs(*hourly.appearConditionData), 1000 * HOUR);
    offers.UpdateShowedOffer(daily);
    platform.clock.AdvanceMs(29 * 24 * HOUR);
    EXPECT_FALSE(offers.ValidateOffer(daily, 1, 0));  // a 32-bit product would have wrapped negative
    platform.clock.AdvanceMs(24 * HOUR + 1);
    EXPECT_TRUE(offers.ValidateOffer(daily, 1, 0));
}

// The last argument asks for 3 losses: a streak of 2 gives nothing and 3 gives the offer. The
// energy offer has no level limit either, yet it is not picked for a loss.
TEST_F(OfferTest, LoseStreakOfferNeedsItsCountOfLossesInARow) {
    catalogue = {
        Offer("Energy", AppearConditionType::NOT_ENOUGH_ENERGY, 0, OfferRepeatType::NO_REPEAT, 0),
        Offer("Lose3", AppearConditionType::LEVEL_LOSE_STREAK, 0, OfferRepeatType::NO_REPEAT, 0, 5, 3)};
    EXPECT_EQ(Lose(4, 2), std::nullopt);
    EXPECT_EQ(Lose(4, 3), "Lose3");
}

// NO_REPEAT means no waiting time, not a single showing. What ends an offer is its limit: with 0
// the first showing still passes, as there is no record yet, and later ones fail; with 1 it keeps
// coming back while unbought.
TEST_F(OfferTest, PurchaseLimitAndRepeatWithoutWaiting) {
    const auto once =
        Offer("Once", AppearConditionType::NOT_ENOUGH_ENERGY, 0, OfferRepeatType::NO_REPEAT, 0, 0);
    const auto again =
        Offer("Again", AppearConditionType::NOT_ENOUGH_ENERGY, 0, OfferRepeatType::NO_REPEAT, 0, 1);
    catalogue = {once};
    EXPECT_EQ(Energy(1), "Once");
    platform.clock.AdvanceMs(HOUR);
    EXPECT_EQ(Energy(1), std::nullopt);  // MaxPurchaseCount 0: shown once, never again
    catalogue = {again};
    for (int i = 0; i < 3; ++i) {
        // The time passed must exceed the waiting time of 0, so without this millisecond the next
        // call would find nothing.
        platform.clock.AdvanceMs(1);
        EXPECT_EQ(Energy(1), "Again");
    }
}

// The second "B" replaces the first as a whole: its missing members become 0 and are not taken
// over from the earlier record, while its place in the list stays. The new id "0" would sort
// first, so finding it last shows that the saved order is not by id.
TEST_F(OfferTest, RecordIsReadBackAndSavedInTheOrderItHoldsItsItems) {
    platform.store.SetString(
        "offer",
        R"({"items":[{"OfferId":"B","showedCount":2,"lastShowedTime":5,"purchasedCount":1},)"
        R"({"OfferId":"A","showedCount":1,"lastShowedTime":7,"purchasedCount":0},{"OfferId":"B","showedCount":4}]})");
    // Built after the record is stored, because the record is read on construction; the fixture's
    // own `offers` was made earlier and knows nothing of it.
    OfferManager loaded{[] { return std::vector<StoreItemDataModel>{}; }};
    EXPECT_EQ(loaded.PlayerOfferData().at("B").showedCount, 4);  // a later record replaces an earlier one
    loaded.UpdateShowedOffer(Offer("0", AppearConditionType::NOT_ENOUGH_ENERGY, 0, OfferRepeatType::NO_REPEAT,
                                   0, 1));  // a new record goes last, whatever its id
    loaded.Save();
    EXPECT_EQ(platform.store.GetString("offer"),
              R"({"items":[{"OfferId":"B","showedCount":4,"lastShowedTime":0,"purchasedCount":0},)"
              R"({"OfferId":"A","showedCount":1,"lastShowedTime":7,"purchasedCount":0},)"
              R"({"OfferId":"0","showedCount":1,"lastShowedTime":)" +
                  std::to_string(platform.clock.UtcNowMs()) + R"(,"purchasedCount":0}]})");
}

}  // namespace

namespace {

// Reads the game's real content, so a change to these offers in the catalogue has to be followed
// here.
TEST(OfferCatalogue, OffersComeFromTheStoreCatalogueByDefault) {
    FakePlatform platform{GAME_SOURCE_DIR "/content"};
    GameConfigManager config;
    AccountManager account;
    StoreManager store;
    OfferManager offers;
    std::vector<std::string> shown;
    // The loop ends because the clock stands still: an offer once shown is waiting and is not
    // returned again.
    while (auto offer = offers.GetEnergyOffer(25))
        shown.push_back(offer->id);
    EXPECT_EQ(shown, (std::vector<std::string>{"OfferEnergy_Pro", "OfferEnergy_Starter"}));
    EXPECT_FALSE(offers.GetLevelLoseOffer(25, 2));
    EXPECT_EQ(offers.GetLevelLoseOffer(25, 3)->id, "OfferLoseStreak_Boost");
}

// The limit is 1, so the offer returns while unbought and stops after one purchase.
TEST(OfferCatalogue, BoughtOffersCountTowardsTheirLimit) {
    FakePlatform platform;
    GameConfigManager config;
    StoreManager store;
    AccountManager account;
    auto offer = Offer("Once", AppearConditionType::NOT_ENOUGH_ENERGY, 0, OfferRepeatType::NO_REPEAT, 0, 1);
    OfferManager offers{[&] { return std::vector<StoreItemDataModel>{offer}; }};
    ASSERT_TRUE(offers.GetEnergyOffer(1));
    platform.clock.AdvanceMs(1);
    ASSERT_TRUE(offers.GetEnergyOffer(1));  // shown again while not bought
    offers.OnOfferPurchased("Once");
    // Moves past the waiting time of 0, so the refusal below comes from the limit and not from the
    // wait.
    platform.clock.AdvanceMs(1);
    EXPECT_FALSE(offers.GetEnergyOffer(1));
    EXPECT_EQ(offers.PlayerOfferData().at("Once").purchasedCount, 1);
}

// `purchased` is built before the account exists, so it cannot copy the list at construction and
// has to show purchases made later. Buying one package must not mark another as bought.
TEST(OfferCatalogue, TheStoreSeesTheAccountsBoughtList) {
    FakePlatform platform;
    AccountPurchasedPackages purchased;
    GameConfigManager config;
    RecordingResources resources;
    InventoryManager inventory;
    AccountManager account;
    account.Start();
    EXPECT_FALSE(purchased.IsThisPackagePurchased("BundleOneTime"));
    account.OnPurchaseSuccess("BundleOneTime");
    EXPECT_TRUE(purchased.IsThisPackagePurchased("BundleOneTime"));
    EXPECT_FALSE(purchased.IsThisPackagePurchased("EnergyPack_1"));
}

}  // namespace
