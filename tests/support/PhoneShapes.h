// The phone shapes the layout tests run at, and what those tests start from: a fake app at a shape, the
// popups that open by themselves kept away, a driver script played on the live board.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/App.h"
#include "engine/Engine.h"
#include "engine/Math.h"
#include "headless/HeadlessDriver.h"
#include "platform/Log.h"
#include "profile/GameConfigManager.h"
#include "shell/ScreenManager.h"
#include "tests/support/FakeAppOptions.h"

struct PhoneShape {
    const char* name;
    int width, height;
    Insets insets;  // the status bar's and the gesture bar's pixels
};

// 16:9, 19.5:9 and 20:9 phones, a small and a tall 20:9 one, and a 4:3 tablet.
inline constexpr PhoneShape PHONE_SHAPES[] = {
    {"Phone16x9", 1080, 1920, {0, 96, 0, 60}},  {"Phone19x9", 1080, 2340, {0, 110, 0, 63}},
    {"Phone20x9", 1080, 2400, {0, 110, 0, 63}}, {"Small20x9", 720, 1600, {0, 74, 0, 42}},
    {"Tablet4x3", 1536, 2048, {0, 48, 0, 40}},  {"Tall20x9", 1440, 3200, {0, 145, 0, 84}}};

inline std::string ShapeName(const ::testing::TestParamInfo<PhoneShape>& info) {
    return info.param.name;
}

// A fake app at the shape: no pixels, and the sandbox banner on, its height being part of the game screen.
inline AppOptions ShapeOptions(const PhoneShape& shape) {
    AppOptions options = FakeAppOptions();
    options.width = shape.width;
    options.height = shape.height;
    options.safeInsets = shape.insets;
    options.draw = false;
    options.sandboxAds = true;
    return options;
}

// The daily quest, the gift and the rate-us prompt open by themselves; a test opens them where it checks
// them.
inline void KeepAutomaticPopupsAway() {
    ConfigDataModel c = GameConfigManager::Get().ConfigDataModel();
    c.DAILY_QUEST_CONFIG.unlockLevel = 100000;
    c.UNLOCK_DAILY_GIFT_LEVEL = 100000;
    c.RATE_US_ENABLE = false;
    GameConfigManager::Get().ApplyConfig(c);
}

// Plays a driver script on the live board, one step a frame; a step that fails fails the test.
inline void PlayOnLiveBoard(App& app, const std::string& script, int maxFrames = 3000) {
    HeadlessDriver driver(app.GetScene());
    driver.UseLiveBoard();
    ASSERT_TRUE(driver.Load(script)) << driver.Error();
    app.beforeFrame = [&](float) { driver.Step(); };
    for (int i = 0; i < maxFrames && !driver.Done() && !driver.Failed(); ++i)
        app.Frame(Engine::FRAME_STEP);
    app.beforeFrame = nullptr;
    ASSERT_FALSE(driver.Failed()) << driver.Error();
}

// A fake app at each shape, started to the home screen with the tutorials off and the automatic popups away.
class PhoneShapeTest : public ::testing::TestWithParam<PhoneShape> {
protected:
    void SetUp() override {
        setenv("WORDGAME_TUTORIALS", "off", 1);
        StartApp(ShapeOptions(GetParam()));
    }
    // A new app with these options, its later runs without tutorials, started to the home screen.
    void StartApp(const AppOptions& options) {
        app.reset();
        app = std::make_unique<App>(options);
        setenv("WORDGAME_TUTORIALS", "off", 1);
        KeepAutomaticPopupsAway();
        for (int i = 0; i < 120 && !ScreenManager::Get().IsStarted(); ++i)
            Frames(1);
        Frames(40);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            app->Frame(Engine::FRAME_STEP);
    }
    void Play(const std::string& script) { PlayOnLiveBoard(*app, script); }

    LogCapture log;
    std::unique_ptr<App> app;
};
