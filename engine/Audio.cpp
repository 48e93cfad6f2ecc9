// SDL_mixer back end of the sound output, and the playback records kept with or without a device.
#include "engine/Audio.h"

#include <SDL.h>

#include <algorithm>
#include <cassert>

#include "engine/Bundle.h"
#include "engine/MixLimiter.h"
#include "engine/MixerLibrary.h"
#include "platform/Log.h"

// Turns play requests into mixer channels and keeps playback records that stay readable with no
// device. Start and Play both go through StartOnChannel, which notes the name, fetches the decoded
// sound and takes a channel; Start also files the playback in _live under an id that the later
// calls look up. Clip lengths come from the WAVE chunks alone, apart from decoding. With a float
// stereo device, LimitMix runs on the audio thread over the finished mix.
Audio* Audio::Instance = nullptr;

namespace {
// Rounds to the nearest mixer step: with a maximum of 128, a volume of 0.7 gives 89.6 + 0.5, cut
// to 90.
int MixerVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f);
}

// The mixer's last step, on the audio thread: the headroom is restored through the limiter.
void LimitMix(void* limiter, Uint8* stream, int bytes) {
    // A frame is two floats, so 8192 bytes are 1024 frames; the constructor installs this callback
    // only for float stereo output.
    static_cast<MixLimiter*>(limiter)->Process(reinterpret_cast<float*>(stream),
                                               static_cast<std::size_t>(bytes) / sizeof(float) / 2);
}

// Little-endian whatever the host: bytes 44 AC 00 00 give 0xAC44, which is 44100. The caller
// checks that four bytes remain.
std::uint32_t ReadU32(const std::string& b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}
std::uint16_t ReadU16(const std::string& b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      (static_cast<unsigned char>(b[at + 1]) << 8));
}

// Seconds of sound in a RIFF/WAVE file, from its "fmt " and "data" chunks; none when it is not one.
std::optional<float> WavLength(const std::string& b) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
        return std::nullopt;
    std::uint32_t bytesPerSecond = 0;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::uint32_t size = ReadU32(b, at + 4);
        if (b.compare(at, 4, "fmt ") == 0 && at + 8 + 16 <= b.size()) {
            const std::uint16_t channels = ReadU16(b, at + 10);
            const std::uint32_t rate = ReadU32(b, at + 12);
            const std::uint16_t bits = ReadU16(b, at + 22);
            // 44100 Hz, 2 channels and 16 bits give 44100 * 2 * 2 = 176400.
            bytesPerSecond = rate * channels * (bits / 8u);
        } else if (b.compare(at, 4, "data") == 0) {
            // Without a usable "fmt " chunk earlier in the file there is no rate to divide by.
            if (bytesPerSecond == 0)
                return std::nullopt;
            // A truncated file may declare more data than it holds, so only bytes present count:
            // 88200 of them at 176400 per second last 0.5 s.
            const std::size_t available = std::min<std::size_t>(size, b.size() - (at + 8));
            return static_cast<float>(static_cast<double>(available) / bytesPerSecond);
        }
        // Chunks start at even offsets: a 5-byte body is followed by one pad byte, so the step is
        // 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1u);
    }
    return std::nullopt;
}
}  // namespace

Audio::Audio(bool openDevice, const std::string& mixerLibrary) {
    assert(Instance == nullptr && "one audio output at a time");
    // Set before the early returns, so a silent output is reachable through Get too.
    Instance = this;
    if (!openDevice)
        return;
    std::string error;
    _mix = MixerLibrary::Load(mixerLibrary, error);
    if (!_mix) {
        Log::Warningf("Audio: no sound mixer ({}); playing silently", error);
        return;
    }
    // Float samples: the headroom costs no precision, and the limiter works on the sum as it is.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || _mix->OpenAudio(44100, AUDIO_F32SYS, 2, 1024) != 0) {
        Log::Warningf("Audio: no sound device ({}); playing silently", SDL_GetError());
        return;
    }
    int rate = 44100, channels = 2;
    Uint16 format = 0;
    _mix->QuerySpec(&rate, &format, &channels);
    // LimitMix reads the stream as pairs of floats and would misread any other layout.
    if (format == AUDIO_F32SYS && channels == 2) {
        _limiter = std::make_unique<MixLimiter>(rate, channels);
        // The mixer holds a bare pointer to the limiter, which must therefore live until
        // CloseAudio.
        _mix->SetPostMix(&LimitMix, _limiter.get());
    } else {
        Log::Warningf("Audio: the device mixes {} channels in format {}: no limiter", channels, format);
    }
    _mix->AllocateChannels(32);
    _device = true;
    // Needed again now that _device is set and the limiter is known: this call is what sends the
    // headroom to the mixer.
    SetMasterVolume(_masterVolume);
}

