// The rules of one word-search level.
#include "wordsearch/BaseGamePlayModel.h"

#include <algorithm>

#include "foundation/KeyConstants.h"
#include "platform/Log.h"
#include "platform/RandomAndTime.h"
#include "platform/Services.h"
#include "profile/InventoryManager.h"
#include "profile/NewPlayerInventory.h"
#include "wordsearch/CurrentSelectingWordModel.h"

// Turns checked words into found words and a won level, and sells the hint and clear boosts on the
// way. CheckThisWord looks the text up, turns repeats away and hands a new find to AddToFoundWord,
// but it does not test for the win: callers run CheckLevelStatus afterwards. Init must come before
// InitFoundWord, because it empties the found list. Progress, hints and the win are all judged
// from that list of texts. Both boosts ask CanPayBoost first, take effect, and call PayBoost last.
void BaseGamePlayModel::Init(GameMode gameMode, BoardSize boardSize, WordList puzzleWords,
                             BoardModel boardTileModels, std::int32_t, bool, bool) {
    _gameMode = gameMode;
    _boardSize = boardSize;
    _puzzleWords = std::move(puzzleWords);
    _boardTileModels = std::move(boardTileModels);
    _gameStatus = GameStatus::PAUSE;
    foundWords.clear();
}

// Appends the texts as they are: no word is marked as solved and OnFoundAWordCallback is not
// called, unlike a find made in play.
void BaseGamePlayModel::InitFoundWord(const std::vector<std::string>& words) {
    foundWords.insert(foundWords.end(), words.begin(), words.end());
}

// Exact match, first in list order. The pointer stays owned by _puzzleWords; null means the text
// is no word of this level.
WordModel* BaseGamePlayModel::HasThisWord(std::string_view word) const {
    for (const auto& w : _puzzleWords)
        if (w->word == word)
            return w.get();
    return nullptr;
}

// Without a root tile the position falls back to (0, 0). It matters only for a new find, the one
// result that records a position.
ConnectActionStatus BaseGamePlayModel::CheckThisWord(std::string_view word,
                                                     const CurrentSelectingWordModel& selectingWordModel) {
    const BoardTileModel* root = selectingWordModel.RootTile();
    return CheckThisWord(word, selectingWordModel.Direction(),
                         root ? root->Position() : BoardPositionModel{});
}

ConnectActionStatus BaseGamePlayModel::CheckThisWord(std::string_view word, WordDirection direction,
                                                     BoardPositionModel root) {
    WordModel* wordModel = HasThisWord(word);
    if (!wordModel)
        return ConnectActionStatus::WRONG_WORD;
    // Tested after the lookup and before anything is recorded, so a repeated word leaves the model
    // unchanged.
    if (IsFoundThisWord(word))
        return ConnectActionStatus::ALREADY_FOUND_WORD;
    AddToFoundWord(*wordModel, direction, root.x, root.y);
    return ConnectActionStatus::CORRECT_WORD;
}

void BaseGamePlayModel::AddToFoundWord(WordModel& wordModel, WordDirection solvedDirection,
                                       std::int32_t solvedStartPosX, std::int32_t solvedStartPosY) {
    wordModel.OnFoundThisWord(solvedDirection, solvedStartPosX, solvedStartPosY);
    // Stored before the callback runs, so an override in a derived mode already sees the word as
    // found and the unsolved count lowered.
    foundWords.push_back(wordModel.word);
    OnFoundAWordCallback(wordModel.word);
    // The tile told is the one at the word's own startPos, not at the solved start passed in. The
    // null check covers an empty cell or a position off the board.
    if (wordModel.Hinted() || wordModel.IsHiddenWord()) {
        if (BoardTileModel* start = _boardTileModels.At(wordModel.startPos))
            start->OnWordFound();
    }
}

bool BaseGamePlayModel::IsFoundThisWord(std::string_view word) const {
    return std::find(foundWords.begin(), foundWords.end(), word) != foundWords.end();
}

void BaseGamePlayModel::OnFoundAWordCallback(const std::string&) {}

