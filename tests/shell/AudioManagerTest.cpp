// The audio manager on the whole application: the sound and music switches, overlapping effects, the music
// during a rewarded advertisement, the music switched off and on, and a clip missing from the bundle.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/Audio.h"
#include "engine/GameAudio.h"
#include "platform/ScriptedAdNetwork.h"
#include "profile/AccountManager.h"
#include "shell/ads/MyAdsManager.h"
#include "shell/audio/AudioInfo.h"
#include "shell/audio/AudioManager.h"
#include "tests/support/AppFixture.h"

namespace {
long TimesPlayed(const std::string& clip) {
    const auto& played = Audio::Get().Played();
    return std::count(played.begin(), played.end(), clip);
}
}  // namespace

class AudioTest : public AppTest {
protected:
    AudioManager& audio() { return *AudioManager::Instance; }
    ScriptedAdNetwork& network() { return static_cast<ScriptedAdNetwork&>(app->AdNetwork()); }
    const Audio::Playback* Music() {
        AudioInfo* info = audio().GetAudioInfo(GameAudioType::BGM, AudioID::BACKGROUND_MUSIC);
        return info ? Audio::Get().Find(info->Player()) : nullptr;
    }
};

TEST_F(AudioTest, MusicStartsLoopingWithAFadeInAndTheSoundSwitchSilencesOnlyEffects) {
    StartGame();
    ASSERT_NE(Music(), nullptr);
    EXPECT_TRUE(Music()->loop);
    EXPECT_LT(Music()->volume, 0.1f);  // fading in
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(Music()->volume, 0.4f);  // the table volume

    Tap("SettingsButton");  // the tap clicks
    Frames(24);
    Back();  // and so does the popup's close
    Frames(20);
    EXPECT_EQ(TimesPlayed("Button_Sound"), 2);
    AccountManager::Get().ToggleSound();
    Tap("SettingsButton");
    Frames(24);
    Back();
    Frames(20);
    EXPECT_EQ(TimesPlayed("Button_Sound"), 2);
    EXPECT_TRUE(audio().IsAudioPlaying(AudioID::BACKGROUND_MUSIC));
}

TEST_F(AudioTest, TwoQuickPlaysOverlapAndPauseReachesOnlyTheLatest) {
    StartGame();
    audio().PlayAudioSFX(AudioID::LEVEL_WIN);
    AudioInfo* first = audio().GetAudioInfo(GameAudioType::SFX, AudioID::LEVEL_WIN);
    Frames(3);
    audio().PlayAudioSFX(AudioID::LEVEL_WIN);
    AudioInfo* second = audio().GetAudioInfo(GameAudioType::SFX, AudioID::LEVEL_WIN);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, first);
    EXPECT_EQ(TimesPlayed("Level_Win"), 2);
    EXPECT_FLOAT_EQ(Audio::Get().Find(second->Player())->volume, 0.5f);

    audio().PauseAudioSFX(AudioID::LEVEL_WIN);
    EXPECT_TRUE(second->IsPausing);
    EXPECT_TRUE(Audio::Get().IsPaused(second->Player()));
    EXPECT_TRUE(Audio::Get().IsPlaying(first->Player()));
    EXPECT_TRUE(audio().IsAudioPausing(AudioID::LEVEL_WIN));

    // One-shots remove themselves once their clip has ended; the table keeps the identifier.
    Seconds(2.5f);
    EXPECT_EQ(audio().GetAudioInfo(GameAudioType::SFX, AudioID::LEVEL_WIN), nullptr);
    EXPECT_TRUE(audio().IsAudioLoaded(GameAudioType::SFX, AudioID::LEVEL_WIN));
    EXPECT_FALSE(audio().IsAudioPlaying(AudioID::LEVEL_WIN));
    EXPECT_FALSE(audio().IsAudioLoaded(GameAudioType::BGM, AudioID::LEVEL_WIN));
}