Audio::~Audio() {
    // Channels halt before their chunks are freed, and the device closes before _limiter goes with
    // the other members, since the audio thread uses both.
    if (_device) {
        _mix->HaltChannel(-1);
        for (auto& [name, chunk] : _chunks)
            if (chunk)
                _mix->FreeChunk(chunk);
        _mix->CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (Instance == this)
        Instance = nullptr;
}

Mix_Chunk* Audio::Chunk(std::string_view name) {
    // A stored null is a hit too, so a missing or undecodable sound is not read again.
    // StartOnChannel gets here only with a device, hence with _mix set.
    if (auto it = _chunks.find(name); it != _chunks.end())
        return it->second;
    Mix_Chunk* chunk = nullptr;
    // Optional: the audio back end also runs without a content bundle (engine tests, silent tools).
    if (Bundle::Instance)
        if (auto bytes = Bundle::Instance->Read("sounds/" + std::string(name) + ".wav")) {
            // The stream only points into `bytes`, so loading must finish while they are in scope;
            // the 1 makes the loader close the stream.
            SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
            chunk = _mix->LoadWAV_RW(rw, 1);  // decodes into its own buffer
        }
    _chunks.emplace(std::string(name), chunk);
    return chunk;
}

std::optional<AudioClip> Audio::LoadClip(std::string_view name) {
    // A name is either not looked up yet, a remembered miss, or a known length; a bad file is thus
    // warned about once.
    auto it = _clipLengths.find(name);
    if (it == _clipLengths.end()) {
        std::optional<float> length;
        // Optional: no bundle, no clip (engine tests, silent tools).
        if (Bundle::Instance && !name.empty()) {
            if (auto bytes = Bundle::Instance->Read("sounds/" + std::string(name) + ".wav")) {
                length = WavLength(*bytes);
                if (!length)
                    Log::Warningf("Audio: sounds/{}.wav is not a WAVE file", name);
            }
        }
        it = _clipLengths.emplace(std::string(name), length).first;
    }
    if (!it->second)
        return std::nullopt;
    return AudioClip{std::string(name), *it->second};
}

int Audio::StartOnChannel(std::string_view name, float volume, bool loop) {
    // Recorded before anything can fail, so Played() also lists sounds that got no channel.
    _played.emplace_back(name);
    if (!_device)
        return -1;
    Mix_Chunk* chunk = Chunk(name);
    if (!chunk)
        return -1;
    // The first -1 takes any free channel, the last sets no time limit; loop count -1 repeats
    // forever and 0 plays once.
    const int channel = _mix->PlayChannelTimed(-1, chunk, loop ? -1 : 0, -1);
    if (channel < 0)
        return -1;
    // A channel keeps the volume of its previous sound, so it is set on each start, once the
    // channel is known.
    _mix->Volume(channel, MixerVolume(volume));
    // The mixer reuses the channels of finished sounds: an older playback on it has ended.
    for (auto& [id, p] : _live)
        if (p.channel == channel)
            p.channel = -1;
    return channel;
}

Audio::PlaybackId Audio::Start(const AudioClip& clip, float volume, bool loop) {
    const PlaybackId id = _nextId++;
    Playback p;
    p.id = id;
    p.name = clip.name;
    p.volume = std::clamp(volume, 0.f, 1.f);
    p.loop = loop;
    // Must come before the emplace: StartOnChannel detaches every entry of _live on the chosen
    // channel, and would detach this one as well.
    p.channel = StartOnChannel(clip.name, p.volume, loop);
    _live.emplace(id, std::move(p));
    return id;
}

void Audio::Stop(PlaybackId id) {
    auto it = _live.find(id);
    if (it == _live.end())
        return;
    // The channel test matters: to the mixer, channel -1 means all channels, so a detached
    // playback would silence every sound. Pause, Resume and SetVolume guard for the same reason.
    if (_device && it->second.channel >= 0)
        _mix->HaltChannel(it->second.channel);
    _live.erase(it);
}

void Audio::Pause(PlaybackId id) {
    auto it = _live.find(id);
    if (it == _live.end())
        return;
    it->second.paused = true;
    if (_device && it->second.channel >= 0)
        _mix->Pause(it->second.channel);
}

void Audio::Resume(PlaybackId id) {
    auto it = _live.find(id);
    if (it == _live.end())
        return;
    it->second.paused = false;
    if (_device && it->second.channel >= 0)
        _mix->Resume(it->second.channel);
}

void Audio::SetVolume(PlaybackId id, float volume) {
    auto it = _live.find(id);
    if (it == _live.end())
        return;
    it->second.volume = std::clamp(volume, 0.f, 1.f);
    if (_device && it->second.channel >= 0)
        _mix->Volume(it->second.channel, MixerVolume(it->second.volume));
}

// Paused is tested first because the mixer reports a paused channel as playing. Without a device
// nothing ends by itself, so a one-shot counts as playing until Stop.
bool Audio::IsPlaying(PlaybackId id) const {
    const Playback* p = Find(id);
    if (!p || p->paused)
        return false;
    if (!_device)
        return true;
    return p->channel >= 0 && _mix->Playing(p->channel) != 0;
}

bool Audio::IsPaused(PlaybackId id) const {
    const Playback* p = Find(id);
    return p && p->paused;
}

// The pointer stays valid while other playbacks come and go, until this id is stopped.
const Audio::Playback* Audio::Find(PlaybackId id) const {
    auto it = _live.find(id);
    return it == _live.end() ? nullptr : &it->second;
}

int Audio::Play(const std::string& soundName, float volume, bool loop) {
    return StartOnChannel(soundName, volume, loop);
}

void Audio::SetMasterVolume(float volume) {
    // The stored value leaves the headroom out, so MasterVolume() returns what was asked for,
    // within 0 to 1.
    _masterVolume = std::clamp(volume, 0.f, 1.f);
    if (_device)
        _mix->MasterVolume(MixerVolume(_masterVolume * (_limiter ? MixLimiter::HEADROOM : 1.0f)));
}
