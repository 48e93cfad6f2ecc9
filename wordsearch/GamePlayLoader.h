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

    // The level of a saved record, or null (logged, the reason in `why`) when the text is not a JSON object
    // or does not describe a consistent board of its own size. Members of the wrong type keep their defaults
    // and are listed in `problems` (logged when it is null); the board must still hold together without them.
    static std::unique_ptr<BaseGamePlayModel> Restore(std::string_view text, std::string* why = nullptr,
                                                      JsonRead::Problems* problems = nullptr);
    // Why a record cannot be played, or none when it can.
    static std::optional<std::string> Validate(const GamePlayDataModel& data);

    struct StartedLevel {
        std::unique_ptr<BaseGamePlayModel> model;  // null when no level could be made (see the log)
        bool isNewLevel = false;                   // a new level costs one energy, a resumed one nothing
    };
    // The game screen's choice: resume `oldData` when `forceGameMode` is TOTAL and there is a save, build a
    // time challenge for TIME_CHALLENGE, else generate `level`. A save that cannot be restored is kept under
    // a backup key (StoredRecord), dropped from "ngp", and a new level starts instead.
    static StartedLevel StartGame(std::string_view oldData, GameMode forceGameMode, int level,
                                  const TimeChallengeConfigModel& challengeConfig);
};
