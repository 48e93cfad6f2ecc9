// The table of every sound: names and volumes. The ".mp3" clips are stored as WAV in the bundle; clips
// load by `name` alone.
#include "shell/audio/AudioDataReference.h"

AudioDataReference::AudioDataReference() {
    struct Row {
        AudioID id;
        const char* name;
        const char* nameWithExt;
        float volume;
    };
    const Row rows[] = {
        {AudioID::NONE, "", "", 1.0f},
        {AudioID::BUTTON_CLICK, "Button_Sound", "Button_Sound.wav", 1.0f},
        {AudioID::LEVEL_LOSE, "Level_Lose", "Level_Lose.wav", 1.0f},
        {AudioID::LEVEL_WIN, "Level_Win", "Level_Win.mp3", 0.5f},
        {AudioID::BACKGROUND_MUSIC, "backgroundMusic", "backgroundMusic.mp3", 0.4f},
        {AudioID::TILE_CONNECT_1, "soundA", "soundA.mp3", 0.2f},
        {AudioID::TILE_CONNECT_2, "soundB", "soundB.mp3", 0.2f},
        {AudioID::TILE_CONNECT_3, "soundC", "soundC.mp3", 0.2f},
        {AudioID::TILE_CONNECT_4, "soundD", "soundD.mp3", 0.2f},
        {AudioID::TILE_CONNECT_5, "soundE", "soundE.mp3", 0.2f},
        {AudioID::TILE_CONNECT_6, "soundF", "soundF.mp3", 0.2f},
        {AudioID::TILE_CONNECT_7, "soundG", "soundG.mp3", 0.2f},
        {AudioID::TILE_CONNECT_8, "soundH", "soundH.mp3", 0.2f},
        {AudioID::TILE_CONNECT_9, "soundI", "soundI.mp3", 0.2f},
        {AudioID::TILE_CONNECT_10, "soundJ", "soundJ.mp3", 0.2f},
        {AudioID::TILE_CONNECT_11, "soundK", "soundK.mp3", 0.2f},
        {AudioID::TILE_CONNECT_12, "soundL", "soundL.mp3", 0.2f},
        {AudioID::TILE_FADEOUT, "tile_fadeout", "tile_fadeout.wav", 1.0f},
        {AudioID::REWARD_BOX_OPEN, "Reward_Box_Open", "Reward_Box_Open.wav", 1.0f},
        {AudioID::SOLVED_WORD, "tile_connect_6", "tile_connect_6.wav", 0.5f},
        {AudioID::WORD_STACK_TILE_CONNECT, "ui_menu_popup_01", "ui_menu_popup_01.wav", 0.4f},
        // A word-search selection that is no word: a soft low answer, quieter than a find.
        {AudioID::WRONG_WORD, "wrong_word", "wrong_word.wav", 0.3f},
    };
    // Every entry is an effect-type sound, the music included: kinds come from the play call, not the table.
    for (const Row& r : rows)
        audioReference[r.id] = AudioData{r.id, r.name, r.nameWithExt, AudioType::SOUND, r.volume};
}

const AudioData& AudioDataReference::Get(AudioID id) const {
    auto it = audioReference.find(id);
    return it != audioReference.end() ? it->second : audioReference.at(AudioID::NONE);
}
