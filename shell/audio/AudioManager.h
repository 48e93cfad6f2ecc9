// The game's sounds and music by identifier: effects only while the sound switch is on, music only while
// the music switch is on, music paused while a rewarded advertisement shows. Each play gets its own
// playback object under the manager's node; the latest playback of each identifier is kept per kind.
#pragma once

#include <map>

#include "engine/GameAudio.h"
#include "foundation/Enums.h"
#include "foundation/Event.h"
#include "platform/Required.h"
#include "shell/audio/AudioDataReference.h"

class AccountManager;
class Audio;
class AudioInfo;
class MyAdsManager;
class Node;

class AudioManager final : public IGameAudio {
public:
    static constexpr float MAX_VOLUME = 1;
    static constexpr float MIN_VOLUME = 0;

    // `parent` holds the manager's node and, under it, one node per playback.
    AudioManager(Audio& audio, const AccountManager& account, MyAdsManager& ads, Node& parent);
    ~AudioManager() override;
    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;

    static AudioManager* Instance;

    static AudioManager& Get() { return RequireInstance(Instance, "AudioManager"); }

    void PlayAudioSFX(AudioID id, bool loop = false) override;
    void PlayAudioBGM(AudioID id, bool loop, float fadeInDuration) override;
    void PauseAudioSFX(AudioID id);
    void PauseAudioBGM(AudioID id);
    void UnPauseAudioSFX(AudioID id);
    void UnPauseAudioBGM(AudioID id);
    void PauseAllAudioSFX();
    void PauseAllAudioBGM();
    void UnPauseAllAudioSFX();
    void UnPauseAllAudioBGM();
    void StopAudioSFX(AudioID id, float fadeOutDuration);
    void StopAudioBGM(AudioID id);
    void StopAllAudioSFX();
    void StopAllAudioBGM(float fadeOutDuration) override;
    // The latest playback of the identifier: effects first, then music.
    bool IsAudioPlaying(AudioID id) const;
    bool IsAudioPausing(AudioID id) const;
    // The kind's table has an entry for the identifier (kept after its playback ended).
    bool IsAudioLoaded(GameAudioType type, AudioID id) const;
    // The latest playback, or null when there is none or it has ended.
    AudioInfo* GetAudioInfo(GameAudioType type, AudioID id) const;
    void MuteAll();
    void UnMuteAll();

    const AudioDataReference& Reference() const { return _reference; }

private:
    using Table = std::map<AudioID, AudioInfo*>;  // non-owning; an entry turns null when its playback ends
    void Play(GameAudioType type, AudioID id, bool loop, float fadeInDuration);
    Table& TableOf(GameAudioType type) { return type == GameAudioType::BGM ? dictAudioBGMs : dictAudioSFXs; }
    static void PauseIn(Table& table, AudioID id);
    static void ResumeIn(Table& table, AudioID id);
    static void StopIn(Table& table, AudioID id, float fadeOutDuration);
    void Forget(const AudioInfo& info);

    Audio& _audio;
    const AccountManager& _account;
    AudioDataReference _reference;
    Node* _node = nullptr;  // non-owning: a child of `parent`, destroyed with the manager
    Table dictAudioSFXs;
    Table dictAudioBGMs;
    SubscriptionBag _subs;
};
