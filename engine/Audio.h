// Sound output: plays bundle sounds on their own mixer channel with a volume; silent without a device.
// Every request is remembered, and every playback keeps its state (volume, loop, paused, stopped) even
// without a device, so tests and the headless driver can read what played and how.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Required.h"
struct Mix_Chunk;
class MixerLibrary;
class MixLimiter;

// A sound of the bundle: loading one reads only its header (its length), so it works without a device.
struct AudioClip {
    std::string name;
    float length = 0;  // seconds
};

class Audio final {
public:
    using PlaybackId = std::uint32_t;  // 0 is no playback

    struct Playback {
        PlaybackId id = 0;
        std::string name;
        float volume = 1;
        bool loop = false;
        bool paused = false;
        int channel = -1;  // -1 without a device, or once the mixer gave the channel to another sound
    };

    // `openDevice` false gives the null back end (headless runs, tests); the mixer library is loaded only to
    // open a device (without it the game plays silently).
    explicit Audio(bool openDevice, const std::string& mixerLibrary = "libSDL2_mixer-2.0.so.0");
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    static Audio* Instance;

    static Audio& Get() { return RequireInstance(Instance, "Audio"); }

    // The clip "sounds/<name>.wav" of the bundle, or none when the bundle has no such sound.
    std::optional<AudioClip> LoadClip(std::string_view name);

    // Starts a playback of the clip; it lasts until Stop (a one-shot's owner stops it after its length).
    PlaybackId Start(const AudioClip& clip, float volume, bool loop);
    void Stop(PlaybackId id);
    void Pause(PlaybackId id);
    void Resume(PlaybackId id);
    void SetVolume(PlaybackId id, float volume);
    // Started, not stopped and not paused (with a device: its channel still plays it).
    bool IsPlaying(PlaybackId id) const;
    bool IsPaused(PlaybackId id) const;
    // The playback's state, or null once it was stopped.
    const Playback* Find(PlaybackId id) const;
    std::size_t LiveCount() const { return _live.size(); }

    // A one-shot by name that nobody tracks; returns the channel, or -1 when nothing could play (still
    // recorded).
    int Play(const std::string& soundName, float volume, bool loop = false);
    void SetMasterVolume(float volume);
    float MasterVolume() const { return _masterVolume; }
    bool HasDevice() const { return _device; }

    // Names of every sound started, in order.
    const std::vector<std::string>& Played() const { return _played; }
    void ClearPlayed() { _played.clear(); }

private:
    int StartOnChannel(std::string_view name, float volume, bool loop);
    // The decoded sound, loaded once (null when the bundle has none).
    Mix_Chunk* Chunk(std::string_view name);

    const MixerLibrary* _mix = nullptr;
    // The mix is made with headroom and limited after: many sounds at once never clip. Used on the audio
    // thread once the device is open; it outlives the device.
    std::unique_ptr<MixLimiter> _limiter;
    bool _device = false;
    float _masterVolume = 1;
    PlaybackId _nextId = 1;
    std::map<PlaybackId, Playback> _live;
    std::map<std::string, std::optional<float>, std::less<>> _clipLengths;  // misses are remembered too
    std::vector<std::string> _played;
    std::map<std::string, Mix_Chunk*, std::less<>> _chunks;  // freed with the device
};
