// Fuzz target: the saved word-stack level "wsgp" as the game view loads it for the first shipped level, then
// the board rebuilt from it and played: boosts, every remaining word, shuffles and a save.
#include "platform/FakePlatform.h"
#include "platform/Log.h"
#include "tests/fuzz/FuzzSupport.h"
#include "wordstack/WSChapterManager.h"
#include "wordstack/WordStackGameManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetSilent(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FakePlatform platform{GAME_SOURCE_DIR "/content"};
    WSChapterManager chapters;
    const auto level = chapters.GetLevel(1);
    if (!level)
        return 0;
    platform.store.SetString("wsgp", FuzzText(data, size));
    const auto progress = WordStackGameManager::LoadProgress(level->Id);
    if (!progress)
        return 0;
    WordStackGameManager game(
        *level, [](std::vector<WSPuzzleActionModel>) {}, &*progress, nullptr);
    game.UseHintBoost();
    game.UseClearBoost();
    for (int step = 0; step < 12 && game.State() != WSGameState::WIN; ++step) {
        if (const auto word = game.LetterBoardManager().CheatSolveOneWord())
            game.ValidateWord(word->Word, word->Positions);
        else
            game.UseShuffleBoost();
    }
    game.SaveProgress();
    WordStackGameManager::LoadProgress(level->Id);
    return 0;
}
