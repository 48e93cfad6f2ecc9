// The store through its real buttons and the sandbox store's sheet: a pack bought and kept after a restart,
// cancelled and failed purchases, a pending payment, a run stopped after the charge, the one-time bundle and
// the sale tag, and what the rows show.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "engine/Image.h"
#include "features/store/StoreManager.h"
#include "features/store/views/PopupStoreViewModel.h"
#include "features/store/views/StoreButtonViewModel.h"
#include "features/store/views/StoreRowViewModel.h"
#include "profile/AccountManager.h"
#include "profile/GameConfigManager.h"
#include "profile/InventoryManager.h"
#include "shell/LoadingViewModel.h"
#include "shell/ScreenManager.h"
#include "shell/ads/MyAdsManager.h"
#include "shell/popups/BaseNotificationViewModel.h"
#include "shell/popups/NotificationManager.h"
#include "shell/store/SandboxStore.h"
#include "tests/support/AppFixture.h"

namespace fs = std::filesystem;

namespace {

// Coins of a player with no save. The tests expect this number plus what was granted, so 200 + 500
// after one CoinPack_1.
constexpr int NEW_PLAYER_COINS = 200;

// A data folder of its own for the runs of one test, removed at the end.
struct DataFolder {
    DataFolder() {
        std::string pattern = (fs::temp_directory_path() / "wordgame-store-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~DataFolder() { fs::remove_all(path); }
    fs::path path;
};

// A WORDGAME_STORE_* setting for the runs made while it lives.
struct Setting {
    // Overwrites a value that is already set, and the destructor removes the variable instead of
    // putting the earlier value back.
    Setting(const char* name, const char* value) : name(name) { setenv(name, value, 1); }
    ~Setting() { unsetenv(name); }
    // Only the pointer is kept, so the text has to outlive the Setting; the string literals used
    // here do.
    const char* name;
};

class StoreFlowTest : public AppTest {
protected:
    // Every test therefore begins with an app on the fake services. A test that needs a saved game
    // calls Run again with its folder, which replaces that app.
    StoreFlowTest() { Run(); }

    // A new run: on the fake services in memory, or on the real ones in `folder` (kept between runs).
    void Run(const fs::path& folder = {}) {
        app.reset();
        AppOptions options = FakeAppOptions();
        options.sandboxStore = true;
        if (!folder.empty()) {
            options.fakeServices = false;
            options.dataDir = folder.string();
        }
        app = std::make_unique<App>(options);
        StartGame();
        Seconds(0.5f);  // the sandbox store starts and hands over what an earlier run left
    }
    int Coins() { return InventoryManager::Get().GetQuantity(CommodityType::COIN); }
    PopupStoreViewModel* Store() {
        return dynamic_cast<PopupStoreViewModel*>(OpenPopupOf(PopupType::POPUP_STORE));
    }
    void OpenStore(const char* tab = nullptr) {
        Tap("StoreButton");
        Seconds(0.6f);  // open, and the bundles tab built
        ASSERT_NE(Store(), nullptr);
        if (tab) {
            Tap(tab);
            Frames(1);
        }
    }
    // Taps the row's buy button; the sandbox's sheet comes up.
    void StartBuying(const std::string& item) {
        Tap("StoreRow_" + item + "/BuyButton");
        Seconds(0.4f);
        ASSERT_TRUE(app->Sandbox()->IsSheetShown());
    }
    std::string Toast(NotificationToastType type) {
        for (auto* toast : NotificationManager::Get().Toasts())
            if (toast->Type() == type)
                return toast->Title() + " / " + toast->Content();
        return "<no toast>";
    }
    const SandboxStoreLedger& Ledger() { return app->Sandbox()->Ledger(); }
};

TEST_F(StoreFlowTest, CoinPackBoughtThroughTheSheetIsGrantedOnceAndKeptAfterARestart) {
    DataFolder folder;
    Run(folder.path);
    OpenStore("TabCoin");
    StartBuying("CoinPack_1");
    EXPECT_TRUE(LoadingViewModel::Get().IsShown());
    EXPECT_EQ(TextOf("ProductText"), "com.tolvex.ws.iap.dollar_1");
    EXPECT_EQ(TextOf("PriceText"), "$0.99");
    Tap("SandboxBuyButton");
    Seconds(1.2f);

    EXPECT_EQ(Coins(), NEW_PLAYER_COINS + 500);
    EXPECT_FALSE(app->Sandbox()->IsSheetShown());
    EXPECT_FALSE(LoadingViewModel::Get().IsShown());
    EXPECT_TRUE(Shown("StoreClaimPurchasePrefab"));
    ASSERT_EQ(Ledger().Transactions().size(), 1u);
    EXPECT_EQ(Ledger().Transactions()[0].state, SandboxTransactionState::FINISHED);
    EXPECT_NE(Store(), nullptr) << "the store stays open on its tab";
    EXPECT_TRUE(Shown("StoreRow_CoinPack_1"));
    Seconds(3);
    EXPECT_FALSE(Shown("StoreClaimPurchasePrefab")) << "the claim goes once its icons arrived";

    Run(folder.path);
    EXPECT_EQ(Coins(), NEW_PLAYER_COINS + 500);
    EXPECT_TRUE(Ledger().Unfinished().empty());
}

TEST_F(StoreFlowTest, CancelledAndFailedPurchasesGrantNothingAndSayWhy) {
    struct Case {
        const char* name;
        const char* setting;  // a WORDGAME_STORE_* variable set to "all", or null
        std::function<void()> act;
        const char* why;
    };
    auto tap = [this](const char* button) { return [this, button] { Tap(button); }; };
    const std::vector<Case> cases{
        {"cancel button", nullptr, tap("SandboxCancelButton"), "it was cancelled"},
        {"back key", nullptr, [this] { Back(); }, "it was cancelled"},
        {"no network", "WORDGAME_STORE_NETWORK_FAIL", tap("SandboxBuyButton"), "the store cannot be reached"},
        {"already owned", "WORDGAME_STORE_OWNED", tap("SandboxBuyButton"), "you already own this pack"},
        {"cancelled after buy", "WORDGAME_STORE_CANCEL", tap("SandboxBuyButton"), "it was cancelled"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<Setting> setting;
        if (c.setting)
            setting.emplace(c.setting, "all");
        Run();
        OpenStore("TabCoin");
        StartBuying("CoinPack_1");
        c.act();
        Seconds(1.5f);
        EXPECT_EQ(Coins(), NEW_PLAYER_COINS);
        EXPECT_EQ(Toast(NotificationToastType::PURCHASE_ERROR),
                  std::string("Purchase failed / The purchase did not go through: ") + c.why +
                      ". You were not charged.");
        EXPECT_FALSE(LoadingViewModel::Get().IsShown());
        EXPECT_FALSE(app->Sandbox()->IsSheetShown());
        EXPECT_NE(Store(), nullptr) << "the store stays open";
        EXPECT_TRUE(Ledger().Transactions().empty());
        EXPECT_FALSE(StoreManager::Get().PurchasingItem()) << "the next purchase may start";
    }
}

TEST_F(StoreFlowTest, PendingPaymentArrivesOnceAtTheNextStart) {
    DataFolder folder;
    {
        Setting pending("WORDGAME_STORE_PENDING", "1");
        Run(folder.path);
        OpenStore("TabCoin");
        StartBuying("CoinPack_3");
        Tap("SandboxBuyButton");
        Seconds(1.5f);
        EXPECT_EQ(Coins(), NEW_PLAYER_COINS);
        EXPECT_EQ(Toast(NotificationToastType::PURCHASE_ERROR),
                  "Payment pending / Your items arrive as soon as the payment goes through.");
        EXPECT_FALSE(LoadingViewModel::Get().IsShown());
        // While it waits, the same pack is not sold again.
        Tap("StoreRow_CoinPack_3/BuyButton");
        Seconds(0.5f);
        EXPECT_FALSE(app->Sandbox()->IsSheetShown());
        EXPECT_FALSE(LoadingViewModel::Get().IsShown());
        EXPECT_TRUE(log.Contains("PurchaseFailureReason: EXISTING_PURCHASE_PENDING"));
    }
    Run(folder.path);
    EXPECT_EQ(Coins(), NEW_PLAYER_COINS + 1800);
    EXPECT_TRUE(Shown("StoreClaimPurchasePrefab"));
    Run(folder.path);
    EXPECT_EQ(Coins(), NEW_PLAYER_COINS + 1800);
}

TEST_F(StoreFlowTest, ARunStoppedAfterTheChargeIsMadeGoodOnceAtTheNextStart) {
    DataFolder folder;
    Run(folder.path);
    OpenStore("TabCoin");
    StartBuying("CoinPack_1");
    Tap("SandboxBuyButton");
    // Goes one frame at a time to stop in the short gap between charge and grant; a longer wait
    // would run past it. The limit of 120 frames, two seconds, keeps a charge that never comes
    // from hanging the test.
    for (int i = 0; i < 120 && Ledger().Unfinished().empty(); ++i)
        Frames(1);
    ASSERT_EQ(Ledger().Unfinished().size(), 1u);
    EXPECT_EQ(Coins(), NEW_PLAYER_COINS) << "charged, not yet granted";
    // Gone before the report is handed over, without the save of a quit.
    AccountManager::enableSave = false;
    // With saving off, the folder keeps the transaction but gets no closing save from the app,
    // much as after a crash.
    app.reset();
    // The flag is static and outlives the app, so it has to be switched on again before the next
    // Run, or that run and later tests would not save either.
    AccountManager::enableSave = true;

    // This start finds the unfinished transaction, grants its 500 coins and finishes it. The start
    // after it finds nothing left, so the coins stay at 700.
    Run(folder.path);
    EXPECT_EQ(Coins(), NEW_PLAYER_COINS + 500);
    EXPECT_TRUE(Ledger().Unfinished().empty());
    Run(folder.path);
    EXPECT_EQ(Coins(), NEW_PLAYER_COINS + 500);
}

TEST_F(StoreFlowTest, OneTimeBundleLeavesItsTabAndTheSaleTagGoes) {
    DataFolder folder;
    Run(folder.path);
    EXPECT_TRUE(Shown("StoreButton/SaleTag"));
    OpenStore();
    ASSERT_TRUE(Shown("StoreRow_BundleOneTime"));
    StartBuying("BundleOneTime");
    Tap("SandboxBuyButton");
    Seconds(1.2f);
    EXPECT_FALSE(Shown("StoreRow_BundleOneTime"));
    EXPECT_TRUE(Shown("StoreRow_BundleEnergy_4"));
    EXPECT_FALSE(Shown("StoreButton/SaleTag")) << "the tag follows the purchase while the store is open";
    EXPECT_EQ(InventoryManager::Get().GetQuantity(CommodityType::BOOST_SHUFFLE), 3 + 3);

    Run(folder.path);
    EXPECT_FALSE(Shown("StoreButton/SaleTag"));
    OpenStore();
    EXPECT_FALSE(Shown("StoreRow_BundleOneTime"));
    EXPECT_EQ(Store()->Rows().size(), 4u);
}

TEST_F(StoreFlowTest, TabsShowTheirItemsWithPricesBadgesAndStyles) {
    OpenStore();
    EXPECT_EQ(Store()->CurrentTab(), StoreCategory::CATEGORY_BUNDLE);
    std::vector<std::string> ids;
    for (auto* row : Store()->Rows())
        ids.push_back(row->Item().id);
    EXPECT_EQ(ids, GameConfigManager::Get().ConfigDataModel().STORE_LISTING_CATEGORY_BUNDLE);

    const auto& rows = Store()->Rows();
    EXPECT_EQ(TextOf("StoreRow_BundleOneTime/BuyButton/Price"), "$1.99");
    EXPECT_EQ(TextOf("StoreRow_BundleOneTime/BuyButton/OldPrice"), "$4.99");
    EXPECT_TRUE(rows[0]->BuyButton()->IsOldPriceShown());
    EXPECT_FALSE(rows[1]->BuyButton()->IsOldPriceShown());
    EXPECT_EQ(TextOf("StoreRow_BundleOneTime/SaleBadge"), "One time only!");
    EXPECT_FALSE(rows[1]->IsSaleBadgeShown());
    EXPECT_TRUE(rows[2]->BuyButton()->IsShineShown());  // YELLOW_HIGHLIGHT
    EXPECT_FALSE(rows[1]->BuyButton()->IsShineShown());
    EXPECT_EQ(Find("StoreRow_BundleOneTime")->GetComponent<Image>()->sprite, "Green-Outline");
    EXPECT_EQ(rows[0]->CommodityViews().size(), 5u);
    EXPECT_EQ(TextOf("StoreRow_BundleEnergy_10/Items/Quantity"), "45");

    Tap("TabCoin");
    Frames(1);
    EXPECT_EQ(Store()->CurrentTab(), StoreCategory::CATEGORY_COIN);
    EXPECT_EQ(TextOf("StoreRow_CoinPack_3/Items/Quantity"), "1,800");
    EXPECT_FALSE(Shown("StoreRow_BundleOneTime"));
    EXPECT_EQ(Find("TabCoin")->GetComponent<Image>()->color, Color::Rgb255(199, 44, 98));
    EXPECT_NE(Find("TabBundle")->GetComponent<Image>()->color, Color::Rgb255(199, 44, 98));
}

}  // namespace

TEST_F(StoreFlowTest, WithTheBannerTheCardEndsAboveItAndTheLongTabScrollsUnderItsClip) {
    MyAdsManager::Get().ShowBanner();
    Seconds(0.5f);
    ASSERT_TRUE(MyAdsManager::Get().IsBannerOnScreen());
    OpenStore();  // the bundles: five rows, more than the room left over the banner
    PopupStoreViewModel& store = *Store();
    auto bottomOf = [](const Node& n) { return n.WorldMatrix().Apply(n.LocalRect().Max()).y; };
    auto topOf = [](const Node& n) { return n.WorldMatrix().Apply(n.LocalRect().Min()).y; };
    const float bannerTop = scene().CanvasSize().y - 170;
    EXPECT_LE(bottomOf(store.GetNode()), bannerTop);
    ASSERT_GT(store.MaxScroll(), 0);
    Node* list = Find("Rows");
    ASSERT_NE(list, nullptr);
    Node& last = store.Rows().back()->GetNode();
    ASSERT_GT(bottomOf(last), bottomOf(*list));  // cut by the list

    // The part of the last row under the list takes no tap.
    const Vec2 below{last.WorldCenter().x, bottomOf(*list) + 4};
    if (below.y < bottomOf(last)) {
        bool inLastRow = false;
        for (const Node* n = scene().Raycast(below); n; n = n->Parent())
            inLastRow = inLastRow || n == &last;
        EXPECT_FALSE(inLastRow);
    }

    // A drag that starts on a buy button scrolls the list and buys nothing.
    Node* buy = store.Rows().front()->GetNode().Find("BuyButton");
    ASSERT_NE(buy, nullptr);
    const Vec2 from = buy->WorldCenter();
    scene().GetInput().PointerDown(0, from);
    Frames(1);
    for (int i = 1; i <= 10; ++i) {
        scene().GetInput().PointerMove(0, {from.x, from.y - 40.0f * static_cast<float>(i)});
        Frames(1);
    }
    scene().GetInput().PointerUp(0, {from.x, from.y - 400});
    Seconds(0.5f);
    EXPECT_FALSE(app->Sandbox()->IsSheetShown());
    EXPECT_FLOAT_EQ(store.Scroll(), store.MaxScroll());  // dragged further than there is to scroll
    EXPECT_LE(bottomOf(last), bottomOf(*list) + 0.5f);   // the last row in full
    EXPECT_LT(topOf(store.Rows().front()->GetNode()), topOf(*list));

    // A tap still buys.
    Tap("StoreRow_BundleBoost_10/BuyButton");
    Seconds(0.4f);
    EXPECT_TRUE(app->Sandbox()->IsSheetShown());
}

TEST_F(StoreFlowTest, AShortTabsCardIsAsTallAsItsRows) {
    OpenStore("TabEnergy");
    PopupStoreViewModel& store = *Store();
    ASSERT_EQ(store.Rows().size(), 3u);
    auto bottomOf = [](const Node& n) { return n.WorldMatrix().Apply(n.LocalRect().Max()).y; };
    const float gap = bottomOf(store.GetNode()) - bottomOf(store.Rows().back()->GetNode());
    EXPECT_GT(gap, 0);
    EXPECT_LT(gap, 60);  // the card ends under its last row, not half a screen lower
    EXPECT_FLOAT_EQ(store.MaxScroll(), 0);
    const float energyHeight = store.GetNode().RectSize().y;
    Tap("TabBundle");
    Frames(2);
    EXPECT_GT(store.GetNode().RectSize().y, energyHeight);
}

TEST_F(StoreFlowTest, WithTheBannerTheWordListEndsAboveItAndTheTopBarKeepsTheScreensScale) {
    // Level 1: below the banner's unlock level, so the banner comes only when asked for here.
    ScreenManager::Get().MoveToScreen(ScreenType::SCREEN_GAME, {GameType::WORD_SEARCH});
    Seconds(3);
    Node* words = Find("WordSearchGamePrefab/Words");
    ASSERT_NE(words, nullptr);
    auto bottomOf = [](const Node& n) { return n.WorldMatrix().Apply(n.LocalRect().Max()).y; };
    const float bannerTop = scene().CanvasSize().y - 170;
    ASSERT_FALSE(MyAdsManager::Get().IsBannerOnScreen());
    ASSERT_GT(bottomOf(*words), bannerTop);  // without the banner the list reaches into its strip
    MyAdsManager::Get().ShowBanner();
    Seconds(0.5f);
    ASSERT_TRUE(MyAdsManager::Get().IsBannerOnScreen());
    EXPECT_LE(bottomOf(*words), bannerTop);
    // The top bar shrinks with the screens, so what sits under it stays where it was made to.
    Node* screens = Find("ScreenManager/Screens");
    Node* bar = Find("TopBarScreenPrefab/Bar");
    ASSERT_TRUE(screens && bar);
    EXPECT_LT(screens->LossyScale().y, 1);
    EXPECT_FLOAT_EQ(bar->LossyScale().y, screens->LossyScale().y);
}
