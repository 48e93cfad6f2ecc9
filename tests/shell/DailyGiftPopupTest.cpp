// The daily-gift wheel: opened by the home screen once a UTC day, the gift paid before the spin, wedges in
// box order, the spin landing on the drawn gift, collect and the doubling; a clock moved back or a restart
// on the same day gives no second gift.
#include "tests/support/RewardPopupFixture.h"

#include <filesystem>

#include "engine/Image.h"
#include "features/dailygift/views/PopupDailyGift.h"
#include "features/dailygift/views/WheelWedge.h"
#include "profile/AccountManager.h"
#include "profile/NewPlayerInventory.h"
#include "profile/PrizeBoxManager.h"
#include "screens/HomeScreenViewModel.h"

namespace {
constexpr PopupType GIFT = PopupType::POPUP_DAILY_GIFT;
constexpr std::int64_t DAY = 86'400'000;

class DailyGiftPopupTest : public RewardPopupTest {
protected:
    DailyGiftPopupTest() { Boot(); }
    void Boot() {
        Start();
        ConfigDataModel c = Config();
        c.UNLOCK_DAILY_GIFT_LEVEL = 1;
        SetConfig(c);
    }
    PopupDailyGift* Popup() { return static_cast<PopupDailyGift*>(PopupOf(GIFT)); }
    // The player comes back to the home screen; its entry step runs 0.2 s later.
    void EnterHome() {
        Node& home = HomeScreenViewModel::Get().GetNode();
        home.SetActive(false);
        Frames(1);
        home.SetActive(true);
        Seconds(0.3f);
    }
    // Until the wheel has stopped and the buttons are in (spin of at most 7.2 s after 1 s).
    void SpinToTheEnd() { Seconds(1 + 7.2f + 0.3f + 1 + 0.3f + 0.5f + 0.6f); }
    AppPlatform& Platform() { return app->Platform(); }
};
}  // namespace

TEST_F(DailyGiftPopupTest, TheWedgeOfAGiftIsTheFirstEntryWithItsTypeAndQuantity) {
    const PrizeBoxModel box(PrizeBoxDataModel{"Gifts",
                                              {{CommodityType::COIN, 50, 50, 1},
                                               {CommodityType::BOOST_HINT, 1, 1, 1},
                                               {CommodityType::ENERGY, 2, 2, 1},
                                               {CommodityType::BOOST_HINT, 1, 1, 1}}});
    struct Case {
        RewardList gift;
        int wedge;
    };
    const Case cases[] = {
        {{{CommodityType::BOOST_HINT, 1, nullptr}}, 1},
        {{{CommodityType::ENERGY, 2, nullptr}}, 2},
        {{{CommodityType::COIN, 50, nullptr}}, 0},
        {{{CommodityType::COIN, 60, nullptr}}, 0},  // no entry: wedge 0
        {{}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PopupDailyGift::GetIndexOfRewardInPrizeBox(&box, c.gift), c.wedge);
    EXPECT_EQ(PopupDailyGift::GetIndexOfRewardInPrizeBox(nullptr, cases[0].gift), 0);
}

TEST_F(DailyGiftPopupTest, TheGiftIsPaidOnOpeningAndTheWheelLandsOnItsWedge) {
    const int coinsBefore = Quantity(CommodityType::COIN);
    EnterHome();
    ASSERT_NE(Popup(), nullptr);
    ASSERT_EQ(Popup()->Rewards().size(), 1u);
    const RewardItemModel gift = Popup()->Rewards().front();
    EXPECT_FALSE(AccountManager::Get().CanClaimDailyGift());
    if (gift.type == CommodityType::COIN) {
        EXPECT_EQ(Quantity(CommodityType::COIN), coinsBefore + gift.quantity);
    }

    const PrizeBoxModel* box = PrizeBoxManager::Get().GetBox(CurrentConfig().DAILY_GIFT_PRIZEBOX_ID);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(Popup()->WedgeCount(), box->data.items.size());
    // Wedges in box order: wedge i shows entry i and is turned by 60 i degrees.
    const Node& wheel = *Part(GIFT, "Wheel");
    for (std::size_t i = 0; i < wheel.Children().size(); ++i) {
        const Node& wedge = *wheel.Children()[i];
        EXPECT_FLOAT_EQ(wedge.rect.rotation, 60.0f * static_cast<float>(i));
        EXPECT_EQ(wedge.GetComponentInChildren<Text>()->GetText(),
                  "x" + std::to_string(box->data.items[i].minQuantity));
        EXPECT_EQ(const_cast<Node&>(wedge).Find("Slice")->GetComponent<Image>()->sprite,
                  std::string(WheelWedge::SLICE_IMAGE_NAMES[i]));
    }
    const int target = Popup()->TargetIndex();
    EXPECT_EQ(box->data.items[static_cast<std::size_t>(target)].type, gift.type);
    EXPECT_EQ(box->data.items[static_cast<std::size_t>(target)].minQuantity, gift.quantity);

    Back();  // the back key cannot close the wheel
    EXPECT_NE(Popup(), nullptr);
    SpinToTheEnd();
    const auto [low, high] = PopupDailyGift::wedgeAngles[static_cast<std::size_t>(target)];
    EXPECT_GE(Popup()->FinalAngle(), low + 1080);
    EXPECT_LE(Popup()->FinalAngle(), high + 1080);
    EXPECT_NEAR(Part(GIFT, "Wheel")->rect.rotation, -Popup()->FinalAngle(), 0.01f);
    EXPECT_EQ(IconTexts(), std::vector<std::string>{"x" + std::to_string(gift.quantity)});

    Seconds(3.2f);  // collect comes 3 s after the advertisement offer
    ASSERT_TRUE(Visible(GIFT, "CollectButton"));
    const int afterGift = Quantity(gift.type);
    TapPart(GIFT, "CollectButton");
    Seconds(1.5f);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(arrivals->arrivals, 1);
    EXPECT_EQ(Quantity(gift.type), afterGift);
}

TEST_F(DailyGiftPopupTest, TheAdvertisementPaysTheGiftOnceMore) {
    EnterHome();
    ASSERT_NE(Popup(), nullptr);
    const RewardItemModel gift = Popup()->Rewards().front();
    const int paid = Quantity(gift.type);
    SpinToTheEnd();
    ASSERT_TRUE(Visible(GIFT, "WatchAdsButton"));
    TapPart(GIFT, "WatchAdsButton");
    TapPart(GIFT, "CollectButton");  // the choice is made: collect waits
    Play({Ad::CLOSE, Ad::WAIT_1S, Ad::REWARD});
    EXPECT_EQ(Quantity(gift.type), paid + gift.quantity);
    // Killed right after the reward: the second payment is already in the store.
    EXPECT_EQ(StoredQuantity(gift.type), paid + gift.quantity);
    // The icons have landed and the buttons gone: the card still says what was paid, both halves.
    Seconds(2.6f);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Icons(), 0);
    EXPECT_TRUE(Visible(GIFT, "PaidText"));
    EXPECT_EQ(PartText(GIFT, "PaidText"),
              "You got " + std::to_string(2 * gift.quantity) + " " + CommodityName(gift.type) + "!");
    Seconds(0.4f);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(Quantity(gift.type), paid + gift.quantity);
}

