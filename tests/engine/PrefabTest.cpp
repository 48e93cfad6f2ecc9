// Prefab loading from the bundle, bad input, text metrics, the animation-state player and sound requests.
#include <gtest/gtest.h>

#include <algorithm>

#include "devtools/GalleryViewModel.h"
#include "engine/Animator.h"
#include "engine/Audio.h"
#include "engine/Bundle.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Prefab.h"
#include "engine/Text.h"
#include "shell/LayoutHelpers.h"
#include "shell/LocalizationManager.h"
#include "tests/engine/EngineFixture.h"

// Runs prefab loading, text layout, the animation-state player and sound requests against the
// engine, scene and bundle that the base fixture provides. The fixture first registers component
// factories by type name, because a prefab's JSON names its components as strings and an
// unregistered name is logged as an error. Tests then either build a node tree from JSON or add a
// component to a bare box, step frames where time matters, and check the tree, the captured log or
// the component's own answers.
class PrefabTest : public EngineTest {
protected:
    PrefabTest() {
        RegisterShellComponents();
        ComponentRegistry::Register("GalleryViewModel",
                                    [](const Json&, Node&) { return std::make_unique<GalleryViewModel>(); });
    }
    LocalizationManager texts;  // the gallery's localised labels read it
};

TEST_F(PrefabTest, TheBundleHoldsPrefabsArtFontsAndSounds) {
    Bundle& b = engine->GetBundle();
    ASSERT_TRUE(b.IsLoaded());
    EXPECT_TRUE(b.Exists("prefabs/GalleryPrefab.json"));
    EXPECT_TRUE(b.Exists("fonts/DejaVuSans-Bold.ttf"));
    EXPECT_TRUE(b.Exists("art/tile.svg"));
    for (const char* s : {"soundA", "soundF", "soundL", "tile_connect_6"})
        EXPECT_TRUE(b.Exists(std::string("sounds/") + s + ".wav")) << s;
    EXPECT_FALSE(b.Read("prefabs/Nothing.json"));
    const Sprite* tile = Assets::Get().GetSprite("tile");
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->width, 128);
}

TEST_F(PrefabTest, TheGalleryLoadsCleanlyWithEveryEasing) {
    // Capturing starts before the load, so errors logged while the prefab is being built are
    // caught as well.
    LogCapture log;
    auto gallery = Prefabs::Instantiate("GalleryPrefab");
    ASSERT_NE(gallery, nullptr);
    EXPECT_EQ(gallery->Name(), "GalleryPrefab");
    // Ownership passes to the root here and leaves the gallery pointer empty, so later lines use
    // the returned reference.
    Node& g = root().AddChild(std::move(gallery));
    for (const auto& line : log.Lines())
        EXPECT_NE(line.level, LogLevel::ERROR) << line.text;
    EXPECT_NE(g.Find("Ease_OUT_BOUNCE"), nullptr);
    EXPECT_NE(g.Find("ButtonsCard/PlayButton/Label"), nullptr);
    EXPECT_EQ(g.Find("PlayButton")->GetComponent<Image>()->type, ImageType::SLICED);
    Frames(10);
    // Counted after ten frames, so the tweens must still be running by then, not merely have been
    // created.
    EXPECT_GT(scene().GetScheduler().TweenCount(), 40u);
    scene().Draw(engine->GetRenderer());
}

TEST_F(PrefabTest, BadInputIsLoggedWithPrefabAndNodeAndTheNodeStays) {
    // Each child holds one fault. B pairs its bad Image with a valid CanvasGroup to show that a
    // failed component does not take its neighbours with it.
    const Json layout = Json::parse(R"({"name": "Root", "children": [
        {"name": "A", "components": [{"type": "Wobbler"}]},
        {"name": "B", "components": [{"type": "Image", "sprite": "no-such-picture"}, {"type": "CanvasGroup"}]},
        {"name": "C", "components": [{"type": "Text", "font": "NoSuchFont"}]},
        {"prefab": "NoSuchPrefab"}]})");
    LogCapture log;
    auto tree = Prefabs::Build(layout, "BrokenPrefab");
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "Prefab BrokenPrefab node A: unknown component Wobbler"));
    EXPECT_TRUE(log.Contains(LogLevel::ERROR,
                             "Prefab BrokenPrefab node B: Image left out: missing sprite no-such-picture"));
    EXPECT_TRUE(
        log.Contains(LogLevel::ERROR, "Prefab BrokenPrefab node C: Text left out: missing font NoSuchFont"));
    EXPECT_TRUE(log.Contains("NoSuchPrefab"));
    ASSERT_NE(tree->Find("B"), nullptr);
    EXPECT_EQ(tree->Find("B")->GetComponent<Image>(), nullptr);
    EXPECT_NE(tree->Find("B")->GetComponent<CanvasGroup>(), nullptr);
    EXPECT_NE(tree->Find("C"), nullptr);
    // A missing prefab asked for directly gives null, whereas the missing one nested in the layout
    // above leaves the rest of the tree built.
    EXPECT_EQ(Prefabs::Instantiate("NotAnAsset"), nullptr);
}

