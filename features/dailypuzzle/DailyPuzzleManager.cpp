// The daily puzzle's day rules, reward and record.
#include "features/dailypuzzle/DailyPuzzleManager.h"

#include <chrono>

#include "foundation/DayNumber.h"
#include "foundation/KeyConstants.h"
#include "platform/Log.h"
#include "platform/RandomAndTime.h"
#include "platform/Services.h"
#include "profile/AccountManager.h"
#include "profile/InventoryManager.h"
#include "profile/NewPlayerInventory.h"
#include "profile/PrizeBoxManager.h"
#include "profile/Saturating.h"
#include "profile/SaveCascade.h"
#include "profile/StoredRecord.h"

// Keeps the record of solved daily puzzles and pays the reward at most once for each new day. The
// constructor loads the record and joins the account's save cascade, so later saves of the account
// also write this record. OnPuzzleSolved is the central path: it classifies today against the last
// solved day, updates streak and history, pays the prize box into the inventory, saves through the
// account and then notifies listeners.
DailyPuzzleManager* DailyPuzzleManager::Instance = nullptr;

DailyPuzzleManager::DailyPuzzleManager() {
    // Any status other than READ resets to a fresh record, so nothing a failed read may have left
    // in _data survives.
    if (StoredRecord::Read(Services::Get().Store(), KeyConstants::DAILY_PUZZLE, _data) !=
        StoredRecord::ReadStatus::READ)
        _data = DailyPuzzleDataModel{};
    Instance = this;
    _cascade = SaveCascade::Require("DailyPuzzleManager").Join(SaveStep::DAILY_PUZZLE, [this] { Save(); });
}

DailyPuzzleManager::~DailyPuzzleManager() {
    // Cleared only if it still points here, so destroying an older manager does not unhook a newer
    // one.
    if (Instance == this)
        Instance = nullptr;
}

std::int64_t DailyPuzzleManager::Today() const {
    return DayNumber::Of(WordSearch::Utils::GetCurrentUtcLong());
}

bool DailyPuzzleManager::CanPlayToday() const {
    return DayNumber::StepFrom(_data.LastPlayedDay, Today()) != DayNumber::Step::NOT_NEW;
}

// The arithmetic is on unsigned 64-bit values, where overflow wraps by definition, so a day gives
// the same seed on every platform. Changing a constant or shift changes every day's board.
std::uint64_t DailyPuzzleManager::SeedOf(std::int64_t day) {
    // SplitMix64's finaliser: neighbouring days get unrelated seeds.
    auto z = static_cast<std::uint64_t>(day) + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::optional<std::vector<RewardItemModel>> DailyPuzzleManager::OnPuzzleSolved() {
    // Read once, so the step, the last day and the history agree even if midnight passes during
    // the call.
    const std::int64_t today = Today();
    const DayNumber::Step step = DayNumber::StepFrom(_data.LastPlayedDay, today);
    if (step == DayNumber::Step::NOT_NEW) {
        Log::Warning("Daily puzzle solved again on the same day: no reward");
        return std::nullopt;
    }
    // With a streak of 4, NEXT_DAY makes it 5 and any other new day restarts it at 1. The best
    // streak is raised afterwards, so it includes today.
    _data.CurrentStreak = step == DayNumber::Step::NEXT_DAY ? SaturatingAdd(_data.CurrentStreak, 1) : 1;
    _data.BestStreak = std::max(_data.BestStreak, _data.CurrentStreak);
    _data.LastPlayedDay = today;
    _data.PlayedDays.push_back(today);
    // Drops the oldest entries from the front: 401 days lose one, and a longer stored list is cut
    // to 400 in one go.
    if (_data.PlayedDays.size() > DailyPuzzleDataModel::MAX_PLAYED_DAYS)
        _data.PlayedDays.erase(_data.PlayedDays.begin(),
                               _data.PlayedDays.end() - DailyPuzzleDataModel::MAX_PLAYED_DAYS);
    // A box that yields nothing still counts the day as solved: the caller gets an empty list,
    // whereas nullopt means the day was already solved.
    std::vector<RewardItemModel> rewards = PrizeBoxManager::Get()
                                               .OpenPrizeBox(CurrentConfig().DAILY_PUZZLE_PRIZEBOX_ID)
                                               .value_or(std::vector<RewardItemModel>{});
    if (rewards.empty())
        Log::Errorf("Daily puzzle prize box {} gave nothing", CurrentConfig().DAILY_PUZZLE_PRIZEBOX_ID);
    for (const RewardItemModel& item : rewards)
        InventoryManager::Get().AdjustCommodity(item.type, item.quantity, KeyConstants::CONTEXT_DAILY_PUZZLE);
    // Paid and recorded together: a run stopped now neither loses the reward nor pays it twice.
    AccountManager::Get().Save();
    // Raised after the save, so listeners read the finished record.
    OnChanged();
    return rewards;
}

// Keeps the order of PlayedDays, which is oldest first, so the result ascends. Day 19782, for
// example, is 29 February 2024 and gives 29 for year 2024, month 2.
std::vector<int> DailyPuzzleManager::SolvedDaysOfMonth(int year, unsigned month) const {
    using namespace std::chrono;
    std::vector<int> days;
    for (const std::int64_t day : _data.PlayedDays) {
        const year_month_day date{sys_days{std::chrono::days{day}}};
        if (static_cast<int>(date.year()) == year && static_cast<unsigned>(date.month()) == month)
            days.push_back(static_cast<int>(static_cast<unsigned>(date.day())));
    }
    return days;
}

void DailyPuzzleManager::Save() {
    Services::Get().Store().SetString(KeyConstants::DAILY_PUZZLE, _data.ToJson().dump());
}
