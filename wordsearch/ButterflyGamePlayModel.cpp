// Butterfly mode.
#include "wordsearch/ButterflyGamePlayModel.h"

#include "platform/Log.h"
#include "platform/Services.h"
#include "profile/AccountManager.h"

// Marks one puzzle word at a time as the butterfly word and counts how often it is found. A new
// level gets its first mark at random. A resumed level restores only the count and the box flag
// and draws no new word. Each find passes the mark to an unfound word until the target is reached,
// which opens the chest and ends both the counting and the passing on. Hints go to the marked word
// first.
void ButterflyGamePlayModel::Init(GameMode gameMode, BoardSize boardSize, WordList puzzleWords,
                                  BoardModel boardTileModels, std::int32_t butterflyFoundCount,
                                  bool butterflyBoxOpened_, bool isOldLevel) {
    BaseGamePlayModel::Init(gameMode, boardSize, std::move(puzzleWords), std::move(boardTileModels),
                            butterflyFoundCount, butterflyBoxOpened_, isOldLevel);
    if (isOldLevel) {
        butterflyWordFound = butterflyFoundCount;
        butterflyBoxOpened = butterflyBoxOpened_;
        return;
    }
    if (!_puzzleWords.empty()) {
        const int index = Services::Get().Random().Range(0, static_cast<int>(_puzzleWords.size()));
        _puzzleWords[static_cast<std::size_t>(index)]->ChangeWordType(WordType::BUTTERFLY);
    }
}

WordModel* ButterflyGamePlayModel::CurrentButterflyWord() const {
    for (const auto& w : _puzzleWords)
        if (w->IsButterflyWord())
            return w.get();
    return nullptr;
}

void ButterflyGamePlayModel::OnFoundAWordCallback(const std::string& word) {
    // Looked up once, before another word can be marked. At the end two words may carry the
    // butterfly, and a second lookup could return the new one.
    WordModel* butterfly = CurrentButterflyWord();
    if (!butterfly || butterfly->word != word)
        return;
    if (!butterflyBoxOpened) {
        butterflyWordFound += 1;
        const int target = static_cast<int>(GetTargetWordCountForButterfly());
        // With a target of 3, finds 1 and 2 pass the butterfly on and find 3 opens the chest.
        if (butterflyWordFound < target) {
            OnButterflyCatchedEvent.Invoke(butterflyWordFound, target, nullptr);
            std::vector<WordModel*> unfound;
            for (const auto& w : _puzzleWords)
                if (!IsFoundThisWord(w->word))
                    unfound.push_back(w.get());
            if (!unfound.empty()) {
                const int index = Services::Get().Random().Range(0, static_cast<int>(unfound.size()));
                unfound[static_cast<std::size_t>(index)]->ChangeWordType(WordType::BUTTERFLY);
            }
        } else {
            std::vector<RewardItemModel> rewards;
            rewards = AccountManager::Get().OpenButterflyChest();
            butterflyBoxOpened = true;
            // The rewards are a local vector, so a listener must not keep the pointer. The count
            // is reset afterwards so that the event still carries the full number.
            OnButterflyCatchedEvent.Invoke(butterflyWordFound, target, &rewards);
            butterflyWordFound = 0;
        }
    }
    butterfly->ChangeWordType(WordType::NORMAL);
}

UseBoostErrorCode ButterflyGamePlayModel::UseHintBoost() {
    WordModel* butterfly = CurrentButterflyWord();
    // A marked word that is already hinted or found falls through to the base hint.
    if (butterfly && !butterfly->Hinted() && !IsFoundThisWord(butterfly->word))
        return HintWord(*butterfly);
    return BaseGamePlayModel::UseHintBoost();
}
