// Fuzz target: a word-stack chapter file as the chapter manager opens it, every record and level in it, and
// the board of each playable level (its fixed layout where it has one).
#include "platform/FakePlatform.h"
#include "platform/Log.h"
#include "tests/fuzz/FuzzSupport.h"
#include "wordstack/WSChapterFile.h"
#include "wordstack/WordStackGameManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetSilent(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FakePlatform platform;
    const auto file = WSChapterFile::Parse(FuzzText(data, size), "fuzz");
    if (!file)
        return 0;
    file->Write();
    int boards = 0;
    for (int chapter = 1; chapter <= 3; ++chapter) {
        const auto record = file->Load("ws_chapter_" + std::to_string(chapter));
        if (!record)
            continue;
        WSChapterFile::ChapterText(*record);
        for (const WSLevelModel& level : record->LevelModels) {
            if (WSLetterBoardManager::CheckLevel(level) || boards++ >= 3)
                continue;
            WordStackGameManager game(
                level, [](std::vector<WSPuzzleActionModel>) {}, nullptr, nullptr);
            if (const auto word = game.LetterBoardManager().CheatSolveOneWord())
                game.ValidateWord(word->Word, word->Positions);
            game.UseHintBoost();
            game.Save();
        }
    }
    return 0;
}
