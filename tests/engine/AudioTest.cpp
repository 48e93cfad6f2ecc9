// The sound output over a real mixer on SDL's dummy audio device, and without a mixer library.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Audio.h"
#include "engine/Bundle.h"
#include "platform/Log.h"

namespace {
// Runs the sound output twice over the real content bundle, once with a mixer on a dummy device
// and once with a mixer library name that cannot be loaded. The fixture sets the driver and mounts
// the bundle first, because each test then builds its own Audio, which opens the device and reads
// clips from there.
class AudioTest : public ::testing::Test {
protected:
    AudioTest() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        bundle.Mount(GAME_BUNDLE_PATH);
    }
    Bundle bundle;
};
}  // namespace

TEST_F(AudioTest, ADeviceOpensThroughTheMixerAndPlaysPausesAndStopsABundleSound) {
    Audio audio(true);
    ASSERT_TRUE(audio.HasDevice());
    const auto clip = audio.LoadClip("Level_Lose");
    ASSERT_TRUE(clip);
    const Audio::PlaybackId id = audio.Start(*clip, 0.5f, false);
    ASSERT_TRUE(audio.Find(id));
    EXPECT_GE(audio.Find(id)->channel, 0) << "the mixer gave it a channel";
    EXPECT_TRUE(audio.IsPlaying(id));
    audio.Pause(id);
    EXPECT_FALSE(audio.IsPlaying(id));
    EXPECT_TRUE(audio.IsPaused(id));
    audio.Resume(id);
    EXPECT_TRUE(audio.IsPlaying(id));
    audio.Stop(id);
    EXPECT_FALSE(audio.Find(id));
    EXPECT_GE(audio.Play("soundA", 0.2f), 0);
    // An unknown name gives -1 instead of a channel, yet the request is still recorded.
    EXPECT_EQ(audio.Play("no-such-sound", 0.2f), -1);
    // Start and Play both add to this list, in call order, whether or not the sound was found.
    EXPECT_EQ(audio.Played(), (std::vector<std::string>{"Level_Lose", "soundA", "no-such-sound"}));
}

TEST_F(AudioTest, WithoutTheMixerLibraryTheGamePlaysSilentlyAndSaysWhy) {
    LogCapture log;
    Audio audio(true, "libSDL2_mixer-not-installed.so.0");
    EXPECT_FALSE(audio.HasDevice());
    EXPECT_TRUE(log.Contains(LogLevel::WARNING, "libSDL2_mixer-not-installed.so.0"));
    const auto clip = audio.LoadClip("soundA");
    ASSERT_TRUE(clip) << "clips are read without a device";
    const Audio::PlaybackId id = audio.Start(*clip, 1, true);
    EXPECT_TRUE(audio.IsPlaying(id)) << "kept as a playback, as with no device";
    // Play reports a mixer channel, so without a device it gives -1 even for a clip that exists.
    EXPECT_EQ(audio.Play("soundA", 1), -1);
}
