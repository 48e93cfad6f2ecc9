// The confirmation, quit and settings popups through their buttons, the switch, the atlas and the links.
#include "tests/support/AppFixture.h"

#include <functional>

#include "engine/GameAudio.h"
#include "engine/Image.h"
#include "platform/ILinkOpener.h"
#include "profile/AccountManager.h"
#include "profile/NewPlayerInventory.h"
#include "shell/atlas/GeneralAtlasBinding.h"
#include "shell/atlas/SlicesAtlasBinding.h"
#include "shell/popups/PopupSettingViewmodel.h"
#include "shell/popups/SwitchButton.h"

namespace {
// Stands in for the audio manager and remembers what the views asked for.
class RecordingAudio final : public IGameAudio {
public:
    // Takes the global audio slot and keeps what was there, so recorders must be destroyed in the
    // reverse order of their making; otherwise Instance is left pointing at a dead one.
    RecordingAudio() : _previous(Instance) { Instance = this; }
    ~RecordingAudio() override { Instance = _previous; }
    // Entries are plain text with the enum's name, so tests compare strings; the flag is dropped
    // and can't be tested here.
    void PlayAudioSFX(AudioID id, bool) override { calls.push_back("sfx " + std::string(EnumName(id))); }
    void PlayAudioBGM(AudioID id, bool loop, float fade) override {
        calls.push_back(fmt::format("bgm {} {} {}", EnumName(id), loop, fade));
    }
    void StopAllAudioBGM(float fade) override { calls.push_back(fmt::format("stop {}", fade)); }
    // Counts over the recorder's whole life, so a test that wants the clicks of one step takes the
    // difference of two readings or clears calls first.
    int Clicks() const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), "sfx BUTTON_CLICK"));
    }

    std::vector<std::string> calls;

private:
    IGameAudio* _previous;
};

class PopupTest : public AppTest {
protected:
    // Members are built before this body runs, so the recorder is already in place while the game
    // starts. It is also destroyed before the AppTest base, which puts the earlier audio instance
    // back first.
    PopupTest() { StartGame(); }
    // Returns a reference into the live Image, so use it before the popup's nodes are destroyed. A
    // missing node or component is not checked for.
    const std::string& SpriteOf(const std::string& name) { return Find(name)->GetComponent<Image>()->sprite; }
    Color ColorOf(const std::string& name) { return Find(name)->GetComponentInChildren<Text>()->color; }
    RecordingAudio audio;
};
}  // namespace

TEST_F(PopupTest, ConfirmRunsOnlyTheTappedButtonsCallbackOnceAndBackRunsNone) {
    struct Case {
        const char* action;  // a button, or "back"
        int red, blue;
    };
    // Each case opens a fresh popup and gives the expected number of runs for both callbacks, so a
    // callback wired to the wrong button fails as clearly as one that runs twice.
    for (const Case& c : {Case{"RedButton", 1, 0}, Case{"BlueButton", 0, 1}, Case{"back", 0, 0}}) {
        int red = 0, blue = 0;
        // The first entry belongs to the red button and the second to the blue one. Both capture
        // this iteration's counters by reference, so the popup must be finished before the
        // iteration ends.
        Open(PopupType::POPUP_CONFIRM,
             {std::function<void()>([&] { ++red; }), std::function<void()>([&] { ++blue; })});
        ASSERT_NE(OpenPopupOf(PopupType::POPUP_CONFIRM), nullptr) << c.action;
        if (std::string(c.action) == "back") {
            Back();
        } else {
            Tap(c.action);
            Tap(c.action);  // a second tap while it animates out
        }
        // The popup must stop counting as open as soon as it is dismissed, although its node may
        // still be animating out; the node itself is checked after the wait below.
        EXPECT_EQ(OpenPopupOf(PopupType::POPUP_CONFIRM), nullptr) << c.action;
        EXPECT_EQ(red, c.red) << c.action;
        EXPECT_EQ(blue, c.blue) << c.action;
        // Lets the closing animation end, so that the node can be checked as gone and the next
        // case does not find the old buttons by name.
        Seconds(0.4f);
        EXPECT_EQ(Find("PopupConfirmPrefab"), nullptr) << c.action;
    }
}

TEST_F(PopupTest, ConfirmWithDataThatIsNotCallableJustCloses) {
    // An int and a string stand where the callbacks are expected: the popup must ignore what it
    // can't call and still close on a tap.
    Open(PopupType::POPUP_CONFIRM, {42, std::string("not a callback")});
    const int before = audio.Clicks();
    Tap("RedButton");
    EXPECT_EQ(OpenPopupOf(PopupType::POPUP_CONFIRM), nullptr);
    EXPECT_EQ(audio.Clicks() - before, 2);  // the tap and the close
}

