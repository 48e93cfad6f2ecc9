// The cheats of the debug menu: solve, win or lose the level on screen (through the game view), start a new
// daily quest, reset the daily gift, and play a rewarded advertisement without a network. Each returns the
// line the menu shows.
#pragma once

#include <string>

namespace DebugCheats {
std::string SolveOneWord();
std::string WinLevel();
std::string LoseLevel();
std::string GenerateQuest();
std::string ResetDailyGift();
std::string FakeRewardAds(bool success);
}  // namespace DebugCheats
