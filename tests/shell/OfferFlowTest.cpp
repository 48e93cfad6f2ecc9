// Offers through their real buttons: the energy offer at zero energy bought through the sandbox sheet and
// counted towards its limit, declined through the confirmation (the next choice follows), the back key, and
// the lose offer after a lose streak.
#include <gtest/gtest.h>

#include "features/offer/OfferManager.h"
#include "features/offer/views/PopupOfferViewModel.h"
#include "platform/IAnalyticsService.h"
#include "profile/AccountManager.h"
#include "profile/GameEndEvent.h"
#include "profile/InventoryManager.h"
#include "shell/store/SandboxStore.h"
#include "tests/support/AppFixture.h"

namespace {

// Plays offers through the whole app: each test sets the player's state, taps or invokes an event,
// lets time pass and then reads popups, inventory and recorded analytics. The fixture swaps the
// app AppTest made for one with the sandbox store, so a purchase ends in a sheet the test can tap.
// State is read through the managers' Get() and looked up anew at each check, because popups come
// and go as time advances. Time must pass after a tap before its result is checked, since popups
// open and close over several frames.
class OfferFlowTest : public AppTest {
protected:
    OfferFlowTest() {
        // The old app goes first: a plain assignment would construct the new App while the old one
        // was still alive.
        app.reset();
        AppOptions options = FakeAppOptions();
        options.sandboxStore = true;
        app = std::make_unique<App>(options);
        StartGame();
        Seconds(0.5f);
    }
    int Quantity(CommodityType type) { return InventoryManager::Get().GetQuantity(type); }
    PopupOfferViewModel* Offer() {
        // Null when no offer is open, so tests use ASSERT_NE before they dereference it.
        return dynamic_cast<PopupOfferViewModel*>(OpenPopupOf(PopupType::POPUP_OFFER));
    }
    // A player at `level` with no energy taps the play button.
    void PlayWithoutEnergy(int level) {
        AccountManager::Get().MoveToLevel(level);
        // Subtracting the current quantity lands on exactly zero whatever the player started with.
        // The level picks the offer: 6 brings OfferEnergy_Starter, 25 brings OfferEnergy_Pro.
        InventoryManager::Get().AdjustCommodity(CommodityType::ENERGY, -Quantity(CommodityType::ENERGY),
                                                "play_level");
        Frames(1);
        Tap("PlayButton");
        Seconds(0.5f);
    }
    bool DesignEventSent(const std::string& id) {
        // The search runs over each event's whole JSON text, so an id also matches as the
        // beginning of a longer one: "Dollar_1" is found in "Dollar_10".
        for (const Json& e : dynamic_cast<RecordingAnalyticsService&>(app->Platform().GameAnalytics()).events)
            if (e.dump().find(id) != std::string::npos)
                return true;
        return false;
    }
};

TEST_F(OfferFlowTest, EnergyOfferAtZeroEnergyIsBoughtAndCountsTowardsItsLimit) {
    PlayWithoutEnergy(6);
    ASSERT_NE(Offer(), nullptr);
    EXPECT_EQ(Offer()->Offer()->id, "OfferEnergy_Starter");
    EXPECT_EQ(TextOf("PopupOfferPrefab/Header/Title"), "Energy offer");
    EXPECT_EQ(TextOf("PopupOfferPrefab/Message"), "A special offer just for you!");
    EXPECT_EQ(Offer()->ItemViews().size(), 2u);
    EXPECT_EQ(TextOf("OfferBuyButton/Price"), "$0.99");
    EXPECT_TRUE(DesignEventSent("iap_offer_show:OfferEnergy_Starter:Dollar_1"));

    Tap("OfferBuyButton");
    Seconds(0.4f);
    ASSERT_TRUE(app->Sandbox()->IsSheetShown());
    Tap("SandboxBuyButton");
    Seconds(1.2f);
    // Energy was zero before the purchase, so the 10 is entirely what the offer granted.
    EXPECT_EQ(Quantity(CommodityType::ENERGY), 10);
    EXPECT_EQ(OfferManager::Get().PlayerOfferData().at("OfferEnergy_Starter").purchasedCount, 1);
    EXPECT_TRUE(DesignEventSent("iap_offer_choice:OfferEnergy_Starter:Dollar_1:purchase"));
    EXPECT_NE(Offer(), nullptr) << "the offer stays a moment after the purchase";
    // The offer still stands 1.2 s after the purchase tap and must be gone by 3.3 s.
    Seconds(2.1f);
    EXPECT_EQ(Offer(), nullptr);
    EXPECT_EQ(OpenPopupOf(PopupType::POPUP_CONFIRM), nullptr) << "a bought offer does not ask";
}

TEST_F(OfferFlowTest, DecliningAsksFirstThenTheNextEnergyChoiceFollows) {
    PlayWithoutEnergy(25);
    ASSERT_NE(Offer(), nullptr);
    EXPECT_EQ(Offer()->Offer()->id, "OfferEnergy_Pro") << "the offer of the highest level reached first";

    // "Stay" keeps the offer.
    Tap("OfferCloseButton");
    Seconds(0.5f);
    ASSERT_NE(OpenPopupOf(PopupType::POPUP_CONFIRM), nullptr);
    Tap("BlueButton");
    Seconds(0.5f);
    EXPECT_NE(Offer(), nullptr);

    // "Leave" closes it, sends the decision and offers the next choice: the lower offer, which waits.
    Tap("OfferCloseButton");
    Seconds(0.5f);
    Tap("RedButton");
    Seconds(0.6f);
    EXPECT_TRUE(DesignEventSent("iap_offer_choice:OfferEnergy_Pro:Dollar_3:close"));
    ASSERT_NE(Offer(), nullptr);
    EXPECT_EQ(Offer()->Offer()->id, "OfferEnergy_Starter");

    // The back key closes the offer without asking and without a next choice.
    Back();
    Seconds(0.5f);
    EXPECT_EQ(Offer(), nullptr);
    EXPECT_EQ(OpenPopupOf(PopupType::POPUP_CONFIRM), nullptr);
    // Still zero: neither declining nor the back key grants anything.
    EXPECT_EQ(Quantity(CommodityType::ENERGY), 0);
}

TEST_F(OfferFlowTest, LoseOfferComesAfterTheThirdLossInARow) {
    AccountManager::Get().MoveToLevel(9);
    // The event receives this object's address, so it must outlive every call of the lambda below.
    const FinishedLevel level{GameMode::NORMAL, false};
    auto lose = [&] {
        // The loss is reported straight to the game events, without playing a level.
        // ShowBoostOffer then asks for an offer after each loss, so the first two calls show that
        // two losses are not enough.
        AccountManager::Get().GameEvents().OnGameEnd.Invoke(GameStatus::LOSE, &level, GameType::WORD_SEARCH);
        ScreenManager::Get().ShowBoostOffer();
        Seconds(0.5f);
    };
    lose();
    lose();
    EXPECT_EQ(Offer(), nullptr);
    lose();
    ASSERT_NE(Offer(), nullptr);
    EXPECT_EQ(Offer()->Offer()->id, "OfferLoseStreak_Boost");
    EXPECT_EQ(TextOf("PopupOfferPrefab/Header/Title"), "Don't give up!");
    EXPECT_EQ(Offer()->ItemViews().size(), 4u);
    Tap("OfferCloseButton");
    Seconds(0.5f);
    Tap("RedButton");
    Seconds(0.6f);
    EXPECT_EQ(Offer(), nullptr) << "no close callback: nothing follows";
}

}  // namespace