// Stay comes first because quitting writes the save: once the key "pd" exists, its absence can no
// longer show that Stay saved nothing.
TEST_F(PopupTest, QuitSavesAndEndsTheRunWhileStayOnlyCloses) {
    Open(PopupType::POPUP_QUIT_GAME);
    Tap("StayButton");
    EXPECT_EQ(OpenPopupOf(PopupType::POPUP_QUIT_GAME), nullptr);
    EXPECT_FALSE(app->QuitRequested());
    EXPECT_FALSE(app->Platform().Store().HasKey("pd"));

    // The first popup has to be gone before the second opens, or Tap could find a button of the
    // one that is closing.
    Seconds(0.4f);
    Open(PopupType::POPUP_QUIT_GAME);
    Tap("QuitButton");
    EXPECT_TRUE(app->QuitRequested());
    EXPECT_TRUE(app->Platform().Store().HasKey("pd"));
    EXPECT_TRUE(log.Contains("The player quits"));
}

TEST_F(PopupTest, SettingsShowTheVersionInsideTheLocalisedLine) {
    Open(PopupType::POPUP_SETTING);
    // Compares the whole line, number and wording together, so a new version or a changed English
    // text needs a new value here.
    EXPECT_EQ(TextOf("VersionText"), "Version 2.0.5");
}

TEST_F(PopupTest, EachSettingsSwitchFlipsTheRecordTheIconAndItsLineWithOneClick) {
    struct Case {
        const char* button;
        // Reads the account anew at each call, so the check sees the stored record and not just
        // what the popup draws.
        std::function<bool()> read;
        const char* onSprite;
        const char* offSprite;
    };
    AccountManager& account = *AccountManager::Instance;
    const Case cases[] = {
        {"MusicButton", [&] { return account.EnableMusic(); }, "Music-Icon", "Music-Off"},
        {"SoundButton", [&] { return account.EnableSound(); }, "SoundOn", "SoundOff"},
        {"NotificationButton", [&] { return account.EnableNotification(); }, "Notification-On",
         "Notification-Off"},
    };
    Open(PopupType::POPUP_SETTING);
    for (const Case& c : cases) {
        const std::string icon = std::string(c.button) + "/Icon";
        const std::string state = std::string(c.button) + "/State";
        // The loop below expects off and then on, which only makes sense from a switch that starts
        // on; hence the assert.
        ASSERT_TRUE(c.read()) << c.button;
        EXPECT_EQ(SpriteOf(icon), c.onSprite);
        EXPECT_EQ(TextOf(state), "On");
        // Two taps take the switch off and back on, so each one ends as it began and both
        // directions are covered.
        for (bool expected : {false, true}) {
            const int clicks = audio.Clicks();
            Tap(c.button);
            EXPECT_EQ(c.read(), expected) << c.button;
            EXPECT_EQ(SpriteOf(icon), expected ? c.onSprite : c.offSprite);
            EXPECT_EQ(TextOf(state), expected ? "On" : "Off");
            EXPECT_EQ(audio.Clicks() - clicks, 1) << c.button;
        }
    }
}

TEST_F(PopupTest, MusicSwitchStopsTheMusicAtOnceAndStartsItAgainWithAFade) {
    Open(PopupType::POPUP_SETTING);
    // Drops whatever the start and the opening popup played, because the whole list is compared
    // below.
    audio.calls.clear();
    Tap("MusicButton");
    Tap("MusicButton");
    // The order counts: the click comes before the music call for each tap. The numbers are fades,
    // so "stop 0" is an immediate stop, and "true 1" is a looped track with a fade of 1.
    EXPECT_EQ(audio.calls, (std::vector<std::string>{"sfx BUTTON_CLICK", "stop 0", "sfx BUTTON_CLICK",
                                                     "bgm BACKGROUND_MUSIC true 1"}));
}

TEST_F(PopupTest, LetterSizeSwitchSetsTheSizeAndColoursTheChosenLabel) {
    AccountManager& account = *AccountManager::Instance;
    Open(PopupType::POPUP_SETTING);
    auto* sw = Find("LetterSizeSwitch")->GetComponent<SwitchButton>();
    // Off means small letters, the starting choice here; on means large. Exactly one of the two
    // labels has the active colour.
    EXPECT_FALSE(sw->IsOn());
    EXPECT_EQ(ColorOf("TextSmall"), PopupSettingViewmodel::sizeActiveColor);
    EXPECT_EQ(ColorOf("TextLarge"), PopupSettingViewmodel::sizeInactiveColor);

    Tap("LetterSizeSwitch");
    EXPECT_TRUE(sw->IsOn());
    EXPECT_EQ(account.LetterSize(), ToInt(LetterSize::LARGE));
    EXPECT_EQ(ColorOf("TextLarge"), PopupSettingViewmodel::sizeActiveColor);
    EXPECT_EQ(ColorOf("TextSmall"), PopupSettingViewmodel::sizeInactiveColor);

    // Opened again, the popup shows the size the player chose.
    Back();
    // Waits until the old popup is gone, so that Find below gets the switch of the new one. For
    // the same reason the pointer sw must not be used from here on.
    Seconds(0.4f);
    Open(PopupType::POPUP_SETTING);
    EXPECT_TRUE(Find("LetterSizeSwitch")->GetComponent<SwitchButton>()->IsOn());
    EXPECT_EQ(ColorOf("TextLarge"), PopupSettingViewmodel::sizeActiveColor);
    Tap("LetterSizeSwitch");
    EXPECT_EQ(account.LetterSize(), ToInt(LetterSize::SMALL));
}

