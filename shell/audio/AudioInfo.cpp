// A playback's start, fades, pause and removal.
#include "shell/audio/AudioInfo.h"

#include "engine/Node.h"
#include "engine/Tweens.h"
#include "platform/Log.h"

// Controls one playback from start to removal and keeps its sound, node and table entry in step.
// PlayAudio starts the clip, then a one-shot's timer or a call to Stop leads to Remove, which ends
// the sound and destroys the node. The destructor finally tells the owner through onDestroyed.
AudioInfo::AudioInfo(Audio& audio, AudioData data, std::optional<AudioClip> clip)
    : _audio(audio), m_AudioClip(std::move(clip)), audioData(std::move(data)) {}

AudioInfo::~AudioInfo() {
    // The sound never outlives its object.
    if (audioSource != 0)
        _audio.Stop(audioSource);
    if (onDestroyed)
        onDestroyed(*this);
}

void AudioInfo::PlayAudio(bool loop, float fadeInDuration) {
    if (!m_AudioClip) {
        Log::Error("AudioInfo.PlayAudio Play audio audio clip is null");
        return;
    }
    const float volume = audioData.volume;
    audioSource = _audio.Start(*m_AudioClip, fadeInDuration > 0 ? 0.f : volume, loop);
    if (fadeInDuration > 0) {
        const Audio::PlaybackId id = audioSource;
        Audio& audio = _audio;
        // The step captures the player and its identifier rather than this object, so it does not
        // depend on the component's members.
        Tweens::Value(GetNode(), 0, volume, fadeInDuration,
                      [&audio, id](float v) { audio.SetVolume(id, v); });
    }
    if (!loop) {
        const float length = m_AudioClip->length;
        // Very short clips get 0.1 seconds more: one of 0.05 seconds is removed after 0.15.
        Timers::After(GetNode(), length < 0.1f ? length + 0.1f : length, [this] { Remove(); });
    }
}

bool AudioInfo::IsPlaying() const {
    return audioSource != 0 && !isStopped && (_audio.IsPlaying(audioSource) || _audio.IsPaused(audioSource));
}

void AudioInfo::Pause() {
    _audio.Pause(audioSource);
    IsPausing = true;
}

void AudioInfo::Resume() {
    _audio.Resume(audioSource);
    IsPausing = false;
}

void AudioInfo::Stop(float fadeOutDuration) {
    IsPausing = false;
    // Set before the fade so that IsPlaying is false at once and the manager does not pause or
    // stop a sound that is already fading out.
    isStopped = true;
    if (fadeOutDuration <= 0) {
        Remove();
        return;
    }
    // A fade-in still running would go on setting the same volume against the fade-out.
    Tweens::Kill(GetNode());
    const Audio::Playback* p = _audio.Find(audioSource);
    // Starts from the current volume: a sound stopped halfway through its fade-in at 0.2 fades
    // from 0.2 and does not jump to its table volume.
    const float from = p ? p->volume : audioData.volume;
    const Audio::PlaybackId id = audioSource;
    Audio& audio = _audio;
    Tweens::Value(GetNode(), from, 0, fadeOutDuration, [&audio, id](float v) {
        audio.SetVolume(id, v);
    }).OnComplete([this] { Remove(); });
}

void AudioInfo::Remove() {
    // A timer, an immediate stop and a finished fade can all lead here; only the first does
    // anything.
    if (_removed)
        return;
    _removed = true;
    if (audioSource != 0)
        _audio.Stop(audioSource);
    // Zero tells the destructor that the sound has already been stopped.
    audioSource = 0;
    m_AudioClip.reset();
    GetNode().Destroy();
}
