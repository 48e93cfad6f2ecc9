// An audio stand-in for the shell tests: records the effects the views ask for, installed while it lives.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/GameAudio.h"

class RecordingAudio final : public IGameAudio {
public:
    RecordingAudio() : _previous(IGameAudio::Instance) { IGameAudio::Instance = this; }
    ~RecordingAudio() override { IGameAudio::Instance = _previous; }
    RecordingAudio(const RecordingAudio&) = delete;
    RecordingAudio& operator=(const RecordingAudio&) = delete;

    void PlayAudioSFX(AudioID id, bool) override { effects.push_back(id); }
    void PlayAudioBGM(AudioID, bool, float) override {}
    void StopAllAudioBGM(float) override {}

    long Count(AudioID id) const { return std::count(effects.begin(), effects.end(), id); }

    std::vector<AudioID> effects;

private:
    IGameAudio* _previous;
};
