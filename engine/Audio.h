// Sound output: plays bundle sounds on their own mixer channel with a volume; silent without a device.
// Every request is remembered (tests and the headless driver read what played).
#pragma once

#include <string>
#include <vector>

class Audio final {
public:
    // `openDevice` false gives the null back end (headless runs, tests).
    explicit Audio(bool openDevice);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    static Audio* Instance;

    // Returns the channel, or -1 when nothing could play (still recorded).
    int Play(const std::string& soundName, float volume, bool loop = false);
    void Stop(int channel);
    void Pause(int channel);
    void Resume(int channel);
    void SetChannelVolume(int channel, float volume);
    bool IsPlaying(int channel) const;
    void SetMasterVolume(float volume);
    bool HasDevice() const { return _device; }

    const std::vector<std::string>& Played() const { return _played; }
    void ClearPlayed() { _played.clear(); }

private:
    bool _device = false;
    std::vector<std::string> _played;
};
