// Word judging, win detection and the saved level of the word-stack game.
#include "wordstack/WordStackGameManager.h"

#include <algorithm>

#include "foundation/KeyConstants.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "profile/StoredRecord.h"

namespace {
// Judges the words spelled on one word-stack level, decides when it is won, and moves its progress
// to and from the key-value store. A found level word goes into foundWords and then to the board
// manager, whose change batches come back through OnBoardChange, where WIN is appended once no
// word remains. Judging, win detection, shuffling and saving all read foundWords, so it must be up
// to date before the board is asked to act. On restore, LoadProgress yields a record, the
// constructor filters it, and ReportRestoredWin delivers a win still owed.
bool Holds(const std::vector<std::string>& list, const std::string& word) {
    return std::find(list.begin(), list.end(), word) != list.end();
}
}  // namespace

// The body must read _levelModel, since the parameter has been moved from by then. The board's
// callback captures this, so the object has to stay at one address while the board can call it.
WordStackGameManager::WordStackGameManager(WSLevelModel levelModel, BoardChangeCallback onBoardChange,
                                           const WSLevelProgressDataModel* oldProgress,
                                           const IWordValidator* wordValidator)
    : _levelModel(std::move(levelModel)),
      _onBoardChange(std::move(onBoardChange)),
      _wordValidator(wordValidator) {
    if (oldProgress) {
        // Only level words, each once: a damaged record must not count towards the win.
        for (const auto& word : oldProgress->SolvedWords)
            if (HasThisWord(word) && !Holds(foundWords, word))
                foundWords.push_back(word);
        // The sizes differ when an entry was dropped, either as unknown to the level or as a
        // repeat: a saved CAT, CAT restores as one CAT.
        if (foundWords.size() != oldProgress->SolvedWords.size())
            Log::Warningf("Saved level {} had solved words that are not level words", _levelModel.Id);
        bonusWords = oldProgress->BonusWords;
        // A record saved between the last word and the level end keeps what the player found and paid for;
        // the view asks for the win it still owes (ReportRestoredWin).
        if (GetRemainWords().empty())
            Log::Warningf("Saved level {} has every word found; its win is reported on restore",
                          _levelModel.Id);
    }
    // The found words come first: the board asks for the remaining words while it restores hint marks.
    _letterBoardManager = std::make_unique<WSLetterBoardManager>(
        _levelModel, *this,
        [this](std::vector<WSPuzzleActionModel> actions) { OnBoardChange(std::move(actions)); }, oldProgress);
}

WordStackGameManager::~WordStackGameManager() = default;

// Level words are tested first, so a two-letter level word counts although bonus words need three
// letters, and no dictionary is asked about it. A repeated level word is answered before its cells
// are looked at, a repeated bonus word only after they are checked. A bonus word is just recorded;
// its tiles stay on the board.
ConnectActionStatus WordStackGameManager::ValidateWord(const std::string& word,
                                                       const std::vector<WSCell>& cells) {
    if (HasThisWord(word)) {
        if (Holds(foundWords, word))
            return ConnectActionStatus::ALREADY_FOUND_WORD;
        if (!SpellsOnBoard(word, cells)) {
            Log::Warningf("ValidateWord: the cells given for {} do not spell it", word);
            return ConnectActionStatus::WRONG_WORD;
        }
        OnFoundWord(word, cells);
        return ConnectActionStatus::CORRECT_WORD;
    }
    if (word.size() <= 2)
        return ConnectActionStatus::WRONG_WORD;
    if (!_wordValidator || !_wordValidator->IsAWord(word))
        return ConnectActionStatus::WRONG_WORD;
    if (!SpellsOnBoard(word, cells)) {
        Log::Warningf("ValidateWord: the cells given for bonus word {} do not spell it", word);
        return ConnectActionStatus::WRONG_WORD;
    }
    if (Holds(bonusWords, word))
        return ConnectActionStatus::ALREADY_FOUND_BONUS_WORD;
    bonusWords.push_back(word);
    return ConnectActionStatus::CORRECT_BONUS_WORD;
}

bool WordStackGameManager::SpellsOnBoard(const std::string& word, const std::vector<WSCell>& cells) const {
    if (cells.size() != word.size())
        return false;
    const WSLetterGrid& grid = _letterBoardManager->LetterList();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const WSLetterModel* tile = grid.At(cells[i]);
        if (!tile || tile->Letter() != word[i])
            return false;
        // Each tile may serve one letter only; without this, ANNA could be spelled from a single A
        // and a single N by naming their cells twice.
        for (std::size_t j = 0; j < i; ++j)
            if (cells[j] == cells[i])
                return false;
    }
    return true;
}

