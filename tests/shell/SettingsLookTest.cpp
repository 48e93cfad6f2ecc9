// The settings popup's colour-blind, dark-theme and reduced-motion switches: each takes effect at once, is
// kept by a kill right after it (a new run on the same data folder reads it back), and the statistics open
// from the popup.
#include "tests/support/AppFixture.h"

#include <unistd.h>
#include <filesystem>
#include <functional>

#include "engine/Image.h"
#include "engine/ThemedColor.h"
#include "profile/AccountManager.h"
#include "shell/ThemeManager.h"
#include "shell/popups/SwitchButton.h"

namespace {
namespace fs = std::filesystem;

struct Case {
    const char* row;
    std::function<bool()> saved;    // the account's setting
    std::function<bool()> inForce;  // what the game draws or moves with now
};

std::vector<Case> Cases(Scene& scene) {
    const ThemePalette& palette = ThemeManager::Get().Palette();
    return {{"ColorBlindRow", [] { return AccountManager::Get().ColorBlind(); },
             [&palette] { return palette.IsColorBlind(); }},
            {"DarkThemeRow", [] { return AccountManager::Get().DarkTheme(); },
             // the white popup card draws dark from the next frame
             [] { return ThemedColor::ForImage("card", Colors::WHITE) != Colors::WHITE; }},
            {"ReducedMotionRow", [] { return AccountManager::Get().ReducedMotion(); },
             [&scene] { return scene.GetScheduler().reducedMotion; }}};
}
}  // namespace

TEST(SettingsLook, EachSwitchAppliesAtOnceAndSurvivesAKillRightAfterIt) {
    const fs::path folder = fs::temp_directory_path() / ("settings-look-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    AppOptions options = FakeAppOptions();
    options.fakeServices = false;
    options.dataDir = folder.string();
    for (const bool on : {true, false}) {
        {
            LogCapture log;
            App app(options);
            for (int i = 0; i < 120 && !ScreenManager::Get().IsStarted(); ++i)
                app.Frame(Engine::FRAME_STEP);
            PopupManager::Get().OpenPopup(PopupType::POPUP_SETTING);
            for (int i = 0; i < 30; ++i)
                app.Frame(Engine::FRAME_STEP);
            for (const Case& c : Cases(app.GetScene())) {
                ASSERT_EQ(c.saved(), !on) << c.row;
                Node* sw = app.GetScene().Root().Find(std::string(c.row) + "/Switch");
                ASSERT_NE(sw, nullptr) << c.row;
                EXPECT_EQ(sw->GetComponent<SwitchButton>()->IsOn(), !on) << c.row;
                const Vec2 at = sw->WorldCenter();
                app.GetScene().GetInput().PointerDown(0, at);
                app.Frame(Engine::FRAME_STEP);
                app.GetScene().GetInput().PointerUp(0, at);
                app.Frame(Engine::FRAME_STEP);
                EXPECT_EQ(c.saved(), on) << c.row;
                EXPECT_EQ(c.inForce(), on) << c.row;
            }
            // The run ends without a quit or a pause: only what the switches stored is kept.
            AccountManager::enableSave = false;
        }
        AccountManager::enableSave = true;
        LogCapture log;
        App again(options);
        for (const Case& c : Cases(again.GetScene())) {
            EXPECT_EQ(c.saved(), on) << c.row << " after the restart";
            EXPECT_EQ(c.inForce(), on) << c.row << " after the restart";
        }
    }
    fs::remove_all(folder);
}

TEST_F(AppTest, TheStatisticsOpenFromTheSettings) {
    StartGame();
    Open(PopupType::POPUP_SETTING);
    Frames(30);
    Tap("SettingsStatisticsButton");
    Frames(30);
    EXPECT_NE(OpenPopupOf(PopupType::POPUP_STATISTICS), nullptr);
}
