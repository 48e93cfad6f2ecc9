// Playing, pausing and stopping the game's sounds by identifier, and the music during advertisements.
#include "shell/audio/AudioManager.h"

#include "engine/Audio.h"
#include "engine/Node.h"
#include "platform/Log.h"
#include "profile/AccountManager.h"
#include "shell/ads/MyAdsManager.h"
#include "shell/audio/AudioInfo.h"

// Starts sounds as child nodes and keeps, for effects and music separately, a table from
// identifier to latest playback. Play requests pass the account's setting, load the clip and enter
// the table; pausing, resuming and stopping then reach a sound only through its entry. A destroyed
// playback reports to Forget, which empties the entry but leaves the key. Rewarded advertisements
// drive the music through events: showing pauses it, closing or failing to show resumes it.
AudioManager* AudioManager::Instance = nullptr;

AudioManager::AudioManager(Audio& audio, const AccountManager& account, MyAdsManager& ads, Node& parent)
    : _audio(audio), _account(account) {
    Instance = this;
    IGameAudio::Instance = this;
    _node = &parent.CreateChild("AudioManager");
    _subs += ads.OnRewardAdsShowingEvent.Subscribe([this](AdsPlacement) { PauseAllAudioBGM(); });
    _subs += ads.OnRewardAdsClosedEvent.Subscribe([this](AdsPlacement) { UnPauseAllAudioBGM(); });
    // An advertisement that starts and then fails to show never closes: the music comes back all the same.
    _subs += ads.OnRewardAdsFailedToShowEvent.Subscribe(
        [this](AdsPlacement, const std::string&) { UnPauseAllAudioBGM(); });
}

AudioManager::~AudioManager() {
    // No advertisement event may reach the manager while its playbacks are being destroyed.
    _subs.Clear();
    if (_node) {
        auto node = _node->DetachFromParent();
        _node = nullptr;
        node.reset();  // the playbacks go now and report to the tables, which still exist
    }
    // Cleared only if it still points here, so a manager created later keeps its registration.
    if (IGameAudio::Instance == this)
        IGameAudio::Instance = nullptr;
    if (Instance == this)
        Instance = nullptr;
}

void AudioManager::PlayAudioSFX(AudioID id, bool loop) {
    // The setting is read only when a sound starts; this check does not touch one that is already
    // playing.
    if (!_account.EnableSound())
        return;
    Play(GameAudioType::SFX, id, loop, 0);
}

void AudioManager::PlayAudioBGM(AudioID id, bool loop, float fadeInDuration) {
    if (!_account.EnableMusic())
        return;
    Play(GameAudioType::BGM, id, loop, fadeInDuration);
}

// The clip is loaded before anything is created, so a failed load leaves no node behind and the
// table's earlier entry intact.
void AudioManager::Play(GameAudioType type, AudioID id, bool loop, float fadeInDuration) {
    const AudioData& data = _reference.Get(id);
    std::optional<AudioClip> clip = _audio.LoadClip(data.name);
    if (!clip) {
        Log::Errorf("SoundManager.TryLoadAudio error load audio type: {} id: {}", EnumName(type),
                    EnumName(id));
        return;
    }
    Node& node = _node->CreateChild(std::string(EnumName(type)) + "_" + std::string(EnumName(id)));
    AudioInfo& info = node.AddComponent<AudioInfo>(_audio, data, std::move(clip));
    // Set before the playback is entered in the table, so that it can always be taken out again.
    info.onDestroyed = [this](const AudioInfo& gone) { Forget(gone); };
    // An earlier playback of the identifier plays on, untracked.
    TableOf(type)[id] = &info;
    info.PlayAudio(loop, fadeInDuration);
}

void AudioManager::Forget(const AudioInfo& info) {
    // Compares by playback, not by identifier. If a click is played twice, the entry points to the
    // second; when the first ends, nothing matches and the second stays tracked.
    for (Table* table : {&dictAudioSFXs, &dictAudioBGMs})
        for (auto& [id, entry] : *table)
            if (entry == &info)
                entry = nullptr;
}

void AudioManager::PauseIn(Table& table, AudioID id) {
    auto it = table.find(id);
    // The entry is null once its playback has ended. IsPlaying also rules out one that is fading
    // out after a stop.
    if (it != table.end() && it->second && it->second->IsPlaying())
        it->second->Pause();
}

