// One playback: its own node under the audio manager, the clip, the table entry, and the pause and stop
// state; a one-shot removes itself when its clip has ended, fades are tweens on its node.
#pragma once

#include <functional>
#include <optional>

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Scheduler.h"
#include "shell/audio/AudioDataReference.h"

class AudioInfo final : public Component {
public:
    AudioInfo(Audio& audio, AudioData data, std::optional<AudioClip> clip);
    ~AudioInfo() override;

    // Starts the clip at the table volume (from 0 over `fadeInDuration` when above 0). A one-shot removes
    // itself after the clip's length.
    void PlayAudio(bool loop, float fadeInDuration);
    // Has a player, is not stopped, and is audibly playing or paused.
    bool IsPlaying() const;
    void Pause();
    void Resume();
    // Stops it, fading to silence first when `fadeOutDuration` is above 0, and removes it.
    void Stop(float fadeOutDuration);

    const AudioData& Data() const { return audioData; }
    Audio::PlaybackId Player() const { return audioSource; }
    bool IsPausing = false;
    bool isStopped = false;
    // Called from the destructor (the manager's tables forget the playback).
    std::function<void(const AudioInfo&)> onDestroyed;

private:
    void Remove();

    Audio& _audio;
    Audio::PlaybackId audioSource = 0;  // 0 until played, and again once removed
    std::optional<AudioClip> m_AudioClip;
    AudioData audioData;
    bool _removed = false;
};
