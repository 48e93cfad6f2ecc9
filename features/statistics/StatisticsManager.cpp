// The statistics' counting rules and their record.
#include "features/statistics/StatisticsManager.h"

#include <cmath>

#include "foundation/DayNumber.h"
#include "foundation/KeyConstants.h"
#include "platform/Log.h"
#include "platform/RandomAndTime.h"
#include "platform/Services.h"
#include "profile/NewPlayerInventory.h"
#include "profile/Saturating.h"
#include "profile/SaveCascade.h"
#include "profile/StoredRecord.h"

// Keeps running totals in one record, _data, fed by calls for found words and by the game-end
// event. Each counter change updates _data in memory and raises OnChanged, which lets an open view
// redraw. Nothing is written to the store at that moment: the record goes out when the save
// cascade reaches its statistics step and calls Save.
StatisticsManager* StatisticsManager::Instance = nullptr;

StatisticsManager::StatisticsManager() {
    // Any status but READ puts the whole record back to its defaults, so a half-filled _data is
    // not kept.
    if (StoredRecord::Read(Services::Get().Store(), KeyConstants::STATISTICS, _data) !=
        StoredRecord::ReadStatus::READ)
        _data = StatisticsDataModel{};
    Instance = this;
    _gameEnd = GameScreenEvents::Require("StatisticsManager")
                   .OnGameEnd.Subscribe([this](GameStatus s, const FinishedLevel* level, GameType type) {
                       OnGameEnd(s, level, type);
                   });
    _cascade = SaveCascade::Require("StatisticsManager").Join(SaveStep::STATISTICS, [this] { Save(); });
}

StatisticsManager::~StatisticsManager() {
    if (Instance == this)
        Instance = nullptr;
}

void StatisticsManager::NoteWord(std::string_view word) {
    // The comparison is strict, so on equal length the earlier word stays: after "TABLE", "HOUSE"
    // changes nothing.
    if (word.size() > _data.LongestWord.size())
        _data.LongestWord = std::string(word);
}

void StatisticsManager::OnWordFound(std::string_view word) {
    _data.WordsFound = SaturatingAdd(_data.WordsFound, 1);
    NoteWord(word);
    OnChanged();
}

void StatisticsManager::OnBonusWord(std::string_view word) {
    _data.BonusWords = SaturatingAdd(_data.BonusWords, 1);
    NoteWord(word);
    OnChanged();
}

void StatisticsManager::OnGameEnd(GameStatus status, const FinishedLevel* level, GameType type) {
    // Runs before the WIN check, so a lost level also counts as a day played and keeps the streak
    // going.
    MarkDayPlayed();
    if (status != GameStatus::WIN)
        return;
    if (type == GameType::WORD_STACK) {
        _data.WordStackWins = SaturatingAdd(_data.WordStackWins, 1);
    } else if (level) {
        const auto mode = static_cast<std::size_t>(ToInt(level->mode));
        // A negative mode becomes a huge size_t, so this one comparison rejects values on both
        // sides of the array.
        if (mode < _data.WordSearchWins.size())
            _data.WordSearchWins[mode] = SaturatingAdd(_data.WordSearchWins[mode], 1);
        if (level->mode == GameMode::TIME_CHALLENGE) {
            const double taken = static_cast<double>(CurrentConfig().TIME_CHALLENGE_CONFIG.timeSeconds) -
                                 level->timeLeftSeconds;
            // With a limit of 120 s and 35.5 s left, 84.5 s were taken, stored as 84500 ms. More
            // time left than the limit gives 0 rather than a negative time.
            const auto ms = static_cast<std::int64_t>(std::llround(std::max(0.0, taken) * 1000.0));
            // Zero means no record yet, so a measured 0 ms is stored as 1.
            if (_data.BestTimeChallengeMs == 0 || ms < _data.BestTimeChallengeMs)
                _data.BestTimeChallengeMs = std::max<std::int64_t>(ms, 1);
        }
    }
    OnChanged();
}

void StatisticsManager::MarkDayPlayed() {
    const std::int64_t today = DayNumber::Of(WordSearch::Utils::GetCurrentUtcLong());
    switch (DayNumber::StepFrom(_data.LastPlayedDay, today)) {
        case DayNumber::Step::NOT_NEW:
            return;
        case DayNumber::Step::NEXT_DAY:
            _data.CurrentStreak = SaturatingAdd(_data.CurrentStreak, 1);
            break;
        case DayNumber::Step::AFTER_GAP:
            _data.CurrentStreak = 1;
            break;
    }
    _data.LastPlayedDay = today;
    _data.DaysPlayed = SaturatingAdd(_data.DaysPlayed, 1);
    // Must follow the switch: a streak going from 4 to 5 lifts a best of 4 to 5, while a restart
    // at 1 leaves the best alone.
    _data.BestStreak = std::max(_data.BestStreak, _data.CurrentStreak);
    OnChanged();
}

void StatisticsManager::Save() {
    Services::Get().Store().SetString(KeyConstants::STATISTICS, _data.ToJson().dump());
}
