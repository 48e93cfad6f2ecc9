// Start-up: a manager the game's calls need and that was never constructed stops the start, naming it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Log.h"
#include "platform/Required.h"
#include "tests/support/AppFixture.h"

TEST(Startup, EveryRequiredManagerLeftOutStopsTheStartNamingIt) {
    for (const char* name :
         {"MyAssetManager", "LocalizationManager", "GameConfigManager", "AnalyticManager", "PrizeBoxManager",
          "InventoryManager", "AccountManager", "StoreManager", "OfferManager", "DailyQuestManager",
          "RateUsManager", "LocalNotificationManager", "DictionaryManager", "PuzzleGeneratorManager",
          "WSChapterManager", "MyStandaloneInputModule"}) {
        SCOPED_TRACE(name);
        AppOptions o = FakeAppOptions();
        o.withoutManager = name;
        std::string message;
        try {
            App app(o);
        } catch (const std::logic_error& e) {
            message = e.what();
        }
        // Named by the check after the managers, or earlier by the first manager that needs it to be made
        // (the save cascade and the game-end event belong to the account and say so in their own words).
        EXPECT_THAT(message, ::testing::HasSubstr(name));
        EXPECT_EQ(App::Instance, nullptr);
    }
}

TEST(Startup, TheWholeApplicationStartsWhenNothingIsLeftOut) {
    App app(FakeAppOptions());
    EXPECT_EQ(App::Instance, &app);
}
