// The rule keeper of one word-stack level: judges spelled words, keeps found and bonus words, declares the
// win, offers the boosts and turns the level in progress into the "wsgp" record.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Enums.h"
#include "foundation/IWordValidator.h"
#include "wordstack/IWSRemainingWords.h"
#include "wordstack/WSLetterBoardManager.h"
#include "wordstack/WSLevelModel.h"
#include "wordstack/WSLevelProgressDataModel.h"

class WordStackGameManager : public IWSRemainingWords {
public:
    using GameState = ::WSGameState;
    using BoardChangeCallback = std::function<void(std::vector<WSPuzzleActionModel>)>;

    // `oldProgress` may be null (a fresh level); `wordValidator` (not owned) may be null (no bonus words).
    WordStackGameManager(WSLevelModel levelModel, BoardChangeCallback onBoardChange,
                         const WSLevelProgressDataModel* oldProgress, const IWordValidator* wordValidator);
    ~WordStackGameManager() override;
    WordStackGameManager(const WordStackGameManager&) = delete;
    WordStackGameManager& operator=(const WordStackGameManager&) = delete;

    // Judges a spelled text; `cells` are the selected tiles in selection order and must spell it.
    ConnectActionStatus ValidateWord(const std::string& word, const std::vector<WSCell>& cells);
    void OnFoundWord(const std::string& word, const std::vector<WSCell>& cells);
    void OnBoardChange(std::vector<WSPuzzleActionModel> actions);
    // A restored level with every word already found reports its win now, as a batch holding only WIN;
    // false (nothing reported) otherwise. The view calls it once its board is set up.
    bool ReportRestoredWin();
    bool HasThisWord(const std::string& word) const;
    // A word the release would take as a bonus word (long enough and in the dictionary).
    bool IsBonusWordCandidate(const std::string& word) const {
        return word.size() > 2 && _wordValidator && _wordValidator->IsAWord(word);
    }
    std::vector<std::string> GetRemainWords() const override;

    bool Shuffle();
    UseBoostErrorCode UseHintBoost() { return _letterBoardManager->UseHintBoost(); }
    UseBoostErrorCode UseClearBoost() { return _letterBoardManager->UseClearBoost(); }
    UseBoostErrorCode UseShuffleBoost() {
        return Shuffle() ? UseBoostErrorCode::SUCCESS : UseBoostErrorCode::CANT_SHUFFLE;
    }

    virtual std::string Save() const;
    WSLayoutDataModel SaveCurrentLayout() const { return _letterBoardManager->SaveLayout(); }

    // The record under "wsgp" when it belongs to the level `levelId`. A record that cannot be read is logged,
    // kept under a backup key (StoredRecord) and removed, and the level starts fresh; members of the wrong
    // type take their defaults, are logged, and the text is kept as a backup too.
    static std::optional<WSLevelProgressDataModel> LoadProgress(const std::string& levelId);
    // The record in `text` (the stored "wsgp"), nothing for an empty text; a text that cannot be read is
    // logged and kept under a backup key, members of the wrong type take their defaults and keep it too.
    static std::optional<WSLevelProgressDataModel> ReadProgress(const std::string& text);
    // Writes Save() under "wsgp"; a won level writes the empty text (no level in progress).
    void SaveProgress() const;

    WSLetterBoardManager& LetterBoardManager() { return *_letterBoardManager; }
    const WSLetterBoardManager& LetterBoardManager() const { return *_letterBoardManager; }
    const WSLevelModel& LevelModel() const { return _levelModel; }
    const std::vector<std::string>& FoundWords() const { return foundWords; }
    const std::vector<std::string>& BonusWords() const { return bonusWords; }
    GameState State() const { return _state; }

private:
    bool SpellsOnBoard(const std::string& word, const std::vector<WSCell>& cells) const;

    std::unique_ptr<WSLetterBoardManager> _letterBoardManager;
    WSLevelModel _levelModel;
    std::vector<std::string> foundWords;
    std::vector<std::string> bonusWords;
    BoardChangeCallback _onBoardChange;
    GameState _state = GameState::IN_PROGRESS;
    const IWordValidator* _wordValidator;
};