// A level without words is won at once, since nothing is unsolved. Otherwise the status becomes
// PLAYING, even after a pause, and no event is raised.
GameStatus BaseGamePlayModel::CheckLevelStatus() {
    // The result is kept locally: the game screen drops the model from inside the status event.
    const GameStatus status = GetUnsolvedWordCount() <= 0 ? GameStatus::WIN : GameStatus::PLAYING;
    SetStatus(status, status == GameStatus::WIN);
    return status;
}

void BaseGamePlayModel::SetStatus(GameStatus status, bool raise) {
    _gameStatus = status;
    if (raise)
        OnGameStatusChangeEvent.Invoke(status);  // last: a subscriber may destroy this model
}

void BaseGamePlayModel::DoUpdate(float) {}

// Goes through the virtual overload, so a mode that overrides DoUpdate(float) also gets the
// platform clock's frames.
void BaseGamePlayModel::DoUpdate() {
    DoUpdate(Services::Get().Clock().DeltaTime());
}

int BaseGamePlayModel::GetUnsolvedWordCount() const {
    // Counted from the words themselves, so a found list holding strangers cannot end a level early.
    int unsolved = 0;
    // Compares by text, so if the level listed the same word twice, one find would settle both.
    for (const auto& w : _puzzleWords)
        unsolved += IsFoundThisWord(w->word) ? 0 : 1;
    return unsolved;
}

bool BaseGamePlayModel::IsTimeBased() const {
    return _gameMode == GameMode::TIME_PER_WORD || _gameMode == GameMode::TIME_PER_LEVEL ||
           _gameMode == GameMode::TIME_CHALLENGE;
}

// The result may be fractional: 5 words at 30 percent give 1.5. GetButterflyProgressToNextChest
// cuts that down to 1.
float BaseGamePlayModel::GetTargetWordCountForButterfly() const {
    return static_cast<float>(GetMaxWordCount()) *
           static_cast<float>(CurrentConfig().BUTTERFLY_REWARD_PERCENTAGE) / 100.0f;
}

float BaseGamePlayModel::GetButterflyProgressToNextChest() const {
    const int target = static_cast<int>(GetTargetWordCountForButterfly());
    // A target of 0 (a one-word level) means the first catch opens the chest: the bar is full.
    if (target <= 0)
        return 1.0f;
    // Not capped at 1: 3 caught with a target of 2 gives 1.5.
    return static_cast<float>(butterflyWordFound) / static_cast<float>(target);
}

// Takes the first match in list order, so repeated calls give the same word until it is found.
// Butterfly games try unfound butterfly words first and then fall back to the rest; null means
// every word is found.
WordModel* BaseGamePlayModel::GetRandomUnsolvedWord() const {
    if (_gameMode == GameMode::BUTTERFLY) {
        for (const auto& w : _puzzleWords)
            if (w->IsButterflyWord() && !IsFoundThisWord(w->word))
                return w.get();
    }
    for (const auto& w : _puzzleWords)
        if (!IsFoundThisWord(w->word))
            return w.get();
    return nullptr;
}

bool BaseGamePlayModel::CanPayBoost(CommodityType type) {
    InventoryManager* inventory = InventoryManager::Instance;
    if (!inventory) {
        Log::Error("BaseGamePlayModel cannot pay a boost: no inventory");
        return false;
    }
    if (inventory->GetQuantity(type) >= 1)
        return true;
    // Coins count only when no boost of this type is in stock. A type without an entry in the
    // price table cannot be bought with coins.
    const auto& costs = CurrentConfig().BOOST_COST_GOLD;
    auto it = costs.find(type);
    return it != costs.end() && inventory->GetQuantity(CommodityType::COIN) >= it->second;
}

// Call only after CanPayBoost has returned true for the same type: the inventory is used without a
// null check, and at() throws when the type has no price. Stock goes before coins, in the same
// order as in CanPayBoost.
void BaseGamePlayModel::PayBoost(CommodityType type, std::string_view context) {
    InventoryManager& inventory = *InventoryManager::Instance;
    if (inventory.GetQuantity(type) >= 1) {
        inventory.AdjustCommodity(type, -1, context);
        return;
    }
    inventory.AdjustCommodity(CommodityType::COIN, -CurrentConfig().BOOST_COST_GOLD.at(type), context);
}

