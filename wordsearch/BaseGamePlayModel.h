// The rules of one word-search level: checks selections, keeps the found words, decides the win, applies the
// hint and clear boosts and saves the level. It is the NORMAL mode and the base of the other modes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Enums.h"
#include "foundation/Event.h"
#include "profile/PrizeBoxModel.h"
#include "wordsearch/BoardModel.h"
#include "wordsearch/GamePlayDataModel.h"
#include "wordsearch/WordModel.h"

class CurrentSelectingWordModel;

struct BoardSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
    friend bool operator==(const BoardSize&, const BoardSize&) = default;
};

using WordList = std::vector<std::unique_ptr<WordModel>>;

class BaseGamePlayModel {
public:
    BaseGamePlayModel() = default;
    virtual ~BaseGamePlayModel() = default;
    BaseGamePlayModel(const BaseGamePlayModel&) = delete;
    BaseGamePlayModel& operator=(const BaseGamePlayModel&) = delete;

    // Takes the level; the status is PAUSE until ResumeGame. `isOldLevel` is true when resuming a save.
    virtual void Init(GameMode gameMode, BoardSize boardSize, WordList puzzleWords,
                      BoardModel boardTileModels, std::int32_t butterflyFoundCount, bool butterflyBoxOpened,
                      bool isOldLevel);
    void InitFoundWord(const std::vector<std::string>& words);

    WordModel* HasThisWord(std::string_view word) const;
    // Checks a released selection; a new find is recorded at the selection's root and direction.
    ConnectActionStatus CheckThisWord(std::string_view word,
                                      const CurrentSelectingWordModel& selectingWordModel);
    ConnectActionStatus CheckThisWord(std::string_view word, WordDirection direction,
                                      BoardPositionModel root);
    void AddToFoundWord(WordModel& wordModel, WordDirection solvedDirection, std::int32_t solvedStartPosX,
                        std::int32_t solvedStartPosY);
    bool IsFoundThisWord(std::string_view word) const;

    virtual GameStatus CheckLevelStatus();
    // One frame; timed modes count their clock down by `deltaTime` seconds while PLAYING.
    virtual void DoUpdate(float deltaTime);
    // One frame of the platform clock's frame duration.
    void DoUpdate();
    void PauseGame() { _gameStatus = GameStatus::PAUSE; }
    void ResumeGame() { _gameStatus = GameStatus::PLAYING; }
    virtual float GetTimeLeftSeconds() const { return 0.0f; }

    int GetUnsolvedWordCount() const;
    int GetMaxWordCount() const { return static_cast<int>(_puzzleWords.size()); }
    bool IsTimeBased() const;
    bool IsButterflyGame() const { return _gameMode == GameMode::BUTTERFLY; }
    float GetTargetWordCountForButterfly() const;
    float GetButterflyProgressToNextChest() const;
    WordModel* GetRandomUnsolvedWord() const;

    virtual UseBoostErrorCode UseHintBoost();
    UseBoostErrorCode UseClearBoost();

    // Writes the level under "ngp" (timed modes write an empty text instead).
    virtual void Save();
    // Debug menu: timed modes run their clock out so the next update loses; other modes cannot lose.
    virtual void OnCheatLoseLevel();
    GamePlayDataModel ToDataModel();

    GameMode gameMode() const { return _gameMode; }
    BoardSize boardSize() const { return _boardSize; }
    const BoardModel& boardTileModels() const { return _boardTileModels; }
    const WordList& puzzleWords() const { return _puzzleWords; }
    const std::vector<std::string>& FoundWords() const { return foundWords; }
    bool ButterflyBoxOpened() const { return butterflyBoxOpened; }
    int ButterflyWordFound() const { return butterflyWordFound; }
    GameStatus Status() const { return _gameStatus; }
    bool ClearBoostUsed() const { return clearBoostUsed; }
    // The level's theme ("Fruit"); empty for a level of general words and the time challenge.
    const std::string& Theme() const { return _theme; }
    void SetTheme(std::string theme) { _theme = std::move(theme); }

    // (caught count, target count, chest rewards or null)
    Event<int, int, const std::vector<RewardItemModel>*> OnButterflyCatchedEvent;
    Event<float> OnTimeChangedEvent;
    Event<GameStatus> OnGameStatusChangeEvent;

protected:
    virtual void OnFoundAWordCallback(const std::string& word);
    void SetStatus(GameStatus status, bool raise);
    // Marks a word hinted, shows its first tile as hinted and pays; SUCCESS, or NOT_ENOUGH without means.
    UseBoostErrorCode HintWord(WordModel& word);
    // Whether one boost of `type`, or its coin price, can be paid now.
    static bool CanPayBoost(CommodityType type);
    static void PayBoost(CommodityType type, std::string_view context);

    GameMode _gameMode = GameMode::NORMAL;
    BoardSize _boardSize;
    WordList _puzzleWords;
    BoardModel _boardTileModels;
    bool clearBoostUsed = false;
    std::string _theme;
    GameStatus _gameStatus = GameStatus::PAUSE;
    std::vector<std::string> foundWords;
    std::int32_t butterflyWordFound = 0;
    bool butterflyBoxOpened = false;
};
