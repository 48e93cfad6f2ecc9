// Localisation, localised formats, the layout helpers, the input module and the headless driver.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "headless/HeadlessDriver.h"
#include "shell/LayoutHelpers.h"
#include "shell/LocalizationManager.h"
#include "shell/MyStandaloneInputModule.h"
#include "tests/engine/EngineFixture.h"

// Runs the shell's localisation table, text formatting, layout components, pointer module and
// scripted driver against a scene. Most tests build nodes, change the text, screen or input,
// advance the scene with Frames where a component needs an update, then read back rects, hits or
// captured log lines. The driver is also checked from outside: two tests start the game binary as
// a separate process and judge it by its exit status and the files it leaves behind. Components
// are registered in the constructor, so they are known before a test body adds them to nodes.
class ShellHelpersTest : public EngineTest {
protected:
    ShellHelpersTest() { RegisterShellComponents(); }
    // googletest builds a new fixture for each test, so every test starts with a table that has
    // not been loaded.
    LocalizationManager localization;
};

TEST_F(ShellHelpersTest, LookupsBeforeAndAfterLoading) {
    EXPECT_FALSE(localization.GetIsReady());
    EXPECT_EQ(localization.GetLocalizedValue("TextPlay"), "Localized text not found");
    LogCapture log;
    localization.LoadLocalizedText("Localization/EN");
    EXPECT_TRUE(localization.GetIsReady());
    // The lookup returns the raw pattern; filling in {0} is left to Format.
    EXPECT_EQ(localization.GetLocalizedValue("TextPlay"), "Level {0}");
    EXPECT_EQ(localization.GetLocalizedValue("NoSuchKey"), "Localized text not found");
    EXPECT_TRUE(
        log.Contains(fmt::format("Data loaded, dictionary contains: {} entries", localization.Count())));
    // Every key the code asks for by name is in the table.
    for (const char* key :
         {"BonusWordDesc", "BoostLockedDescription", "ComingSoonTitle", "TextEndIn", "Title_Level",
          "VersionText", "NotEnoughEnergytTitle", "Text_NextChallenge", "TexAdsCancel"})
        EXPECT_NE(localization.GetLocalizedValue(key), "Localized text not found") << key;
}

TEST_F(ShellHelpersTest, MissingFileAndDuplicateKeys) {
    LogCapture log;
    localization.LoadLocalizedText("Localization/XX");
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "Cannot find file!"));
    // A failed load still counts as ready, so code that waits for readiness goes on and gets the
    // fallback text for its keys.
    EXPECT_TRUE(localization.GetIsReady());
    EXPECT_EQ(localization.GetLocalizedValue("TextPlay"), "Localized text not found");

    // Three items with two distinct keys: the first value of A is kept, the second is reported as
    // an error, and Count gives 2.
    localization.LoadFromText(R"({"items": [{"Key": "A", "Value": "first"}, {"Key": "A", "Value": "second"},
                                            {"Key": "B", "Value": "b"}]})",
                              "test");
    EXPECT_EQ(localization.GetLocalizedValue("A"), "first");
    EXPECT_EQ(localization.Count(), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "duplicate key A"));
}

TEST_F(ShellHelpersTest, FormatsSubstituteOrFallBackToTheText) {
    EXPECT_EQ(LocalizationManager::Format("Level {0}", 12), "Level 12");
    EXPECT_EQ(LocalizationManager::Format("{0} of {1}", 3, "five"), "3 of five");
    LogCapture log;
    // The pattern asks for a second argument but gets one, so the text comes back unchanged
    // instead of throwing. The unclosed brace below ends the same way.
    EXPECT_EQ(LocalizationManager::Format("Needs {1}", 12), "Needs {1}");
    EXPECT_EQ(LocalizationManager::Format("Broken {0", 12), "Broken {0");

    // Sizes are bounded: a localised text cannot make the game build a huge string.
    EXPECT_EQ(LocalizationManager::Format("{0:>100}", 7), std::string(99, ' ') + "7");
    // "1." followed by 100 decimals makes 102 characters: a precision of exactly 100 is still
    // accepted.
    EXPECT_EQ(LocalizationManager::Format("{0:.100f}", 1.0).size(), 102u);
    // 101 is one past the accepted width and precision. The nested forms take their size from the
    // argument and are refused outright, even though 65 would be within the limit.
    for (const char* huge : {"{:666666662c}", "{0:>101}", "{0:.101f}", "{0:{0}}", "{0:.{0}}"}) {
        // A capture of its own for each pattern, so a message logged for an earlier one cannot
        // satisfy the check.
        LogCapture log;
        EXPECT_EQ(LocalizationManager::Format(huge, 65), huge);
        EXPECT_TRUE(log.Contains(LogLevel::ERROR, "is not formatted")) << huge;
    }
    EXPECT_EQ(LocalizationManager::Format("{{0:999999}} {0}", 5), "{0:999999} 5");  // escaped braces are text
    // The two are "Needs {1}" and "Broken {0" from the start of the test.
    EXPECT_EQ(log.Count("does not fit its arguments"), 2);
}