TEST_F(PrefabTest, NumbersTooLargeForAnIntAreHeldAtTheirLimits) {
    struct Case {
        std::string sortOrder;
        int expected;
    };
    // The numbers are kept as text so they enter the JSON exactly as written. Converting a double
    // that does not fit an int is undefined in C++, so the limit has to apply before the
    // conversion: 1e300 gives 32767 and -4e9 gives -32768, while 2.9 just loses its fraction.
    for (const Case& c :
         {Case{"10", 10}, Case{"32767", 32767}, Case{"32768", 32767}, Case{"1e300", 32767},
          Case{"-1.7e308", -32768}, Case{"-32768", -32768}, Case{"-4e9", -32768}, Case{"2.9", 2}}) {
        const Json layout =
            Json::parse(R"({"name": "Root", "sortOrder": )" + c.sortOrder +
                        R"(, "components": [{"type": "Image", "fillOrigin": )" + c.sortOrder + "}]}");
        auto tree = Prefabs::Build(layout, "Numbers");
        ASSERT_NE(tree, nullptr);
        // The layout never mentions this flag: giving a sortOrder is enough to turn it on.
        EXPECT_TRUE(tree->overrideSorting);
        EXPECT_EQ(tree->sortOrder, c.expected) << c.sortOrder;
        // The same number meets a narrower range here: 10 becomes 3, -32768 becomes 0 and 2.9
        // becomes 2.
        EXPECT_EQ(tree->GetComponent<Image>()->fillOrigin, std::clamp(c.expected, 0, 3)) << c.sortOrder;
    }
}

TEST_F(PrefabTest, TextMeasuresItselfAndItsCharacters) {
    Node& n = Box("t", {0, 0, 600, 100});
    auto& t = n.AddComponent<Text>();
    t.fontSize = 50;
    t.SetText("WORD");
    const Vec2 size = t.GetPreferredSize();
    EXPECT_GT(size.x, 100);
    EXPECT_NEAR(size.y, 50 * 1.16f, 10);
    // The size is assigned with no new SetText, so the measurements must follow the field and not
    // a stale result.
    t.fontSize = 100;
    EXPECT_NEAR(t.GetPreferredWidth(), size.x * 2, 4);
    EXPECT_EQ(t.CharacterCount(), 4);
    float last = -1;
    for (int i = 0; i < 4; ++i) {
        const Vec2 c = t.GetCharacterCenterWorld(i);
        EXPECT_GT(c.x, last);
        // Half of the box's height of 100.
        EXPECT_NEAR(c.y, 50, 1);
        last = c.x;
    }
    // Centred text: the middle of the word is the middle of the rect.
    EXPECT_NEAR((t.GetCharacterCenterLocal(0).x + t.GetCharacterCenterLocal(3).x) / 2, 300, 15);
    t.alignment = TextAlign::LEFT;
    EXPECT_LT(t.GetCharacterCenterLocal(0).x, 80);

    t.wrap = true;
    t.fontSize = 40;
    t.SetText("many words that cannot fit on one line of six hundred units");
    EXPECT_LE(t.GetPreferredWidth(), 600);
    // One line at size 40 is about 46 high (40 * 1.16), so more than 80 means the text did wrap.
    EXPECT_GT(t.GetPreferredHeight(), 80);
}

TEST_F(PrefabTest, AnimatorPlaysNamedTriggersToTheEnd) {
    Node& n = Box("popup", {0, 0, 100, 100});
    auto& a = n.AddComponent<Animator>();
    std::vector<std::string> done;
    auto sub = a.OnClipComplete.Subscribe([&](const std::string& s) { done.push_back(s); });
    for (const char* trigger :
         {"Open", "Close", "In", "Out", "Scale", "Rotate", "ShakeHorizontal", "ShakeVertical"})
        EXPECT_TRUE(a.clips.contains(trigger)) << trigger;
    a.SetTrigger("Open");
    EXPECT_EQ(a.CurrentState(), "Open");
    // No frame has run yet: the trigger itself must apply the clip's starting scale.
    EXPECT_FLOAT_EQ(n.rect.scale.x, 0.8f);
    Frames(30);
    EXPECT_EQ(done, std::vector<std::string>{"Open"});
    EXPECT_FLOAT_EQ(n.rect.scale.x, 1.f);
    a.SetTrigger("ShakeHorizontal");
    a.SetTrigger("Close");  // replaces the shake: only Close completes
    Frames(30);
    EXPECT_EQ(done.back(), "Close");
    EXPECT_EQ(done.size(), 2u);

    LogCapture log;
    a.SetTrigger("Dance");
    EXPECT_TRUE(log.Contains("no state for trigger Dance"));
}

TEST_F(PrefabTest, SoundsAreRequestedByNameEvenWithoutADevice) {
    // The audio object is shared, so names recorded earlier would spoil the exact comparison
    // below.
    Audio::Get().ClearPlayed();
    // The -1 says that nothing is playing, yet the name is still recorded.
    EXPECT_EQ(Audio::Get().Play("soundA", 0.2f), -1);
    EXPECT_EQ(Audio::Get().Played(), std::vector<std::string>{"soundA"});
}
