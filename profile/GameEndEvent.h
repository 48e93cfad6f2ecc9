// The game screen's game-end event: raised once per finished level of either type, before progress moves on.
#pragma once

#include "foundation/Enums.h"
#include "foundation/Event.h"

// What the subscribers need of a finished word-search level (the game screen fills it from its level model).
struct FinishedLevel {
    GameMode mode = GameMode::NORMAL;
    bool isTimeBased = false;  // time per word, time per level or time challenge
};

struct GameScreenEvents final {
    // (status, the word-search level that ended or null for a word-stack level, game type)
    static inline Event<GameStatus, const FinishedLevel*, GameType> OnGameEnd;
};