TEST_F(ShellHelpersTest, ImageFitsItsTextAndFollowsChanges) {
    Node& chip = Box("chip", {0, 0, 300, 77});
    Node& label = chip.CreateChild("label");
    auto& text = label.AddComponent<Text>();
    text.SetText("Hi");
    auto& fit = chip.AddComponent<ImageFitText>();
    fit.targetText = &text;
    // Padding is the total added to the text's size, not an amount per side: 40 to the width, 10
    // to the height.
    fit.padding = {40, 10};
    fit.fitWidth = false;
    Frames(1);
    EXPECT_FLOAT_EQ(chip.rect.sizeDelta.x, 300);  // width kept
    EXPECT_NEAR(chip.rect.sizeDelta.y, text.GetPreferredHeight() + 10, 1e-3);
    fit.fitWidth = true;
    text.SetText("A much longer text");
    // No frame runs between SetText and this check, so the new width must be in place without
    // waiting for an update.
    EXPECT_NEAR(chip.rect.sizeDelta.x, text.GetPreferredWidth() + 40, 1e-3);
    // A change to a text other than targetText must leave the chip's size alone.
    Node& other = Box("other", {0, 0, 10, 10});
    other.AddComponent<Text>().SetText("Unrelated change");
    EXPECT_NEAR(chip.rect.sizeDelta.x, text.GetPreferredWidth() + 40, 1e-3);
}

TEST_F(ShellHelpersTest, NarrowScreensShrinkTheElement) {
    Node& n = root().CreateChild("content");
    n.AddComponent<ResizeTransformBaseOnScreen>();
    scene().SetScreenSize(1080, 2340);
    Frames(1);
    // The canvas is 1920 high, so its width is 1080 / 2340 * 1920 = 886.15, and 886.15 / 1080 =
    // 0.8205.
    EXPECT_NEAR(n.rect.scale.x, 0.8205f, 1e-3);
    Node& wide = root().CreateChild("wide");
    wide.AddComponent<ResizeTransformBaseOnScreen>();
    scene().SetScreenSize(1440, 1920);
    Frames(1);
    // The canvas is now 1440 wide, a ratio of 1.33, but the scale stops at 1.
    EXPECT_FLOAT_EQ(wide.rect.scale.x, 1.f);
}

TEST_F(ShellHelpersTest, InstantiateElementAndActivateHierarchy) {
    // The template is offset, scaled and inactive so that the copy's reset position, scale and
    // active state can be told apart from copied values.
    Node& templ = Box("template", {30, 40, 100, 100});
    templ.rect.scale = {2, 2};
    templ.SetActive(false);
    Node& parent = Box("parent", {0, 0, 500, 500});
    Node* copy = TransformExtension::InstantiateElement(&parent, &templ);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Parent(), &parent);
    EXPECT_EQ(copy->rect.anchoredPosition, (Vec2{0, 0}));
    EXPECT_EQ(copy->rect.scale, (Vec2{1, 1}));
    EXPECT_TRUE(copy->ActiveSelf());
    EXPECT_EQ(TransformExtension::InstantiateElement(&parent, nullptr), nullptr);
    LogCapture log;
    // A null parent is logged but still yields a copy, placed under the scene root; a null
    // template yields nothing.
    Node* orphan = TransformExtension::InstantiateElement(nullptr, &templ);
    EXPECT_EQ(orphan->Parent(), &root());
    EXPECT_TRUE(log.Contains("Error: Trying to instantiate an element with a null parent."));

    Node& a = root().CreateChild("a");
    Node& b = a.CreateChild("b");
    Node& c = b.CreateChild("c");
    a.SetActive(false);
    b.SetActive(false);
    // c was never switched off itself; it is hidden by its two inactive ancestors, so both of them
    // have to be activated.
    TransformExtension::ActivateHierarchy(&c);
    EXPECT_TRUE(c.ActiveInHierarchy());
}

TEST_F(ShellHelpersTest, InputModuleFindsTheElementUnderTheFirstFinger) {
    MyStandaloneInputModule module;
    Node& tile = Box("tile", {100, 100, 50, 50});
    tile.AddComponent<Image>();
    EXPECT_EQ(module.ObjectUnderPointer(), nullptr);
    EXPECT_FALSE(module.GetLastFingerPointerEventData());
    scene().GetInput().PointerDown(Input::MOUSE_ID, {120, 120});
    EXPECT_EQ(module.ObjectUnderPointer(), &tile);
    scene().GetInput().PointerDown(0, {10, 10});  // a finger wins over the mouse
    // The finger at (10, 10) is outside the tile, and there is no falling back to the mouse, which
    // is still over it.
    EXPECT_EQ(module.ObjectUnderPointer(), nullptr);
    EXPECT_EQ(module.ObjectUnderPointer(Input::MOUSE_ID), &tile);
    auto data = module.GetLastFingerPointerEventData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->pointerId, 0);
}

