// SDL_mixer back end of the sound output.
#include "engine/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cassert>

#include "engine/Assets.h"
#include "platform/Log.h"

Audio* Audio::Instance = nullptr;

Audio::Audio(bool openDevice) {
    assert(Instance == nullptr && "one audio output at a time");
    Instance = this;
    if (!openDevice)
        return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warningf("Audio: no sound device ({}); playing silently", SDL_GetError());
        return;
    }
    Mix_AllocateChannels(32);
    _device = true;
}

Audio::~Audio() {
    if (_device) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (Instance == this)
        Instance = nullptr;
}

int Audio::Play(const std::string& soundName, float volume, bool loop) {
    _played.push_back(soundName);
    if (!_device || !Assets::Instance)
        return -1;
    Mix_Chunk* chunk = Assets::Instance->GetSound(soundName);
    if (!chunk)
        return -1;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel >= 0)
        Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
    return channel;
}

void Audio::Stop(int channel) {
    if (_device && channel >= 0)
        Mix_HaltChannel(channel);
}
void Audio::Pause(int channel) {
    if (_device && channel >= 0)
        Mix_Pause(channel);
}
void Audio::Resume(int channel) {
    if (_device && channel >= 0)
        Mix_Resume(channel);
}
void Audio::SetChannelVolume(int channel, float volume) {
    if (_device && channel >= 0)
        Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}
bool Audio::IsPlaying(int channel) const {
    return _device && channel >= 0 && Mix_Playing(channel) != 0;
}
void Audio::SetMasterVolume(float volume) {
    if (_device)
        Mix_MasterVolume(static_cast<int>(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}
