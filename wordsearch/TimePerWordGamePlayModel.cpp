// Timed modes.
#include "wordsearch/TimePerWordGamePlayModel.h"

#include <algorithm>

#include "foundation/KeyConstants.h"
#include "platform/Services.h"
#include "profile/NewPlayerInventory.h"
#include "wordsearch/WordTimeCurve.h"

namespace {
// The curve's growth for a word of this level's board.
float Extra(const BaseGamePlayModel& model, std::size_t wordLength) {
    // Reads the size held by the model, so the base Init must have stored it before this is
    // called.
    return WordTimeCurve::ExtraSeconds(CurrentConfig(), model.boardSize().width,
                                       static_cast<int>(wordLength));
}
}  // namespace

void TimePerWordGamePlayModel::Init(GameMode gameMode, BoardSize boardSize, WordList puzzleWords,
                                    BoardModel boardTileModels, std::int32_t butterflyFoundCount,
                                    bool butterflyBoxOpened_, bool isOldLevel) {
    // Has to come first: it hands the words and the board size to the model, and the code below
    // reads them back from there. The puzzleWords parameter is moved from here, which is why the
    // loop names the member through this.
    BaseGamePlayModel::Init(gameMode, boardSize, std::move(puzzleWords), std::move(boardTileModels),
                            butterflyFoundCount, butterflyBoxOpened_, isOldLevel);
    // The first word's time grows like every word's, with the longest word of the board.
    std::size_t longest = 0;
    for (const auto& w : this->puzzleWords())
        longest = std::max(longest, w->word.size());
    timeSecondLeft += static_cast<float>(CurrentConfig().TIME_WORD_FIRST_WORD_TIME) + Extra(*this, longest);
}

// The bonus is written to this class's own field, not through Clock(), so in a derived mode with
// its own clock a find leaves the remaining time unchanged.
void TimePerWordGamePlayModel::OnFoundAWordCallback(const std::string& word) {
    timeSecondLeft += static_cast<float>(CurrentConfig().TIME_WORD_EXTRA_TIME) + Extra(*this, word.size());
}

GameStatus TimePerWordGamePlayModel::CheckLevelStatus() {
    // The win test comes first; the result is kept locally because a subscriber may destroy this model.
    GameStatus status = GameStatus::PLAYING;
    // Testing the words before the clock means that a last word found just as time runs out still
    // wins.
    if (GetUnsolvedWordCount() <= 0)
        status = GameStatus::WIN;
    else if (Clock() <= 0.0f)
        status = GameStatus::LOSE;
    SetStatus(status, status != GameStatus::PLAYING);
    return status;
}

void TimePerWordGamePlayModel::DoUpdate(float deltaTime) {
    // Once the level is won or lost the clock stands still and the status is not evaluated again.
    if (_gameStatus != GameStatus::PLAYING)
        return;
    Clock() -= deltaTime;
    // Subscribers hear the new time before the status changes, and it can be slightly below zero:
    // 0.01 left minus a 0.02 frame reports -0.01.
    OnTimeChangedEvent.Invoke(Clock());
    // Kept last because a status subscriber may destroy this model, so no member may be touched
    // afterwards.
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
    // This is the class's own field, which hides the base one of the same name; the sum starts
    // from zero. On a board of side 9, words of 4 and 7 letters each give the base time plus two
    // sides, and the second adds two letters.
    timeSecondLeft = 0.0f;
    for (const auto& w : this->puzzleWords())
        timeSecondLeft += WordTimeCurve::SecondsPerWord(CurrentConfig(), this->boardSize().width,
                                                        static_cast<int>(w->word.size()));
}

void TimeChallengeGamePlayModel::Init(GameMode gameMode, BoardSize boardSize, WordList puzzleWords,
                                      BoardModel boardTileModels, std::int32_t butterflyFoundCount,
                                      bool butterflyBoxOpened_, bool isOldLevel) {
    TimePerWordGamePlayModel::Init(gameMode, boardSize, std::move(puzzleWords), std::move(boardTileModels),
                                   butterflyFoundCount, butterflyBoxOpened_, isOldLevel);
    // The configured time applies whatever the word's length: the time worked out by the inherited
    // Init went to the base field, which Clock() does not read here.
    timeSecondLeft = static_cast<float>(CurrentConfig().TIME_CHALLENGE_CONFIG.timeSeconds);
}

void TimeChallengeGamePlayModel::Save() {
    Services::Get().Store().SetString(KeyConstants::TIME_CHALLENGE_GAME_PLAY, "");
}