TEST_F(ShellHelpersTest, DriverTapsButtonsChecksTextsAndStopsAtMissingNodes) {
    Node& button = Box("OkButton", {100, 100, 200, 100});
    button.AddComponent<Image>();
    auto& b = button.AddComponent<Button>();
    Node& label = Box("Counter", {0, 300, 200, 100});
    auto& text = label.AddComponent<Text>();
    auto sub = b.OnClick.Subscribe([&] { text.SetText("clicked"); });

    HeadlessDriver driver(scene());
    // The driver takes one step per frame, ahead of the scene's update.
    scene().beforeUpdate = [&](float) { driver.Step(); };
    ASSERT_TRUE(driver.Load("# taps\ntap OkButton\nwait 2\nexpect Counter clicked\ntap Missing\nwait 5\n"));
    // The cap of 30 frames ends the loop even if the script never finishes.
    for (int i = 0; i < 30 && !driver.Done(); ++i)
        Frames(1);
    EXPECT_TRUE(driver.Failed());
    EXPECT_NE(driver.Error().find("script line 5: no node Missing"), std::string::npos) << driver.Error();
    EXPECT_EQ(text.GetText(), "clicked");

    // An unknown command is rejected by Load, before any step runs.
    HeadlessDriver bad(scene());
    EXPECT_FALSE(bad.Load("wait 1\njump around\n"));
    EXPECT_NE(bad.Error().find("script line 2"), std::string::npos);
    // This script is well formed, so it loads; it fails in Step, when the tile is looked up in a
    // scene without a board.
    HeadlessDriver noBoard(scene());
    ASSERT_TRUE(noBoard.Load("press 3 4\n"));
    noBoard.Step();
    EXPECT_NE(noBoard.Error().find("script line 1: no tile (3, 4)"), std::string::npos);
}

