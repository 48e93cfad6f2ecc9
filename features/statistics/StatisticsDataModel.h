// The player's lifetime statistics, stored under "stats"; new members go last so older records still read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Enums.h"
#include "foundation/Json.h"

struct StatisticsDataModel {
    // Word-search levels won, by GameMode (NORMAL to TIME_CHALLENGE).
    std::vector<std::int32_t> WordSearchWins = std::vector<std::int32_t>(ToInt(GameMode::TOTAL), 0);
    std::int32_t WordStackWins = 0;
    std::int32_t WordsFound = 0;
    std::int32_t BonusWords = 0;
    std::string LongestWord;
    std::int64_t BestTimeChallengeMs = 0;  // 0: no time challenge won yet
    std::int32_t DaysPlayed = 0;
    std::int32_t CurrentStreak = 0;
    std::int32_t BestStreak = 0;
    std::int64_t LastPlayedDay = -1;  // UTC days since 1970-01-01; -1 before the first level

    Json ToJson() const {
        return Json{{"WordSearchWins", WordSearchWins}, {"WordStackWins", WordStackWins},
                    {"WordsFound", WordsFound},         {"BonusWords", BonusWords},
                    {"LongestWord", LongestWord},       {"BestTimeChallengeMs", BestTimeChallengeMs},
                    {"DaysPlayed", DaysPlayed},         {"CurrentStreak", CurrentStreak},
                    {"BestStreak", BestStreak},         {"LastPlayedDay", LastPlayedDay}};
    }
    void FromJson(const Json& j, JsonRead::Problems* problems = nullptr) {
        JsonRead::Value(j, "WordSearchWins", WordSearchWins, problems);
        // A shorter list (a record from before a mode existed) is padded; a longer one keeps its tail unused.
        if (WordSearchWins.size() < static_cast<std::size_t>(ToInt(GameMode::TOTAL)))
            WordSearchWins.resize(static_cast<std::size_t>(ToInt(GameMode::TOTAL)), 0);
        JsonRead::Value(j, "WordStackWins", WordStackWins, problems);
        JsonRead::Value(j, "WordsFound", WordsFound, problems);
        JsonRead::Value(j, "BonusWords", BonusWords, problems);
        JsonRead::Value(j, "LongestWord", LongestWord, problems);
        JsonRead::Value(j, "BestTimeChallengeMs", BestTimeChallengeMs, problems);
        JsonRead::Value(j, "DaysPlayed", DaysPlayed, problems);
        JsonRead::Value(j, "CurrentStreak", CurrentStreak, problems);
        JsonRead::Value(j, "BestStreak", BestStreak, problems);
        JsonRead::Value(j, "LastPlayedDay", LastPlayedDay, problems);
    }
};