UseBoostErrorCode BaseGamePlayModel::HintWord(WordModel& word) {
    if (!CanPayBoost(CommodityType::BOOST_HINT))
        return UseBoostErrorCode::NOT_ENOUGH;
    word.OnHinted();
    if (BoardTileModel* start = _boardTileModels.At(word.startPos))
        start->OnHinted();
    // Paid last, so the NOT_ENOUGH return above costs nothing and leaves the word unhinted.
    PayBoost(CommodityType::BOOST_HINT, KeyConstants::CONTEXT_USE_HINT);
    return UseBoostErrorCode::SUCCESS;
}

// Skips words already found or hinted, so each use moves on to the next one in list order. When
// none is left it returns ALREADY_USED without charging.
UseBoostErrorCode BaseGamePlayModel::UseHintBoost() {
    for (const auto& w : _puzzleWords)
        if (!IsFoundThisWord(w->word) && !w->Hinted())
            return HintWord(*w);
    return UseBoostErrorCode::ALREADY_USED;
}

UseBoostErrorCode BaseGamePlayModel::UseClearBoost() {
    if (clearBoostUsed)
        return UseBoostErrorCode::ALREADY_USED;
    if (!CanPayBoost(CommodityType::BOOST_CLEAR))
        return UseBoostErrorCode::NOT_ENOUGH;
    // Set only after the payment check, so a refused attempt does not use up the level's single
    // clear.
    clearBoostUsed = true;
    std::vector<BoardTileModel*> fakeTiles;
    for (int x = 0; x < _boardTileModels.Width(); ++x)
        for (int y = 0; y < _boardTileModels.Height(); ++y)
            if (BoardTileModel* t = _boardTileModels.At(x, y); t && t->IsFakeTile())
                fakeTiles.push_back(t);
    // The tiles were gathered column by column; unshuffled, the half cleared below would come from
    // the first columns.
    WordSearch::Utils::Shuffle(fakeTiles);
    if (fakeTiles.size() >= 2) {
        // Rounds down, so at least half of the fake tiles stay: of 7, 3 are cleared and 4 remain.
        const std::size_t half = fakeTiles.size() / 2;
        for (std::size_t i = 0; i < half; ++i)
            fakeTiles[i]->OnCleared();
    }
    PayBoost(CommodityType::BOOST_CLEAR, KeyConstants::CONTEXT_USE_CLEAR);
    return UseBoostErrorCode::SUCCESS;
}

GamePlayDataModel BaseGamePlayModel::ToDataModel() {
    GamePlayDataModel data;
    data.gameMode = _gameMode;
    // One number is enough because the board is square.
    data.boardSize = _boardTileModels.Width();
    for (const auto& w : _puzzleWords)
        data.words.push_back(w->ToRawData());
    data.boardTileData.reserve(
        static_cast<std::size_t>(_boardTileModels.Width() * _boardTileModels.Height()));
    // Columns outside, rows inside, the same order in which BoardModel indexes its cells. Empty
    // cells are skipped, so the list can be shorter than the size reserved above.
    for (int x = 0; x < _boardTileModels.Width(); ++x)
        for (int y = 0; y < _boardTileModels.Height(); ++y)
            if (BoardTileModel* t = _boardTileModels.At(x, y))
                data.boardTileData.push_back(t->ToRawData());
    data.foundWords = foundWords;
    data.butterflyFound = butterflyWordFound;
    data.butterflyBoxOpened = butterflyBoxOpened;
    data.theme = _theme;
    return data;
}

void BaseGamePlayModel::Save() {
    const std::string json = ToDataModel().ToJson().dump();
    Log::Info("BaseGamePlayModel Save: " + json);
    Services::Get().Store().SetString(KeyConstants::NORMAL_GAME_PLAY, json);
}

// Only logs; the status stays as it was. Modes that can lose override this.
void BaseGamePlayModel::OnCheatLoseLevel() {
    Log::Error("OnCheatLoseLevel - This mode cant lose");
}