TEST_F(ShellHelpersTest, GameBinaryExitsNonZeroOnAFailingScript) {
    const std::string dir = platform.files.DataFolder().string();
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of the statement, so the script is fully written
    // before the game reads it.
    std::ofstream(dir + "/bad.txt") << "wait 2\ntap NoSuchButton\n";
    const std::string cmd = std::string(GAME_BINARY) + " --headless --data-dir " + dir + " --script " + dir +
                            "/bad.txt > " + dir + "/out.txt 2>&1";
    const int status = std::system(cmd.c_str());
    // The form of the status from std::system depends on the platform, so it is only compared with
    // zero.
    EXPECT_NE(status, 0);
    std::ifstream out(dir + "/out.txt");
    const std::string all((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
    EXPECT_NE(all.find("script line 2"), std::string::npos) << all;
}

TEST_F(ShellHelpersTest, GameBinaryWritesAFullSizeScreenshotHeadless) {
    const std::string dir = platform.files.DataFolder().string();
    const std::string cmd = std::string(GAME_BINARY) + " --headless --scene gallery --frames 3 --data-dir " +
                            dir + " --screenshot-dir " + dir + "/shots > /dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream png(dir + "/shots/gallery.png", std::ios::binary);
    ASSERT_TRUE(png);
    // 24 bytes reach the end of the image size: an 8-byte signature, the IHDR chunk's length and
    // type (4 each), then width at 16 and height at 20.
    unsigned char header[24] = {};
    png.read(reinterpret_cast<char*>(header), sizeof header);
    // PNG stores integers with the high byte first: 1080 arrives as 0, 0, 4, 56, and 4 * 256 + 56
    // = 1080. The bytes are unsigned so that large values do not turn negative before the shift.
    auto be32 = [&](int at) {
        return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3];
    };
    EXPECT_EQ(header[1], 'P');
    EXPECT_EQ(be32(16), 1080);
    EXPECT_EQ(be32(20), 1920);
}

TEST_F(ShellHelpersTest, FitSafeAreaPlacesAStretchedLayerAndABottomBarInTheSafeAreaAndFollowsChanges) {
    // A full-screen layer designed for 1080 x 1920, and a banner on the bottom edge.
    Node& layer = root().CreateChild("layer");
    layer.rect.Stretch();
    layer.AddComponent<FitSafeArea>().designSize = {1080, 1920};
    Node& banner = root().CreateChild("banner");
    // Anchored and pivoted at the bottom edge (y grows downwards), so scaling the banner leaves
    // its lower side in place.
    banner.rect.anchorMin = {0, 1};
    banner.rect.anchorMax = {1, 1};
    banner.rect.pivot = {0.5f, 1};
    banner.rect.sizeDelta = {0, 170};
    banner.AddComponent<FitSafeArea>().designSize = {1080, 1920};
    // Gives the node's drawn box in canvas units. Two opposite corners are enough because nothing
    // here is rotated.
    auto box = [](const Node& n) {
        const Rect r = n.LocalRect();
        const Affine m = n.WorldMatrix();
        const Vec2 a = m.Apply({r.x, r.y}), b = m.Apply({r.x + r.w, r.y + r.h});
        return Rect{a.x, a.y, b.x - a.x, b.y - a.y};
    };
    struct Case {
        int w, h;
        Insets insets;
        float scale;  // the layer's and the banner's
    };
    // Each scale is the smaller of safe width / 1080 and safe height / 1920. On 1080 x 2400 the
    // canvas is 864 wide, and 864 / 1080 = 0.8; on the tablet the width would allow 1440 / 1080
    // but the height gives 1.
    const Case cases[] = {
        {1080, 1920, {0, 0, 0, 0}, 1},                // the reference: nothing moves
        {1080, 1920, {0, 96, 0, 60}, 1764.f / 1920},  // insets on 16:9: the height limits
        {1080, 2400, {0, 125, 0, 75}, 0.8f},          // a tall phone: the width limits
        {1536, 2048, {0, 0, 0, 0}, 1},                // a tablet: never larger than designed
    };
    for (const Case& c : cases) {
        scene().SetScreenSize(c.w, c.h);
        scene().SetSafeInsets(c.insets);
        Frames(1);
        const Rect safe = *scene().GetInput().safeArea;
        const Rect l = box(layer), b = box(banner);
        EXPECT_NEAR(l.x, safe.x, 0.5f) << c.w << "x" << c.h;
        EXPECT_NEAR(l.y, safe.y, 0.5f) << c.w << "x" << c.h;
        EXPECT_NEAR(l.w, safe.w, 0.5f) << c.w << "x" << c.h;
        EXPECT_NEAR(l.h, safe.h, 0.5f) << c.w << "x" << c.h;
        EXPECT_NEAR(layer.rect.scale.x, c.scale, 1e-3) << c.w << "x" << c.h;
        // The layer's own units never fall below the design size: a layout made for it fits.
        EXPECT_GE(layer.RectSize().x, 1080 - 0.5f);
        // A scaled-down layer has to grow in its own units to still cover the safe area: at 0.8, a
        // safe width of 864 needs 1080 units.
        EXPECT_GE(layer.RectSize().y, 1920 - 0.5f);
        EXPECT_NEAR(b.y + b.h, safe.y + safe.h, 0.5f) << c.w << "x" << c.h;
        EXPECT_NEAR(b.w, safe.w, 0.5f) << c.w << "x" << c.h;
        // The height shrinks with the scale (170 * 0.8 = 136), while the width above still spans
        // the safe area.
        EXPECT_NEAR(b.h, 170 * c.scale, 0.5f) << c.w << "x" << c.h;
    }
}

TEST_F(ShellHelpersTest, FillScreenCoversTheWholeScreenFromInsideALayerThatKeepsToTheSafeArea) {
    Node& layer = root().CreateChild("layer");
    layer.rect.Stretch();
    layer.AddComponent<FitSafeArea>().designSize = {1080, 1920};
    Node& dim = layer.CreateChild("dim");
    // The parent layer is moved and scaled by its own component, so the dim has to cancel that
    // transform to reach the screen's edges.
    dim.AddComponent<FillScreen>();
    // The same nodes go through both sizes, so the dim must follow the layer when its scale
    // changes rather than keep its first result.
    for (auto [w, h] : {std::pair{1080, 2400}, std::pair{1080, 1920}}) {
        scene().SetScreenSize(w, h);
        scene().SetSafeInsets(Insets{0, 120, 0, 80});
        Frames(1);
        const Rect r = dim.LocalRect();
        const Affine m = dim.WorldMatrix();
        const Vec2 a = m.Apply({r.x, r.y}), b = m.Apply({r.x + r.w, r.y + r.h});
        EXPECT_NEAR(a.x, 0, 0.5f) << w << "x" << h;
        EXPECT_NEAR(a.y, 0, 0.5f) << w << "x" << h;
        // The canvas width follows the aspect, 864 and then 1080, while its height stays 1920.
        EXPECT_NEAR(b.x, scene().CanvasSize().x, 0.5f) << w << "x" << h;
        EXPECT_NEAR(b.y, 1920, 0.5f) << w << "x" << h;
    }
}
