// The game's sounds by identifier, as the views ask for them; the shell's audio manager implements it
// (volumes, the sound and music switches, pausing during advertisements).
#pragma once

#include "foundation/Enums.h"
#include "platform/Required.h"

class IGameAudio {
public:
    virtual ~IGameAudio() = default;

    // The one audio manager of the run, or none (views built without the shell play nothing).
    static inline IGameAudio* Instance = nullptr;
    static IGameAudio& Get() { return RequireInstance(Instance, "IGameAudio"); }

    virtual void PlayAudioSFX(AudioID id, bool loop = false) = 0;
    virtual void PlayAudioBGM(AudioID id, bool loop, float fadeInDuration) = 0;
    virtual void StopAllAudioBGM(float fadeOutDuration) = 0;
};

// Plays an effect when an audio manager runs.
inline void PlaySfx(AudioID id) {
    // Optional: the engine plays no sound without the game's audio manager (engine tests, the null back end).
    if (IGameAudio::Instance)
        IGameAudio::Instance->PlayAudioSFX(id, false);
}