TEST_F(DailyGiftPopupTest, OneGiftAUtcDayAndNoneForAClockSetBack) {
    EnterHome();
    ASSERT_NE(Popup(), nullptr);
    Popup()->Close(true);
    Frames(2);
    EnterHome();
    EXPECT_EQ(Popup(), nullptr);  // the same day

    FakeClock& clock = *Platform().SteppedClock();
    clock.AdvanceMs(DAY);
    EnterHome();
    ASSERT_NE(Popup(), nullptr);  // the next day
    Popup()->Close(true);
    Frames(2);

    clock.AdvanceMs(-3 * DAY);  // set back before the last claim
    EnterHome();
    EXPECT_EQ(Popup(), nullptr);
    clock.AdvanceMs(2 * DAY + DAY / 2);  // the day of the last claim again
    EnterHome();
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(AccountManager::Get().NumbDailyGiftClaimed(), 2);
}

TEST(DailyGiftRestart, TheClaimIsKeptSoARestartOnTheSameDayOpensNoWheel) {
    const auto folder = std::filesystem::temp_directory_path() / ("dailygift-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    AppOptions options = FakeAppOptions();
    options.fakeServices = false;
    options.dataDir = folder.string();
    auto run = [&](bool expectWheel) {
        App app(options);
        ConfigDataModel c = GameConfigManager::Get().ConfigDataModel();
        c.UNLOCK_DAILY_GIFT_LEVEL = 1;
        GameConfigManager::Get().ApplyConfig(c);
        for (int i = 0; i < 120 && !ScreenManager::Get().IsStarted(); ++i)
            app.Frame(Engine::FRAME_STEP);
        for (int i = 0; i < 30; ++i)
            app.Frame(Engine::FRAME_STEP);
        EXPECT_EQ(PopupManager::Get().GetOpeningPopup(GIFT) != nullptr, expectWheel);
    };
    run(true);
    run(false);
    std::filesystem::remove_all(folder);
}