TEST_F(PopupTest, SupportAndPrivacyOpenTheConfiguredLinks) {
    Open(PopupType::POPUP_SETTING);
    Tap("SupportButton");
    Tap("PrivacyButton");
    const RecordingLinkOpener* links = app->Platform().RecordedLinks();
    // The recorder is fetched through a pointer, so stop here if the platform has none instead of
    // reading through null.
    ASSERT_NE(links, nullptr);
    EXPECT_EQ(links->opened,
              (std::vector<std::string>{CurrentConfig().SUPPORT_URL, CurrentConfig().PRIVACY_URL}));
    // This is a total and not a difference, so it also holds that neither the game's start nor
    // Open plays a click.
    EXPECT_EQ(audio.Clicks(), 2);
    Tap("SettingsCloseButton");
    EXPECT_EQ(OpenPopupOf(PopupType::POPUP_SETTING), nullptr);
}

TEST_F(PopupTest, AtlasAnswersItsOwnBundlePicturesOnly) {
    // Holds only while nothing in the game's start asks for this atlas; an earlier call to Get
    // would already have made it.
    EXPECT_EQ(GeneralAtlasBinding::Instance, nullptr);  // made on first use
    GeneralAtlasBinding* general = GeneralAtlasBinding::Get();
    ASSERT_NE(general, nullptr);
    EXPECT_EQ(GeneralAtlasBinding::Get(), general);
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"Music-Icon", "Music-Icon"}, {"Music-Off", "Music-Off"}, {"SoundOn", "SoundOn"},
        {"SoundOff", "SoundOff"},     {"", std::nullopt},         {"NoSuchIcon", std::nullopt},
        {"chapter_1", std::nullopt},  // in the bundle, not in this atlas
    };
    // A name the atlas lacks, the empty one included, gives nullopt and not an empty string or a
    // fallback picture.
    for (const auto& [name, sprite] : cases)
        EXPECT_EQ(general->GetSprite(name), sprite) << name;
    ASSERT_NE(SlicesAtlasBinding::Get(), nullptr);
    EXPECT_EQ(SlicesAtlasBinding::Get()->GetSprite("card"), "card");
    EXPECT_EQ(SlicesAtlasBinding::Get()->GetSprite("Music-Icon"), std::nullopt);
    // Asking for an unknown name is an ordinary miss, so the lookups above must not have logged an
    // error.
    EXPECT_FALSE(log.Contains(LogLevel::ERROR, "Atlas"));
}

TEST(LinkOpener, OnlyWebAndMailLinksGoToTheSystem) {
    // The table fixes the rules: web links need a host and no user part, though a port or a
    // bracketed IPv6 host is fine; mail links need a full address and no attachment field; the
    // scheme's case doesn't matter; blanks and line breaks are refused. Field names are compared
    // after unescaping: %61 is "a", so "att%61ch" counts as "attach".
    const std::pair<const char*, bool> cases[] = {
        {"https://tolvex.example/privacy", true},
        {"http://tolvex.example", true},
        {"HTTPS://tolvex.example/a?b=c#d", true},
        {"mailto:support@tolvex.example", true},
        {"mailto:support@tolvex.example?subject=Hi", true},
        {"mailto:support@tolvex.example?subject=Hi&body=Level%2012&cc=a@tolvex.example", true},
        {"mailto:support@tolvex.example?attach=/home/player/.ssh/id_rsa", false},
        {"mailto:support@tolvex.example?subject=Hi&Attachment=~/.bashrc", false},
        {"mailto:support@tolvex.example?subject=Hi&att%61ch=x", false},
        {"http://user:pw@tolvex.example/", false},
        {"https://tolvex.example@evil.example", false},
        {"https://tolvex.example\\@evil.example", false},
        {"https://tolvex.example:8443/privacy", true},
        {"https://[::1]:8443/", true},
        {"https://", false},
        {"https:///path", false},
        {"https:tolvex.example", false},
        {"mailto:", false},
        {"mailto:nobody", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"tolvex.example/privacy", false},
        {"https://tolvex.example/a b", false},
        {"https://tolvex.example/\n", false},
        {"", false},
    };
    for (const auto& [url, allowed] : cases)
        EXPECT_EQ(ILinkOpener::IsAllowedLink(url), allowed) << url;

    // Building the recorder makes it the global opener, as the next line checks.
    RecordingLinkOpener links;
    EXPECT_EQ(ILinkOpener::Instance, &links);
    // A refused link returns false and goes to its own list, so it must not turn up among the
    // opened ones.
    EXPECT_FALSE(links.OpenLink("javascript:alert(1)"));
    EXPECT_TRUE(links.OpenLink("https://tolvex.example"));
    EXPECT_EQ(links.refused, std::vector<std::string>{"javascript:alert(1)"});
    EXPECT_EQ(links.opened, std::vector<std::string>{"https://tolvex.example"});
}
