// The debug menu's cheats, each on the manager or game view that owns the state it changes.
#include "devtools/DebugCheats.h"

#include "features/dailyquest/DailyQuestManager.h"
#include "profile/AccountManager.h"
#include "screens/GameScreenViewModel.h"
#include "shell/ads/MyAdsManager.h"
#include "wordsearch/views/IGameViewModel.h"

namespace {
// The game view of the level being played, or null (no game screen, or its level has ended).
IGameViewModel* PlayedLevel() {
    GameScreenViewModel* screen = GameScreenViewModel::Instance;
    if (!screen || screen->IsLevelEnding())
        return nullptr;
    return screen->GameView();
}
}  // namespace

namespace DebugCheats {

std::string SolveOneWord() {
    IGameViewModel* game = PlayedLevel();
    if (!game)
        return "No level is being played";
    game->CheatSolveOneWord();
    return "One word solved";
}

std::string WinLevel() {
    IGameViewModel* game = PlayedLevel();
    if (!game)
        return "No level is being played";
    game->CheatWinLevel();
    return "Level won";
}

std::string LoseLevel() {
    IGameViewModel* game = PlayedLevel();
    if (!game)
        return "No level is being played";
    game->CheatLooseLevel();
    return "Asked the level to end lost (timed levels only)";
}

std::string GenerateQuest() {
    if (!DailyQuestManager::Get().CheatGenerateQuest())
        return "No daily quest is open at this level";
    return "A new daily quest starts today";
}

std::string ResetDailyGift() {
    AccountManager::Get().CheatResetDailyGift();
    return "The daily gift can be claimed again";
}

std::string FakeRewardAds(bool success) {
    MyAdsManager::Get().FakeRewardAdsCallback(success);
    return success ? "A fake advertisement pays in 4 s" : "A fake advertisement fails in 4 s";
}

}  // namespace DebugCheats
