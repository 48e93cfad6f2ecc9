// Timed modes.
#include "wordsearch/TimePerWordGamePlayModel.h"

#include "foundation/KeyConstants.h"
#include "platform/Services.h"
#include "profile/NewPlayerInventory.h"

void TimePerWordGamePlayModel::Init(GameMode gameMode, BoardSize boardSize, WordList puzzleWords,
                                    BoardModel boardTileModels, std::int32_t butterflyFoundCount,
                                    bool butterflyBoxOpened_, bool isOldLevel) {
    BaseGamePlayModel::Init(gameMode, boardSize, std::move(puzzleWords), std::move(boardTileModels),
                            butterflyFoundCount, butterflyBoxOpened_, isOldLevel);
    timeSecondLeft += static_cast<float>(CurrentConfig().TIME_WORD_FIRST_WORD_TIME);
}

void TimePerWordGamePlayModel::OnFoundAWordCallback(const std::string&) {
    timeSecondLeft += static_cast<float>(CurrentConfig().TIME_WORD_EXTRA_TIME);
}

GameStatus TimePerWordGamePlayModel::CheckLevelStatus() {
    // The win test comes first; the result is kept locally because a subscriber may destroy this model.
    GameStatus status = GameStatus::PLAYING;
    if (GetUnsolvedWordCount() <= 0)
        status = GameStatus::WIN;
    else if (Clock() <= 0.0f)
        status = GameStatus::LOSE;
    SetStatus(status, status != GameStatus::PLAYING);
    return status;
}

void TimePerWordGamePlayModel::DoUpdate(float deltaTime) {
    if (_gameStatus != GameStatus::PLAYING)
        return;
    Clock() -= deltaTime;
    OnTimeChangedEvent.Invoke(Clock());
    CheckLevelStatus();
}

void TimePerWordGamePlayModel::Save() {
    Services::Get().Store().SetString(KeyConstants::NORMAL_GAME_PLAY, "");
}

void TimePerLevelGamePlayModel::Init(GameMode gameMode, BoardSize boardSize, WordList puzzleWords,
                                     BoardModel boardTileModels, std::int32_t butterflyFoundCount,
                                     bool butterflyBoxOpened_, bool isOldLevel) {
    TimePerWordGamePlayModel::Init(gameMode, boardSize, std::move(puzzleWords), std::move(boardTileModels),
                                   butterflyFoundCount, butterflyBoxOpened_, isOldLevel);
    timeSecondLeft = static_cast<float>(CurrentConfig().TIME_LEVEL_TIME_EACH_WORD * GetMaxWordCount());
}

void TimeChallengeGamePlayModel::Init(GameMode gameMode, BoardSize boardSize, WordList puzzleWords,
                                      BoardModel boardTileModels, std::int32_t butterflyFoundCount,
                                      bool butterflyBoxOpened_, bool isOldLevel) {
    TimePerWordGamePlayModel::Init(gameMode, boardSize, std::move(puzzleWords), std::move(boardTileModels),
                                   butterflyFoundCount, butterflyBoxOpened_, isOldLevel);
    timeSecondLeft = static_cast<float>(CurrentConfig().TIME_CHALLENGE_CONFIG.timeSeconds);
}

void TimeChallengeGamePlayModel::Save() {
    Services::Get().Store().SetString(KeyConstants::TIME_CHALLENGE_GAME_PLAY, "");
}
