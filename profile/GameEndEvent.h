// The game screen's game-end event: raised once per finished level of either type, before progress moves on.
// The account owns it (it outlives every game screen); the daily quests listen too.
#pragma once

#include <stdexcept>
#include <string>

#include "foundation/Enums.h"
#include "foundation/Event.h"

// What the subscribers need of a finished word-search level (the game screen fills it from its level model).
struct FinishedLevel {
    GameMode mode = GameMode::NORMAL;
    bool isTimeBased = false;   // time per word, time per level or time challenge
    float timeLeftSeconds = 0;  // on the clock of a timed level when it ended
};

class GameScreenEvents final {
public:
    GameScreenEvents() { Instance = this; }
    ~GameScreenEvents() {
        if (Instance == this)
            Instance = nullptr;
    }
    GameScreenEvents(const GameScreenEvents&) = delete;
    GameScreenEvents& operator=(const GameScreenEvents&) = delete;

    static inline GameScreenEvents* Instance = nullptr;
    // The account's events; throws std::logic_error when no account was constructed yet.
    static GameScreenEvents& Require(const char* who) {
        if (!Instance)
            throw std::logic_error(std::string(who) +
                                   " listens to the game end: construct the AccountManager first");
        return *Instance;
    }

    // (status, the word-search level that ended or null for a word-stack level, game type)
    Event<GameStatus, const FinishedLevel*, GameType> OnGameEnd;
};
