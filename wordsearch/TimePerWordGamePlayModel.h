// Timed modes: time per word (a short clock that gains time with every find), time per level (a fixed clock
// for the level) and the time challenge (one word against a configured clock). Timed levels are never
// resumed.
#pragma once

#include "profile/ConfigDataModel.h"
#include "wordsearch/BaseGamePlayModel.h"

class TimePerWordGamePlayModel : public BaseGamePlayModel {
public:
    void Init(GameMode gameMode, BoardSize boardSize, WordList puzzleWords, BoardModel boardTileModels,
              std::int32_t butterflyFoundCount, bool butterflyBoxOpened, bool isOldLevel) override;
    GameStatus CheckLevelStatus() override;
    using BaseGamePlayModel::DoUpdate;  // the frame of the platform clock stays callable on the timed types
    void DoUpdate(float deltaTime) override;
    float GetTimeLeftSeconds() const override { return Clock(); }
    // The same subtraction and test as DoUpdate's, so the answer matches the frame exactly.
    bool RunsOutWithin(float deltaTime) const override {
        return Status() == GameStatus::PLAYING && Clock() - deltaTime <= 0.0f;
    }
    // Writes the empty text under "ngp", so leaving a timed level starts a new one next time.
    void Save() override;
    void OnCheatLoseLevel() override { Clock() = 0.0f; }

protected:
    void OnFoundAWordCallback(const std::string& word) override;
    // The clock this mode counts down and tests.
    virtual float& Clock() { return timeSecondLeft; }
    virtual float Clock() const { return timeSecondLeft; }

private:
    float timeSecondLeft = 0.0f;
};

class TimePerLevelGamePlayModel : public TimePerWordGamePlayModel {
public:
    void Init(GameMode gameMode, BoardSize boardSize, WordList puzzleWords, BoardModel boardTileModels,
              std::int32_t butterflyFoundCount, bool butterflyBoxOpened, bool isOldLevel) override;

protected:
    // Its own clock: the per-word bonus it inherits lands on the clock it never reads.
    float& Clock() override { return timeSecondLeft; }
    float Clock() const override { return timeSecondLeft; }

private:
    float timeSecondLeft = 0.0f;
};

class TimeChallengeGamePlayModel final : public TimePerWordGamePlayModel {
public:
    void Init(GameMode gameMode, BoardSize boardSize, WordList puzzleWords, BoardModel boardTileModels,
              std::int32_t butterflyFoundCount, bool butterflyBoxOpened, bool isOldLevel) override;
    // Writes the empty text under "tcgp" and leaves "ngp" alone.
    void Save() override;

protected:
    float& Clock() override { return timeSecondLeft; }
    float Clock() const override { return timeSecondLeft; }

private:
    float timeSecondLeft = 0.0f;
};
