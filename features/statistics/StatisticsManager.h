// Counts the player's statistics as the game is played (levels won, words, streaks of days) and keeps them
// under "stats".
#pragma once

#include <string_view>

#include "features/statistics/StatisticsDataModel.h"
#include "foundation/Event.h"
#include "platform/Required.h"
#include "profile/GameEndEvent.h"

class StatisticsManager final {
public:
    // Reads "stats" (a missing or unreadable record starts at zero). Listens to the game end and joins the
    // account's save cascade, so the account must exist.
    StatisticsManager();
    ~StatisticsManager();
    StatisticsManager(const StatisticsManager&) = delete;
    StatisticsManager& operator=(const StatisticsManager&) = delete;

    static StatisticsManager* Instance;

    static StatisticsManager& Get() { return RequireInstance(Instance, "StatisticsManager"); }

    // A level word found on either board.
    void OnWordFound(std::string_view word);
    // A bonus word accepted into the jar.
    void OnBonusWord(std::string_view word);
    // A level of either game ended; `level` is null for word stack.
    void OnGameEnd(GameStatus status, const FinishedLevel* level, GameType type);
    // A day with play in it (a level ended, the daily puzzle): counts days and the streak of days in a row.
    void MarkDayPlayed();

    const StatisticsDataModel& Data() const { return _data; }
    void Save();

    Event<> OnChanged;

private:
    void NoteWord(std::string_view word);

    StatisticsDataModel _data;
    Subscription _gameEnd;
    Subscription _cascade;
};
