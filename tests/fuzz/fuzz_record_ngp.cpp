// Fuzz target: the saved word-search level "ngp" (and its time-challenge form) as the game screen restores
// it, then played: every word tried where it was placed, both boosts, the clocks, a save and a second
// restore.
#include "platform/Log.h"
#include "tests/fuzz/FuzzEconomy.h"
#include "tests/fuzz/FuzzSupport.h"
#include "wordsearch/GamePlayLoader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetSilent(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FakePlatform platform;  // restoring reads no content
    platform.clock.SetUtcMs(FUZZ_NOW_MS);
    EconomyRun run;
    run.inventory.AdjustCommodity(CommodityType::BOOST_HINT, 5, "cheat");
    run.inventory.AdjustCommodity(CommodityType::BOOST_CLEAR, 5, "cheat");
    auto model = GamePlayLoader::Restore(FuzzText(data, size));
    if (!model)
        return 0;
    model->ResumeGame();
    model->UseHintBoost();
    model->UseClearBoost();
    model->DoUpdate(0.5f);
    for (std::size_t i = 0; i < model->puzzleWords().size(); ++i) {
        const WordModel& word = *model->puzzleWords()[i];
        model->CheckThisWord(std::string(word.word), word.direction, word.startPos);
        model->GetRandomUnsolvedWord();
        model->CheckLevelStatus();
    }
    model->DoUpdate(1000.0f);
    model->Save();
    if (auto again = GamePlayLoader::Restore(platform.store.GetString("ngp")))
        again->Save();
    return 0;
}
