// Starting a word-search level: restoring the saved level ("ngp") or generating a new level or challenge.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "profile/ConfigDataModel.h"
#include "wordsearch/BaseGamePlayModel.h"

class GamePlayLoader final {
public:
    GamePlayLoader() = delete;

    // The level of a saved record, or null (logged) when the text does not parse or does not describe a
    // consistent board of its own size.
    static std::unique_ptr<BaseGamePlayModel> Restore(std::string_view text);
    // Why a record cannot be played, or none when it can.
    static std::optional<std::string> Validate(const GamePlayDataModel& data);

    struct StartedLevel {
        std::unique_ptr<BaseGamePlayModel> model;  // null when no level could be made (see the log)
        bool isNewLevel = false;                   // a new level costs one energy, a resumed one nothing
    };
    // The game screen's choice: resume `oldData` when `forceGameMode` is TOTAL and there is a save, build a
    // time challenge for TIME_CHALLENGE, else generate `level`. A save that cannot be restored is dropped
    // from the store and a new level starts instead.
    static StartedLevel StartGame(std::string_view oldData, GameMode forceGameMode, int level,
                                  const TimeChallengeConfigModel& challengeConfig);
};
