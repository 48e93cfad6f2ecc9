// The daily puzzle: one board a UTC day, the same for every player (seeded by the date), free of energy; its
// reward is paid once a day, and the days solved make a streak and the month's calendar.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "features/dailypuzzle/DailyPuzzleDataModel.h"
#include "foundation/Event.h"
#include "platform/Required.h"
#include "profile/PrizeBoxModel.h"

// The game screen's start data (after the game type and mode) that plays today's daily puzzle.
struct DailyPuzzlePlay {};

class DailyPuzzleManager final {
public:
    // Reads "dpz" and joins the account's save cascade (the account must exist).
    DailyPuzzleManager();
    ~DailyPuzzleManager();
    DailyPuzzleManager(const DailyPuzzleManager&) = delete;
    DailyPuzzleManager& operator=(const DailyPuzzleManager&) = delete;

    static DailyPuzzleManager* Instance;

    static DailyPuzzleManager& Get() { return RequireInstance(Instance, "DailyPuzzleManager"); }

    // Today as UTC days since 1970-01-01.
    std::int64_t Today() const;
    // Not yet solved today. A clock set back before the last solved day is not a new day.
    bool CanPlayToday() const;
    // The board's seed for a day: the same on every device.
    static std::uint64_t SeedOf(std::int64_t day);

    // Today's puzzle was solved: pays the reward of the configured prize box, moves the streak on and
    // saves. Nothing (and no reward) when today was already solved.
    std::optional<std::vector<RewardItemModel>> OnPuzzleSolved();

    // The days of `year`-`month` (1 to 12) that were solved, as days of the month (1 to 31), in order.
    std::vector<int> SolvedDaysOfMonth(int year, unsigned month) const;

    const DailyPuzzleDataModel& Data() const { return _data; }
    void Save();

    Event<> OnChanged;

private:
    DailyPuzzleDataModel _data;
    Subscription _cascade;
};