void AudioManager::ResumeIn(Table& table, AudioID id) {
    auto it = table.find(id);
    // Tests the pause flag because IsPlaying is true for running and paused sounds alike. Stop
    // clears the flag, so a stopped sound is not resumed.
    if (it != table.end() && it->second && it->second->IsPausing)
        it->second->Resume();
}

void AudioManager::StopIn(Table& table, AudioID id, float fadeOutDuration) {
    auto it = table.find(id);
    // IsPlaying counts paused sounds, so those can be stopped too, while a second stop during a
    // fade-out is ignored.
    if (it != table.end() && it->second && it->second->IsPlaying())
        it->second->Stop(fadeOutDuration);
}

void AudioManager::PauseAudioSFX(AudioID id) {
    PauseIn(dictAudioSFXs, id);
}
void AudioManager::PauseAudioBGM(AudioID id) {
    PauseIn(dictAudioBGMs, id);
}
void AudioManager::UnPauseAudioSFX(AudioID id) {
    ResumeIn(dictAudioSFXs, id);
}
void AudioManager::UnPauseAudioBGM(AudioID id) {
    ResumeIn(dictAudioBGMs, id);
}

void AudioManager::PauseAllAudioSFX() {
    for (auto& [id, info] : dictAudioSFXs)
        PauseIn(dictAudioSFXs, id);
}
void AudioManager::PauseAllAudioBGM() {
    // Reaches only the latest playback of each identifier; an earlier one that was replaced in the
    // table plays on.
    for (auto& [id, info] : dictAudioBGMs)
        PauseIn(dictAudioBGMs, id);
}
void AudioManager::UnPauseAllAudioSFX() {
    for (auto& [id, info] : dictAudioSFXs)
        ResumeIn(dictAudioSFXs, id);
}
void AudioManager::UnPauseAllAudioBGM() {
    for (auto& [id, info] : dictAudioBGMs)
        ResumeIn(dictAudioBGMs, id);
}

void AudioManager::StopAudioSFX(AudioID id, float fadeOutDuration) {
    StopIn(dictAudioSFXs, id, fadeOutDuration);
}
void AudioManager::StopAudioBGM(AudioID id) {
    // Without a fade the playback is removed immediately; StopAllAudioBGM is the way to fade music
    // out.
    StopIn(dictAudioBGMs, id, 0);
}
void AudioManager::StopAllAudioSFX() {
    for (auto& [id, info] : dictAudioSFXs)
        StopIn(dictAudioSFXs, id, 0);
}
void AudioManager::StopAllAudioBGM(float fadeOutDuration) {
    for (auto& [id, info] : dictAudioBGMs)
        StopIn(dictAudioBGMs, id, fadeOutDuration);
}

bool AudioManager::IsAudioPlaying(AudioID id) const {
    // The effects table is asked first, and an identifier with a key there gets its answer from
    // that entry alone.
    if (auto it = dictAudioSFXs.find(id); it != dictAudioSFXs.end())
        return it->second && it->second->IsPlaying();
    if (auto it = dictAudioBGMs.find(id); it != dictAudioBGMs.end())
        return it->second && it->second->IsPlaying();
    return false;
}

bool AudioManager::IsAudioPausing(AudioID id) const {
    if (auto it = dictAudioSFXs.find(id); it != dictAudioSFXs.end())
        return it->second && it->second->IsPausing;
    if (auto it = dictAudioBGMs.find(id); it != dictAudioBGMs.end())
        return it->second && it->second->IsPausing;
    return false;
}

bool AudioManager::IsAudioLoaded(GameAudioType type, AudioID id) const {
    const Table& table = type == GameAudioType::BGM ? dictAudioBGMs : dictAudioSFXs;
    // Keys outlive their playbacks, so this stays true after the sound has ended.
    return table.contains(id);
}

AudioInfo* AudioManager::GetAudioInfo(GameAudioType type, AudioID id) const {
    const Table& table = type == GameAudioType::BGM ? dictAudioBGMs : dictAudioSFXs;
    auto it = table.find(id);
    // Null means either never played or already ended. The pointer is not owned and is good only
    // until the playback is destroyed, so look it up again instead of keeping it.
    return it != table.end() ? it->second : nullptr;
}

void AudioManager::MuteAll() {
    // Changes the master volume only; playbacks keep running, and their own volumes and pause
    // flags are left as they are.
    _audio.SetMasterVolume(MIN_VOLUME);
}
void AudioManager::UnMuteAll() {
    _audio.SetMasterVolume(MAX_VOLUME);
}
