// The sound output over a real mixer on SDL's dummy and disk audio devices, without a mixer library, and the
// limiter that keeps the mix from clipping.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "engine/Audio.h"
#include "engine/Bundle.h"
#include "engine/MixLimiter.h"
#include "platform/Log.h"
#include "shell/audio/AudioDataReference.h"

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

// The loudest moment of a session: the energy video's reward (the advertisement's close tap, the popup's
// close, the music coming back) over a chapter chest opening on a won level, every sound started at once at
// its table volume. Recorded through SDL's disk driver, no sample may saturate.
TEST(AudioMixTest, TheLoudestMomentsSoundsTogetherNeverClip) {
    const std::string recording = ::testing::TempDir() + "loudest-moment.raw";
    std::remove(recording.c_str());
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
    Bundle bundle;
    bundle.Mount(GAME_BUNDLE_PATH);
    const AudioDataReference table;
    const AudioID moment[] = {AudioID::BUTTON_CLICK,    AudioID::BUTTON_CLICK, AudioID::BACKGROUND_MUSIC,
                              AudioID::REWARD_BOX_OPEN, AudioID::LEVEL_WIN,    AudioID::SOLVED_WORD};
    float summedVolume = 0;
    {
        Audio audio(true);
        ASSERT_TRUE(audio.HasDevice());
        for (AudioID id : moment) {
            const AudioData& data = table.Get(id);
            ASSERT_GE(audio.Play(data.name, data.volume), 0) << data.name;
            summedVolume += data.volume;
        }
        SDL_Delay(1500);
    }  // the device closes and the recording is complete
    unsetenv("SDL_DISKAUDIOFILE");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Every clip peaks near full scale: mixed plainly, these would add far past it.
    ASSERT_GT(summedVolume * 0.85f, 1.5f);

    std::ifstream in(recording, std::ios::binary);
    std::vector<float> samples;
    for (float s; in.read(reinterpret_cast<char*>(&s), sizeof s);)
        samples.push_back(s);
    ASSERT_GT(samples.size(), 44100u) << "about a second of stereo sound was recorded";
    float peak = 0;
    std::size_t clipped = 0;
    for (float s : samples) {
        peak = std::max(peak, std::fabs(s));
        clipped += std::fabs(s) >= 0.999f;
    }
    EXPECT_EQ(clipped, 0u);
    EXPECT_LE(peak, MixLimiter::CEILING + 1e-4f);
    EXPECT_GT(peak, 0.5f) << "the moment is loud, not silent";
}

TEST(AudioMixTest, TheLimiterRestoresTheHeadroomAndHoldsPeaksUnderTheCeiling) {
    MixLimiter limiter(44100, 2);
    // A quiet stretch passes at its level; a burst of four full-scale sounds is held under the ceiling and
    // the gain comes back afterwards.
    std::vector<float> quiet(2 * 100, 0.5f * MixLimiter::HEADROOM);
    limiter.Process(quiet.data(), 100);
    EXPECT_FLOAT_EQ(quiet.back(), 0.5f);
    std::vector<float> burst(2 * 100, 4 * 0.89f * MixLimiter::HEADROOM);
    limiter.Process(burst.data(), 100);
    for (float s : burst)
        EXPECT_LE(s, MixLimiter::CEILING + 1e-6f);
    EXPECT_LT(limiter.Gain(), 0.3f);
    std::vector<float> after(2 * 44100, 0.5f * MixLimiter::HEADROOM);
    limiter.Process(after.data(), 44100);
    EXPECT_NEAR(after.back(), 0.5f, 1e-3f);
}