TEST_F(AudioTest, ARewardedAdvertisementPausesTheMusicAndItsCloseResumesTheSamePlayback) {
    StartGame();
    Frames(2);  // the network starts and loads
    ASSERT_TRUE(MyAdsManager::Get().IsRewardAdsLoaded());
    const Audio::PlaybackId music = Music()->id;

    MyAdsManager::Get().ShowRewardAds(AdsPlacement::REWARD_ENERGY);
    EXPECT_TRUE(audio().IsAudioPausing(AudioID::BACKGROUND_MUSIC));
    EXPECT_TRUE(Audio::Get().IsPaused(music));
    ASSERT_TRUE(network().Close());
    EXPECT_FALSE(audio().IsAudioPausing(AudioID::BACKGROUND_MUSIC));
    EXPECT_TRUE(Audio::Get().IsPlaying(music));  // resumed where it stopped, not started again
    EXPECT_EQ(TimesPlayed("backgroundMusic"), 1);

    // An advertisement that starts and then fails to show gives the music back as well.
    Frames(2);
    network().failShows = true;
    MyAdsManager::Get().ShowRewardAds(AdsPlacement::REWARD_ENERGY);
    EXPECT_TRUE(Audio::Get().IsPaused(music));
    Frames(1);
    EXPECT_TRUE(Audio::Get().IsPlaying(music));
}

TEST_F(AudioTest, TheMusicSwitchStopsTheMusicAndStartsItAgainFromTheBeginningWithAFadeIn) {
    StartGame();
    Seconds(1.5f);
    const Audio::PlaybackId before = Music()->id;
    Tap("SettingsButton");
    Frames(24);

    Tap("MusicButton");  // off
    EXPECT_FALSE(AccountManager::Get().EnableMusic());
    EXPECT_FALSE(audio().IsAudioPlaying(AudioID::BACKGROUND_MUSIC));
    EXPECT_EQ(Audio::Get().Find(before), nullptr);
    audio().PlayAudioBGM(AudioID::BACKGROUND_MUSIC, true, 1);  // refused while the switch is off
    EXPECT_EQ(TimesPlayed("backgroundMusic"), 1);

    Tap("MusicButton");  // on again
    ASSERT_NE(Music(), nullptr);
    EXPECT_NE(Music()->id, before);
    EXPECT_EQ(TimesPlayed("backgroundMusic"), 2);
    EXPECT_LT(Music()->volume, 0.02f);
    Seconds(0.5f);
    EXPECT_NEAR(Music()->volume, 0.2f, 0.02f);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(Music()->volume, 0.4f);
}

TEST_F(AudioTest, AStopWithAFadeOutLowersTheVolumeBeforeTheEffectGoes) {
    StartGame();
    audio().PlayAudioSFX(AudioID::TILE_FADEOUT, true);
    AudioInfo* info = audio().GetAudioInfo(GameAudioType::SFX, AudioID::TILE_FADEOUT);
    ASSERT_NE(info, nullptr);
    const Audio::PlaybackId id = info->Player();
    audio().StopAudioSFX(AudioID::TILE_FADEOUT, 1);
    EXPECT_FALSE(audio().IsAudioPlaying(AudioID::TILE_FADEOUT));  // stopped at once, heard while fading
    Seconds(0.5f);
    ASSERT_NE(Audio::Get().Find(id), nullptr);
    EXPECT_NEAR(Audio::Get().Find(id)->volume, 0.5f, 0.05f);
    Seconds(0.6f);
    EXPECT_EQ(Audio::Get().Find(id), nullptr);
    EXPECT_EQ(audio().GetAudioInfo(GameAudioType::SFX, AudioID::TILE_FADEOUT), nullptr);
}

