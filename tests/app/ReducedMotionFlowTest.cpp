// Reduced motion changes what moves, never what happens: the daily-gift wheel and two won levels with their
// level ends pay the same, leave the same progress and take the same frames with it on and off.
#include "tests/support/AppFixture.h"

#include <array>

#include "headless/HeadlessDriver.h"
#include "profile/AccountManager.h"
#include "profile/GameConfigManager.h"
#include "profile/InventoryManager.h"
#include "shell/ThemeManager.h"

namespace {
constexpr const char* SCRIPT = R"(wait-for PopupDailyGiftPrefab 300
wait-for CollectButton 900
wait 30
tap CollectButton
wait 90
wait-for PlayButton 300
tap PlayButton
wait-level 900
solve
wait-for ButtonLevelGroup/PlayButton 900
wait 60
tap ButtonLevelGroup/PlayButton
wait-level 900
solve
wait-for ButtonLevelGroup/PlayButton 900
wait 60
)";

struct Outcome {
    std::array<int, 5> commodities{};
    int level = 0, chapterProgress = 0, frames = 0;
    bool operator==(const Outcome&) const = default;
};

// App is local to the call, so the first run's application is gone before the second is built and
// nothing it holds reaches the second.
Outcome Play(bool reducedMotion) {
    App app(FakeAppOptions());
    ConfigDataModel c = GameConfigManager::Get().ConfigDataModel();
    // The script waits for the gift wheel first and never taps to open it, so the wheel must be
    // unlocked for a level 1 player. The quest's unreachable level and the disabled rating prompt
    // keep other popups from covering the buttons the script taps.
    c.UNLOCK_DAILY_GIFT_LEVEL = 1;
    c.DAILY_QUEST_CONFIG.unlockLevel = 100000;
    c.RATE_US_ENABLE = false;
    GameConfigManager::Get().ApplyConfig(c);
    AccountManager::Get().SetReducedMotion(reducedMotion);
    ThemeManager::Get().Apply();
    HeadlessDriver driver(app.GetScene());
    driver.UseLiveBoard();
    EXPECT_TRUE(driver.Load(SCRIPT)) << driver.Error();
    app.beforeFrame = [&](float) { driver.Step(); };
    Outcome o;
    // Each frame advances by the same fixed step, so the count does not depend on the machine's
    // speed. A script that hangs stops at 6000 frames and fails the Done check below.
    for (; o.frames < 6000 && !driver.Done() && !driver.Failed(); ++o.frames)
        app.Frame(Engine::FRAME_STEP);
    // The hook refers to driver, which is destroyed before app, so it is cleared first.
    app.beforeFrame = nullptr;
    EXPECT_TRUE(driver.Done() && !driver.Failed()) << driver.Error();
    for (int t = 0; t < 5; ++t)
        o.commodities[static_cast<std::size_t>(t)] =
            InventoryManager::Get().GetQuantity(static_cast<CommodityType>(t));
    o.level = AccountManager::Get().Level();
    o.chapterProgress = AccountManager::Get().LevelRewardProgress();
    return o;
}
}  // namespace

TEST(ReducedMotionFlow, TheWheelAndTwoLevelsPayTheSameAndTakeTheSameFramesWithoutMotion) {
    LogCapture log;
    const Outcome moving = Play(false);
    const Outcome still = Play(true);
    // Level 1 plus two wins. Without this fixed value, two runs that both won nothing would
    // compare as equal.
    EXPECT_EQ(moving.level, 3);
    EXPECT_EQ(still.commodities, moving.commodities);
    EXPECT_EQ(still.level, moving.level);
    EXPECT_EQ(still.chapterProgress, moving.chapterProgress);
    EXPECT_EQ(still.frames, moving.frames);
}
