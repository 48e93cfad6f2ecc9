// The app going to the background plans the reminders through the engine's pause event; coming back does
// not, and the next pause replaces them.
#include "tests/support/AppFixture.h"

#include "platform/ILocalNotificationService.h"
#include "profile/InventoryManager.h"

TEST_F(AppTest, PausingTheAppPlansOneSetOfReminders) {
    StartGame();
    RecordingLocalNotificationService* service = app->Platform().RecordedNotifications();
    ASSERT_NE(service, nullptr);
    ASSERT_TRUE(service->channel);
    EXPECT_EQ(service->channel->id, "game_channel");
    EXPECT_EQ(service->cancelCount, 1);
    EXPECT_TRUE(service->pending.empty());

    // A new player has full energy and nothing unlocked: nothing to remind of.
    app->GetEngine().SetPaused(true);
    EXPECT_TRUE(service->pending.empty());
    app->GetEngine().SetPaused(false);

    InventoryManager::Get().AdjustCommodity(CommodityType::ENERGY, -2, "play_level");
    app->GetEngine().SetPaused(true);  // window minimised or focus lost
    const int cancels = service->cancelCount;
    EXPECT_EQ(cancels, 3);
    const auto first = service->pending.size();
    ASSERT_EQ(first, 1u);
    EXPECT_EQ(service->pending[0].title, "Energy full");
    app->GetEngine().SetPaused(false);
    EXPECT_EQ(service->cancelCount, cancels);
    EXPECT_EQ(service->pending.size(), first);
    app->GetEngine().SetPaused(true);
    EXPECT_EQ(service->pending.size(), first);
}
