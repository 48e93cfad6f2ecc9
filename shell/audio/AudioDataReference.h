// The game's sounds by identifier: the clip's asset name in the bundle, its file name and its fixed volume.
#pragma once

#include <map>
#include <string>

#include "foundation/Enums.h"

struct AudioData {
    AudioID id = AudioID::NONE;
    std::string name;         // asset name of the clip in the bundle
    std::string nameWithExt;  // the file name the clip was authored as
    AudioType type = AudioType::SOUND;
    float volume = 1;  // 0 to 1

    bool IsBackgroundMusic() const { return type == AudioType::MUSIC; }
    bool IsString() const { return type == AudioType::STING; }
};

class AudioDataReference final {
public:
    AudioDataReference();

    // The entry of an identifier; NONE's entry for one outside the table.
    const AudioData& Get(AudioID id) const;
    const std::map<AudioID, AudioData>& Table() const { return audioReference; }

private:
    std::map<AudioID, AudioData> audioReference;
};