void WordStackGameManager::OnFoundWord(const std::string& word, const std::vector<WSCell>& cells) {
    // Recorded before the board acts, so that a batch reported during the next call is judged with
    // this word already found; after the last word, that batch then carries WIN.
    foundWords.push_back(word);
    _letterBoardManager->OnFoundWord(word, cells);
}

void WordStackGameManager::OnBoardChange(std::vector<WSPuzzleActionModel> actions) {
    // Every distinct level word found (a level listing a word twice must still be winnable).
    if (_state == GameState::IN_PROGRESS && GetRemainWords().empty()) {
        actions.emplace_back(WSPuzzleActionType::WIN);
        // Set before the callback runs, so a SaveProgress called from it already clears the
        // record, and later batches get no second WIN.
        _state = GameState::WIN;
    }
    if (_onBoardChange)
        _onBoardChange(std::move(actions));
}

bool WordStackGameManager::ReportRestoredWin() {
    if (_state != GameState::IN_PROGRESS || !GetRemainWords().empty())
        return false;
    // The empty batch meets the same test in OnBoardChange and leaves with WIN added. The state
    // has changed by then, so a second call returns false.
    OnBoardChange({});
    return true;
}

bool WordStackGameManager::HasThisWord(const std::string& word) const {
    return Holds(_levelModel.WordList, word);
}

// Uses only the level's list and foundWords, so it works while the board is still being
// constructed. A list of CAT, CAT, DOG gives all three at first and only DOG once CAT is found.
std::vector<std::string> WordStackGameManager::GetRemainWords() const {
    std::vector<std::string> remaining;
    for (const auto& word : _levelModel.WordList)
        if (!Holds(foundWords, word))
            remaining.push_back(word);
    return remaining;
}

bool WordStackGameManager::Shuffle() {
    // With every word found there is nothing to rebuild; a shuffle would only sweep away filler tiles.
    const auto remaining = GetRemainWords();
    if (remaining.empty())
        return false;
    auto action = _letterBoardManager->Shuffle(remaining);
    if (!action)
        return false;
    std::vector<WSPuzzleActionModel> batch;
    batch.push_back(std::move(*action));
    // Bypasses OnBoardChange, which would add nothing: words still remain here, so there is no win
    // to declare.
    if (_onBoardChange)
        _onBoardChange(std::move(batch));
    return true;
}

std::string WordStackGameManager::Save() const {
    WSLevelProgressDataModel record;
    record.Id = _levelModel.Id;
    record.Layout = _letterBoardManager->SaveLayout();
    record.WordList = _levelModel.WordList;
    record.SolvedWords = foundWords;
    record.HintedWords = _letterBoardManager->GetHintedWordData();
    record.BonusWords = bonusWords;
    return record.ToJsonText();
}

std::optional<WSLevelProgressDataModel> WordStackGameManager::ReadProgress(const std::string& text) {
    if (text.empty())
        return std::nullopt;
    IKeyValueStore& store = Services::Get().Store();
    std::string error;
    JsonRead::Problems problems;
    auto record = WSLevelProgressDataModel::Parse(text, &error, &problems);
    if (!record) {
        StoredRecord::KeepBadRecord(store, KeyConstants::WORD_STACK_GAME_PLAY, text, error);
        Log::Error("Saved word-stack level is unreadable; starting fresh");
        return std::nullopt;
    }
    if (!problems.Empty())
        StoredRecord::KeepPartlyReadRecord(store, KeyConstants::WORD_STACK_GAME_PLAY, text, problems);
    return record;
}

std::optional<WSLevelProgressDataModel> WordStackGameManager::LoadProgress(const std::string& levelId) {
    IKeyValueStore& store = Services::Get().Store();
    const std::string text = store.GetString(KeyConstants::WORD_STACK_GAME_PLAY);
    auto record = ReadProgress(text);
    if (!record) {
        // ReadProgress has already passed the text on for backup, so the key can be emptied; left
        // in place, it would be reported again on the next load. A readable record of another
        // level stays stored.
        if (!text.empty())
            store.SetString(KeyConstants::WORD_STACK_GAME_PLAY, "");
        return std::nullopt;
    }
    if (record->Id != levelId)
        return std::nullopt;
    return record;
}

void WordStackGameManager::SaveProgress() const {
    Services::Get().Store().SetString(KeyConstants::WORD_STACK_GAME_PLAY,
                                      _state == GameState::WIN ? std::string() : Save());
}
