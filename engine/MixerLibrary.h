// SDL_mixer, loaded when a sound device is opened. A run without sound (the headless driver, tests) does not
// load the mixer and the decoders it brings (about 5 MB of resident memory), though the game only plays WAV.
#pragma once

#include <SDL_mixer.h>

#include <memory>
#include <string>

#include "platform/SharedLibrary.h"

class MixerLibrary final {
public:
    // The library of that name, loaded once per process; null when it cannot be loaded (then `error` says
    // why). The same library is returned to every later call.
    static const MixerLibrary* Load(const std::string& name, std::string& error);

    // Binds the functions of an opened library (use Load); null when one is missing, with `error` saying
    // which.
    static std::unique_ptr<MixerLibrary> Make(std::unique_ptr<SharedLibrary> library, std::string& error);

    ~MixerLibrary();
    MixerLibrary(const MixerLibrary&) = delete;
    MixerLibrary& operator=(const MixerLibrary&) = delete;

    decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&::Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&::Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&::Mix_Pause) Pause = nullptr;
    decltype(&::Mix_Resume) Resume = nullptr;
    decltype(&::Mix_Playing) Playing = nullptr;
    decltype(&::Mix_Volume) Volume = nullptr;
    decltype(&::Mix_MasterVolume) MasterVolume = nullptr;
    decltype(&::Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&::Mix_SetPostMix) SetPostMix = nullptr;

private:
    MixerLibrary() = default;

    std::unique_ptr<SharedLibrary> _library;
};