TEST_F(AudioTest, AnIdentifierWithoutAClipLogsAndPlaysNothing) {
    StartGame();
    audio().PlayAudioSFX(AudioID::NONE);
    EXPECT_TRUE(
        log.Contains(LogLevel::ERROR, "SoundManager.TryLoadAudio error load audio type: SFX id: NONE"));
    EXPECT_FALSE(audio().IsAudioLoaded(GameAudioType::SFX, AudioID::NONE));
    // Pause, resume and stop of something that does not play do nothing.
    audio().PauseAudioSFX(AudioID::REWARD_BOX_OPEN);
    // The music is playing, not paused, and LEVEL_LOSE was never started as BGM. The last check
    // shows that neither call disturbed the music.
    audio().UnPauseAudioBGM(AudioID::BACKGROUND_MUSIC);
    audio().StopAudioBGM(AudioID::LEVEL_LOSE);
    EXPECT_TRUE(audio().IsAudioPlaying(AudioID::BACKGROUND_MUSIC));
}

TEST(AudioTable, EveryIdentifierHasItsClipInTheBundleAtItsVolume) {
    App app(FakeAppOptions());
    const auto& table = AudioManager::Get().Reference().Table();
    EXPECT_EQ(table.size(), static_cast<std::size_t>(AudioID::WRONG_WORD) + 1);
    for (const auto& [id, data] : table) {
        if (id == AudioID::NONE)
            continue;
        auto clip = Audio::Get().LoadClip(data.name);
        ASSERT_TRUE(clip) << data.name;
        EXPECT_GT(clip->length, 0.05f) << data.name;
        EXPECT_EQ(data.type, AudioType::SOUND);
        EXPECT_FALSE(data.IsBackgroundMusic());
    }
    const auto music = Audio::Get().LoadClip("backgroundMusic");
    // Long enough that an hour hears it at most 60 times, short enough for the bundle.
    EXPECT_GE(music->length, 59.f);
    EXPECT_LE(music->length, 120.f);
    EXPECT_FLOAT_EQ(table.at(AudioID::TILE_CONNECT_12).volume, 0.2f);
    EXPECT_FLOAT_EQ(table.at(AudioID::WORD_STACK_TILE_CONNECT).volume, 0.4f);
    EXPECT_EQ(table.at(AudioID::SOLVED_WORD).name, "tile_connect_6");
}

namespace {
// The peak of a 16-bit mono WAV file, as a fraction of full scale.
double WavPeak(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    double peak = 0;
    for (std::size_t i = 44; i + 1 < bytes.size(); i += 2) {
        const auto v = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) |
                                                 (static_cast<unsigned char>(bytes[i + 1]) << 8));
        peak = std::max(peak, std::abs(static_cast<double>(v)) / 32768.0);
    }
    return peak;
}
}  // namespace

// What the player hears is the clip's level times the table's volume: the win and a found word stand out over
// the button tap and the selection steps, a lost level stays under a won one, and effects ride over the
// music.
TEST(AudioTable, WinningAndFindingStandOutOverTapsAndALossStaysUnderAWin) {
    App app(FakeAppOptions());
    const auto& table = AudioManager::Get().Reference().Table();
    TempFileSystem scratch;
    const auto dir = scratch.DataFolder() / "sounds";
    ASSERT_EQ(
        std::system((std::string("\"") + SOUND_SYNTH_PATH + "\" '" + dir.string() + "' > /dev/null").c_str()),
        0);
    auto heard = [&](AudioID id) {
        const AudioData& d = table.at(id);
        return WavPeak(dir / (d.name + ".wav")) * d.volume;
    };
    const double tap = heard(AudioID::BUTTON_CLICK);
    const double step = heard(AudioID::TILE_CONNECT_12);
    const double found = heard(AudioID::SOLVED_WORD);
    const double win = heard(AudioID::LEVEL_WIN);
    const double lose = heard(AudioID::LEVEL_LOSE);
    const double music = heard(AudioID::BACKGROUND_MUSIC);
    const double sixDb = 2.0;  // a level twice as high
    EXPECT_GE(found, sixDb * tap);
    EXPECT_GE(win, sixDb * tap);
    EXPECT_GT(found, step);
    EXPECT_LT(lose, win);
    EXPECT_LT(music, found);
}
