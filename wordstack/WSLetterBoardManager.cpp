// Word-stack board: construction, the stacking generator, shuffle, play and boosts.
#include "wordstack/WSLetterBoardManager.h"

#include <fmt/format.h>
#include <algorithm>
#include <array>
#include <deque>
#include <map>

#include "platform/Log.h"
#include "platform/RandomAndTime.h"

namespace {
bool Contains(const std::vector<std::string>& list, const std::string& word) {
    return std::find(list.begin(), list.end(), word) != list.end();
}
// Signed on purpose: callers compute values such as `x - Length(word)`, which would wrap around in
// an unsigned type.
int Length(const std::string& word) {
    return static_cast<int>(word.size());
}
}  // namespace

// ---- construction and generation

WSLetterBoardManager::WSLetterBoardManager(const WSLevelModel& levelModel, const IWSRemainingWords& owner,
                                           BoardChangeCallback onBoardChange,
                                           const WSLevelProgressDataModel* oldProgress)
    : _levelModel(levelModel), _wordStackGameManager(owner), _onBoardChange(std::move(onBoardChange)) {
    // A saved game wins over a fixed layout, and a fixed layout wins over the generator. Each
    // branch must set `_width` and `_height`, because the original size at the end is derived from
    // them.
    if (oldProgress) {
        _letterList = GeneratePuzzleFromLayout(oldProgress->Layout);
        hintedDataModels = oldProgress->HintedWords;
        const auto remaining = _wordStackGameManager.GetRemainWords();
        for (const auto& hint : hintedDataModels) {
            // Hints for words already found stay in the list but mark no tile. Clear entries must
            // be skipped because they carry 0, 0, which would mark the bottom left tile.
            if (hint.BoostType != CommodityType::BOOST_HINT || !Contains(remaining, hint.Word))
                continue;
            if (WSLetterModel* tile = _letterList.At({hint.PosX, hint.PosY}))
                tile->SetHinted(true);
        }
    } else if (_levelModel.HasPrefixLayout()) {
        _letterList = GeneratePuzzleFromLayout(*_levelModel.PrefixLayout);
    } else {
        GeneratedPuzzle puzzle;
        // Each attempt starts from a fresh copy of the word list. The generator draws a new word
        // order, reading order and positions every time, so a retry can succeed where the last run
        // failed.
        for (int attempt = 0; attempt < MAX_GENERATE_ATTEMPTS; ++attempt) {
            std::vector<std::string> words = _levelModel.WordList;
            puzzle = GeneratePuzzle(words, false);
            if (puzzle.success)
                break;
        }
        // A failed level still gets a board: the grid of the last attempt is kept, with whatever
        // letters that run managed to place.
        if (!puzzle.success)
            Log::Error("Init WSLetterBoardManager failed " + _levelModel.Id);
        // The generated grid keeps its full 10 x 13 cells, while `_width` and `_height` hold only
        // the part in use. Play code therefore loops to `_width` and `_height`, not to the grid's
        // own size.
        _letterList = std::move(puzzle.grid);
        _width = puzzle.width;
        _height = puzzle.height;
    }
    // These limits are set once and bound every later shuffle, so repeated shuffles can't let the
    // board grow step by step. A board 6 high may be reshuffled up to 7 high; one that is 13 high
    // stays at 13. For a saved game they come from the saved layout's size.
    originalWidth = _width;
    originalHeight = std::min(MAX_BOARD_HEIGHT, _height + EXTRA_HEIGHT_FOR_SHUFFLE);
}

// Checks stop at the first problem, and its text is returned. The constructor does not run this
// check itself, so a caller has to do it before building a board.
std::optional<std::string> WSLetterBoardManager::CheckLevel(const WSLevelModel& level) {
    const auto& words = level.WordList;
    if (words.empty())
        return std::string("no words");
    if (words.size() > WSLevelModel::MAX_WORDS)
        return fmt::format("{} words, at most {}", words.size(), WSLevelModel::MAX_WORDS);
    for (const auto& word : words) {
        if (word.empty())
            return std::string("an empty word");
        if (word.size() > WSLevelModel::MAX_WORD_SIZE)
            return fmt::format("a word of {} letters, at most {}", word.size(), WSLevelModel::MAX_WORD_SIZE);
    }
    // Width() measures row 0 alone, which is enough here because GeneratePuzzleFromLayout cuts
    // longer rows to that width. A 10 x 13 layout passes; an 11 x 13 one is refused.
    if (level.PrefixLayout &&
        (level.PrefixLayout->Width() > MAX_BOARD_WIDTH || level.PrefixLayout->Height() > MAX_BOARD_HEIGHT))
        return fmt::format("a layout of {} x {}, at most {} x {}", level.PrefixLayout->Width(),
                           level.PrefixLayout->Height(), MAX_BOARD_WIDTH, MAX_BOARD_HEIGHT);
    return std::nullopt;
}

// Row index is y and string index is x, so this is the reverse of SaveLayout. Only the first
// character of each string becomes a tile, and a row shorter than row 0 leaves its remaining cells
// empty.
WSLetterGrid WSLetterBoardManager::GeneratePuzzleFromLayout(const WSLayoutDataModel& layout) {
    _width = layout.Width();
    _height = layout.Height();
    WSLetterGrid grid(_width, _height);
    for (int y = 0; y < _height; ++y) {
        const auto& letters = layout.Rows[static_cast<std::size_t>(y)].Letters;
        // Rows longer than row 0 are cut to the board's width.
        const int count = std::min(_width, static_cast<int>(letters.size()));
        for (int x = 0; x < count; ++x)
            if (const auto& text = letters[static_cast<std::size_t>(x)]; !text.empty())
                grid.Put(WSLetterModel(x, y, text[0]));
    }
    return grid;
}

// Lays the words one at a time, making room among the tiles already there, and succeeds only if
// every word was laid completely. It works on its own grid, so a caller can throw a failed run
// away and try again.
WSLetterBoardManager::GeneratedPuzzle WSLetterBoardManager::GeneratePuzzle(std::vector<std::string>& words,
                                                                           bool isShuffle) const {
    WordStack::Utils::Shuffle(words);
    int maxWidth = MAX_BOARD_WIDTH;
    int maxHeight = MAX_BOARD_HEIGHT;
    if (isShuffle) {
        maxWidth = originalWidth;
        maxHeight = originalHeight;
        // The first word starts in the corner without a position search, so one wider than the
        // board trades places with a word that fits. If none fits, the order stays, and the check
        // further down turns a horizontal first word vertical.
        if (!words.empty() && Length(words[0]) > maxWidth) {
            auto fits = std::find_if(words.begin(), words.end(),
                                     [&](const std::string& w) { return Length(w) <= maxWidth; });
            if (fits != words.end())
                std::swap(words[0], *fits);
        }
    }
    IRandom& random = Services::Get().Random();
    GeneratedPuzzle out;
    out.grid = WSLetterGrid(maxWidth, maxHeight);
    WSLetterGrid& grid = out.grid;
    // Starting at -1 gives the first word direction 0; later words alternate between 0 and 1.
    int direction = -1;
    std::size_t placed = 0;
    for (const auto& listed : words) {
        direction = (direction + 1) % 2;
        auto wordDirection = static_cast<WordDirection>(direction);
        // The upper bound of Range is exclusive, as its use for picking a list index shows, so
        // this draws 0 or 1.
        const auto order = static_cast<WordOrder>(random.Range(0, 2));
        auto rule = static_cast<PlacementRule>(random.Range(0, 2));
        std::string word = listed;
        WSCell start{0, 0};
        // Tests the number of words placed, not the loop index: if the first word was abandoned,
        // the next one also starts at 0, 0.
        if (placed == 0) {
            if (wordDirection == WordDirection::HORIZONTAL && Length(word) > maxWidth) {
                Log::Info("Can't place horizontal -> try vertical instead");
                wordDirection = WordDirection::VERTICAL;
            }
        } else {
            // `wordDirection` and `rule` are passed by reference and come back as the pair the
            // position was found for. The rule drawn above thus matters only while no word has
            // been placed.
            start = GetNewWordStartPos(word, grid, maxWidth, maxHeight, wordDirection, rule);
        }
        // Remember the direction really used, so the next word alternates from that. If direction
        // 1 was wanted but only 0 had room, the next word tries 1 again.
        direction = ToInt(wordDirection);
        // No room in either direction. The word is not counted, so the whole run ends as
        // unsuccessful even though later words are still laid.
        if (start == WS_NO_CELL)
            continue;
        // Reversing after the position search is fine because the search uses only the word's
        // length.
        if (order == WordOrder::REVERSE)
            ReverseXor(word);
        const WSCell step = wordDirection == WordDirection::HORIZONTAL ? WSCell{1, 0} : WSCell{0, 1};
        bool complete = true;
        // An occupied cell is freed by the placement rule before its letter is written. A vertical
        // PUSH_UP word of 3 letters started under a tile pushes that tile up once per letter, 3
        // cells in all. A vertical INSERT shifts columns for its first letter only, since the
        // column it opens is then empty.
        for (int k = 0; k < Length(word); ++k) {
            const WSCell cell{start.x + k * step.x, start.y + k * step.y};
            // The generator never writes outside its grid: such a word is abandoned.
            if (!grid.Contains(cell) || (grid.Has(cell) && !ApplyPlacementRule(grid, cell, rule))) {
                complete = false;
                break;
            }
            grid.Put(WSLetterModel(cell.x, cell.y, word[static_cast<std::size_t>(k)]));
        }
        if (complete)
            ++placed;
    }
    out.width = GetCurrentMaxBoardWidth(grid);
    out.height = GetCurrentMaxBoardHeight(grid);
    // An empty word list also counts as success and gives width 0 and height 1.
    out.success = placed >= words.size();
    return out;
}

// ---- shuffle and saving

std::optional<WSPuzzleActionModel> WSLetterBoardManager::Shuffle(std::vector<std::string> words) {
    // Nothing of the board is touched until an attempt has succeeded, so a failed shuffle returns
    // with tiles and size as they were. `words` is this method's own copy, so the generator may
    // reorder it freely.
    GeneratedPuzzle puzzle;
    for (int attempt = 0; attempt < MAX_GENERATE_ATTEMPTS; ++attempt) {
        puzzle = GeneratePuzzle(words, true);
        if (puzzle.success)
            break;
    }
    if (!puzzle.success) {
        Log::Error("Shuffle WSLetterBoardManager failed " + _levelModel.Id);
        return std::nullopt;
    }
    _width = puzzle.width;
    _height = puzzle.height;
    WSLetterGrid& generated = puzzle.grid;
    WSLetterGrid next(_width, _height);
    WSPuzzleActionModel action(PuzzleActionType::SHUFFLE);
    std::vector<Move> moves;

    // The generated tiles of each letter in scan order, so every one is matched at most once.
    std::map<char, std::deque<WSCell>> free;
    // Tiles are collected column by column, bottom up, and the old board below is read in the same
    // order. The first A of the old board therefore goes to the first A of the new one, the second
    // to the second.
    for (int x = 0; x < generated.GridWidth(); ++x)
        for (int y = 0; y < generated.GridHeight(); ++y)
            if (const WSLetterModel* tile = generated.At({x, y}))
                free[tile->Letter()].push_back({x, y});
    // This loop uses the old grid's own size, because `_width` and `_height` already describe the
    // new board.
    for (int x = 0; x < _letterList.GridWidth(); ++x) {
        for (int y = 0; y < _letterList.GridHeight(); ++y) {
            const WSLetterModel* tile = _letterList.At({x, y});
            if (!tile)
                continue;
            auto it = free.find(tile->Letter());
            // The old board can hold more of a letter than the new one needs. With three A's
            // against two, the third gets no move and disappears with the old grid.
            if (it == free.end() || it->second.empty())
                continue;
            const WSCell to = it->second.front();
            it->second.pop_front();
            moves.push_back({tile->Pos(), to});
            // The tile stored is the generated one, which already carries its new position; the
            // old tile supplies only the letter to match and the starting cell of the move.
            next.Put(*generated.Take(to));
        }
    }
    // Letters the old board lacked (a board that was built incomplete, or a damaged save) still come in, so
    // every remaining word can be spelled again; they have no old cell.
    for (auto& [letter, cells] : free) {
        for (const WSCell to : cells) {
            moves.push_back({WS_NO_CELL, to});
            // The view plays this later, when the board may have changed again: it gets the letter here.
            action.Gems.emplace_back(to.x, to.y, letter);
            next.Put(*generated.Take(to));
        }
    }
    // Replace the board only now: both loops above still needed the old tiles or the generated
    // ones.
    _letterList = std::move(next);
    action.AddSwapGems(moves, _width, _height);
    return action;
}

// Writes the used part of the board, bottom row first, with an empty string for an empty cell.
// Hints are not part of the layout; a restored game takes them from the progress model's own list.
WSLayoutDataModel WSLetterBoardManager::SaveLayout() const {
    WSLayoutDataModel layout;
    layout.Rows.resize(static_cast<std::size_t>(std::max(0, _height)));
    for (int y = 0; y < _height; ++y) {
        auto& letters = layout.Rows[static_cast<std::size_t>(y)].Letters;
        letters.resize(static_cast<std::size_t>(std::max(0, _width)));
        for (int x = 0; x < _width; ++x)
            if (const WSLetterModel* tile = _letterList.At({x, y}))
                letters[static_cast<std::size_t>(x)] = std::string(1, tile->Letter());
    }
    return layout;
}

// ---- play

void WSLetterBoardManager::OnFoundWord(const std::string& word, const std::vector<WSCell>& cells) {
    // Copies are taken before each tile is destroyed, because the action needs their data after
    // the grid has let them go. Cells without a tile are skipped, so a cell listed twice is
    // reported once.
    std::vector<WSLetterModel> removed;
    for (const WSCell cell : cells) {
        if (const WSLetterModel* tile = _letterList.At(cell)) {
            removed.push_back(*tile);
            DestroyGem(*tile);
        }
    }
    if (!removed.empty()) {
        WSPuzzleActionModel destroy(PuzzleActionType::DESTROY_LETTER);
        destroy.AddGems(removed);
        destroy.AddWord(word);
        AddPuzzleAction(std::move(destroy));
    }
    // The owner must have taken `word` off its list before this call, otherwise the search for
    // moves and the reshuffle would count it again.
    const auto remaining = _wordStackGameManager.GetRemainWords();
    // After the last word nothing falls and nothing is reshuffled; only the destroy action is
    // reported.
    if (!remaining.empty()) {
        // Tiles must settle before the search for moves, since falling and closing can both form
        // and break up words. The queue then holds destroy, drop and, if needed, shuffle, in the
        // order they have to be played.
        DropGemDown();
        if (IsOutOfMove())
            if (auto shuffle = Shuffle(remaining))
                AddPuzzleAction(std::move(*shuffle));
    }
    ReportBatch();
}

void WSLetterBoardManager::DestroyGem(const WSLetterModel& tile) {
    _letterList.Take(tile.Pos());
}

// Columns must fall first: the closing step judges a column by its bottom cell alone, which is
// only valid once no tile hangs above a gap. The action is queued even if nothing moved.
void WSLetterBoardManager::DropGemDown() {
    std::vector<Move> moves;
    for (int x = 0; x < _width; ++x) {
        auto column = DropGemDownByColumn(x);
        moves.insert(moves.end(), column.begin(), column.end());
    }
    auto rows = DropGemDownByRow(moves);
    moves.insert(moves.end(), rows.begin(), rows.end());
    WSPuzzleActionModel action(PuzzleActionType::LETTER_DROP_DOWN);
    action.AddSwapGems(moves, _width, _height);
    AddPuzzleAction(std::move(action));
}

// Counts for each tile the empty cells beneath it. With tiles at y = 1 and 3 in a column 4 high,
// the gaps at 0 and 2 give falls of 1 and 2, so the tiles end at 0 and 1.
std::vector<WSPuzzleActionModel::Move> WSLetterBoardManager::DropGemDownByColumn(int x) {
    std::vector<int> fall(static_cast<std::size_t>(std::max(0, _height)), 0);
    for (int y = 0; y + 1 < _height; ++y) {
        if (_letterList.Has({x, y}))
            continue;
        for (int above = y + 1; above < _height; ++above)
            if (_letterList.Has({x, above}))
                ++fall[static_cast<std::size_t>(above)];
    }
    std::vector<Move> moves;
    // Goes bottom up, so the cell a tile falls into has already been vacated. Row 0 can't fall and
    // is left out.
    for (int y = 1; y < _height; ++y) {
        const int by = fall[static_cast<std::size_t>(y)];
        if (by > 0 && _letterList.Has({x, y})) {
            MoveTile({x, y}, {x, y - by});
            moves.push_back({WSCell{x, y}, WSCell{x, y - by}});
        }
    }
    return moves;
}

// Closes empty columns by shifting the tiles to their right. With columns 1 and 2 of a board 4
// wide empty, the tiles of column 3 shift by 2 into column 1. Returns only moves for tiles that
// had not fallen; for the others it edits `moves`.
std::vector<WSPuzzleActionModel::Move> WSLetterBoardManager::DropGemDownByRow(std::vector<Move>& moves) {
    const auto w = static_cast<std::size_t>(std::max(0, _width));
    const auto h = static_cast<std::size_t>(std::max(0, _height));
    std::vector<int> shift(w * h, 0);
    auto at = [&](int x, int y) -> int& {
        return shift[static_cast<std::size_t>(x) * h + static_cast<std::size_t>(y)];
    };
    // Column 0 is never closed: an emptied first column stays empty.
    for (int x = 1; x <= _width - 2; ++x) {
        if (_letterList.Has({x, 0}))
            continue;
        for (int right = x + 1; right < _width; ++right)
            for (int y = 0; y < _height; ++y)
                if (_letterList.Has({right, y}))
                    ++at(right, y);
    }
    std::vector<Move> added;
    // Goes left to right, so each target column is already free when the next one moves in.
    for (int x = 0; x < _width; ++x) {
        for (int y = 0; y < _height; ++y) {
            const int by = at(x, y);
            if (by <= 0 || !_letterList.Has({x, y}))
                continue;
            const WSCell target{x - by, y};
            // A tile that fell and then shifts must appear as one move, so its earlier entry gets
            // a new target. A fall from 3, 2 to 3, 0 followed by a shift of 1 becomes 3, 2 to 2,
            // 0.
            const int earlier = ThisLetterHasBeenDropDown(moves, {x, y});
            if (earlier >= 0)
                moves[static_cast<std::size_t>(earlier)][1].x = target.x;
            else
                added.push_back({WSCell{x, y}, target});
            MoveTile({x, y}, target);
        }
    }
    // `_width` is not reduced: the closed columns become empty columns at the right edge.
    return added;
}

// The tile carries its own position, and Put is given nothing else to place it by, so the position
// has to be updated first. An empty `from` does nothing.
void WSLetterBoardManager::MoveTile(WSCell from, WSCell to) {
    if (auto tile = _letterList.Take(from)) {
        tile->UpdatePos(to.x, to.y);
        _letterList.Put(*tile);
    }
}

// Compares with the target of each move, because the caller asks about the cell where the tile
// stands now, not where it started.
int WSLetterBoardManager::ThisLetterHasBeenDropDown(const std::vector<Move>& moves, WSCell cell) {
    for (std::size_t i = 0; i < moves.size(); ++i)
        if (moves[i][1] == cell)
            return static_cast<int>(i);
    return -1;
}

// One readable word is enough to go on. With no words left or no width it answers true, so
// OnFoundWord checks for remaining words before asking.
bool WSLetterBoardManager::IsOutOfMove() const {
    const auto remaining = _wordStackGameManager.GetRemainWords();
    if (remaining.empty() || _width <= 0)
        return true;
    return !ScanBoard(remaining, [](const std::string&) { return true; });
}

// Tries right, left, up and down from this cell, in that order. `x - n >= 0` excludes a leftward
// run that ends in column 0, such as x = 3 with 4 letters; ScanBoard meets that run from its other
// end, since each direction also accepts the word backwards. The same holds for row 0.
std::optional<WSSearchWordInfoModel> WSLetterBoardManager::CanMakeThisWord(int x, int y,
                                                                           const std::string& word) const {
    const int n = Length(word);
    if (_width >= x + n)
        if (auto found = CanMakeThisWordByDirection(x, y, word, n, 1, 0, WordDirection::HORIZONTAL))
            return found;
    if (x - n >= 0)
        if (auto found = CanMakeThisWordByDirection(x, y, word, n, -1, 0, WordDirection::HORIZONTAL))
            return found;
    if (_height >= y + n)
        if (auto found = CanMakeThisWordByDirection(x, y, word, n, 0, 1, WordDirection::VERTICAL))
            return found;
    if (y - n >= 0)
        if (auto found = CanMakeThisWordByDirection(x, y, word, n, 0, -1, WordDirection::VERTICAL))
            return found;
    return std::nullopt;
}

std::optional<WSSearchWordInfoModel> WSLetterBoardManager::CanMakeThisWordByDirection(
    int x, int y, const std::string& word, int length, int factorX, int factorY,
    WordDirection direction) const {
    std::string read;
    for (int k = 0; k < length; ++k) {
        const WSLetterModel* tile = _letterList.At({x + k * factorX, y + k * factorY});
        if (!tile)
            break;
        read += tile->Letter();
    }
    // A gap in the run leaves `read` too short. The zero check stops an empty word from matching
    // everywhere.
    if (Length(read) != length || length == 0)
        return std::nullopt;
    std::vector<WSCell> positions;
    if (read == word) {
        for (int k = 0; k < length; ++k)
            positions.push_back({x + k * factorX, y + k * factorY});
        return WSSearchWordInfoModel(word, std::move(positions), direction);
    }
    // The cells spell the word backwards, so positions are listed from the far end: reading TAC
    // rightward from x = 2 for the word CAT gives 4, 3, 2. Positions thus follow the word's own
    // letters, and UseHintBoost relies on the front being its first letter.
    if (std::equal(read.rbegin(), read.rend(), word.begin(), word.end())) {
        for (int k = length - 1; k >= 0; --k)
            positions.push_back({x + k * factorX, y + k * factorY});
        return WSSearchWordInfoModel(word, std::move(positions), direction);
    }
    return std::nullopt;
}

// Only looks up a word and its cells; the board, hints and queue stay unchanged.
std::optional<WSSearchWordInfoModel> WSLetterBoardManager::CheatSolveOneWord() const {
    const auto remaining = _wordStackGameManager.GetRemainWords();
    if (remaining.empty() || _width <= 0)
        return std::nullopt;
    return ScanBoard(remaining, [](const std::string&) { return true; });
}

template <class Accept>
std::optional<WSSearchWordInfoModel> WSLetterBoardManager::ScanBoard(const std::vector<std::string>& words,
                                                                     Accept accept) const {
    // The cell order decides before the word order: a later word in the list wins if it can be
    // read from a cell further left, or lower in the same column.
    for (int x = 0; x < _width; ++x) {
        for (int y = 0; y < _height; ++y) {
            if (!_letterList.Has({x, y}))
                continue;  // nothing can be read from an empty cell
            for (const auto& word : words)
                if (accept(word))
                    if (auto found = CanMakeThisWord(x, y, word))
                        return found;
        }
    }
    return std::nullopt;
}

void WSLetterBoardManager::ReportBatch() {
    // The queue is emptied before the callback runs, so actions added from within the callback
    // start a new batch instead of mixing with this one. An empty batch is reported too.
    std::vector<WSPuzzleActionModel> batch = std::move(puzzleActions);
    puzzleActions.clear();
    if (_onBoardChange)
        _onBoardChange(std::move(batch));
}

// ---- boosts

UseBoostErrorCode WSLetterBoardManager::UseHintBoost() {
    const auto remaining = _wordStackGameManager.GetRemainWords();
    if (remaining.empty())
        return UseBoostErrorCode::CANT_FIND_WORD;
    // Only words that can be read on the board right now and have no hint yet qualify, so a word
    // is hinted at most once. Both error returns come before any change.
    auto found = ScanBoard(
        remaining, [&](const std::string& w) { return !IsThisWordHinted(w, CommodityType::BOOST_HINT); });
    if (!found)
        return UseBoostErrorCode::CANT_FIND_WORD;
    const WSCell p = found->Positions.front();
    // The hint is kept in the list as well as on the tile, because a saved layout holds letters
    // only and the constructor marks the tile again from this entry.
    hintedDataModels.push_back({found->Word, p.x, p.y, CommodityType::BOOST_HINT});
    if (WSLetterModel* tile = _letterList.At(p))
        tile->SetHinted(true);
    Log::Infof("hintedLetter=== ({}, {}) {}", p.x, p.y, found->Word);
    WSPuzzleActionModel action(PuzzleActionType::HINT);
    action.AddHintedLetter(p);
    AddPuzzleAction(std::move(action));
    ReportBatch();
    return UseBoostErrorCode::SUCCESS;
}

UseBoostErrorCode WSLetterBoardManager::UseClearBoost() {
    const auto remaining = _wordStackGameManager.GetRemainWords();
    if (remaining.empty())
        return UseBoostErrorCode::CANT_FIND_WORD;
    auto notCleared = [&](const std::string& w) { return !IsThisWordHinted(w, CommodityType::BOOST_CLEAR); };
    std::string word;
    // Prefers a word that can be read on the board now. If there is none, any remaining word not
    // yet cleared will do, because this boost reports a word and needs no cell.
    if (auto found = ScanBoard(remaining, notCleared)) {
        word = found->Word;
    } else {
        auto it = std::find_if(remaining.begin(), remaining.end(), notCleared);
        if (it == remaining.end())
            return UseBoostErrorCode::CANT_FIND_WORD;
        word = *it;
    }
    Log::Info("UseClearBoost=== " + word);
    // No tile is removed here; the entry records that the word was used for this boost.
    hintedDataModels.push_back({word, 0, 0, CommodityType::BOOST_CLEAR});
    WSPuzzleActionModel action(PuzzleActionType::HINT_FULL_WORD);
    action.AddWord(word);
    AddPuzzleAction(std::move(action));
    ReportBatch();
    return UseBoostErrorCode::SUCCESS;
}

// Word and boost type must both match, so a word that had a hint can still be chosen by the clear
// boost, and the reverse.
bool WSLetterBoardManager::IsThisWordHinted(const std::string& word, CommodityType type) const {
    return std::any_of(hintedDataModels.begin(), hintedDataModels.end(),
                       [&](const WSHintDataModel& h) { return h.BoostType == type && h.Word == word; });
}

// Lists words in order of use. Entries are not dropped when a word is found, so found words can be
// among them.
std::vector<std::string> WSLetterBoardManager::GetHintedWordByBoost(CommodityType type) const {
    std::vector<std::string> words;
    for (const auto& h : hintedDataModels)
        if (h.BoostType == type)
            words.push_back(h.Word);
    return words;
}

// ---- generator steps

int WSLetterBoardManager::GetCurrentMaxBoardWidth(const WSLetterGrid& grid) {
    // Looks at the bottom row only, which gives the true width as long as every used column is
    // filled from the bottom.
    for (int x = grid.GridWidth() - 1; x >= 0; --x)
        if (grid.Has({x, 0}))
            return x + 1;
    return 0;
}

int WSLetterBoardManager::GetCurrentMaxBoardHeight(const WSLetterGrid& grid) {
    int top = 0;
    // `top` carries over between columns, so each later column is searched only down to the
    // highest tile so far. A highest tile at y = 4 gives 5; an empty grid gives 1.
    for (int x = 0; x < grid.GridWidth(); ++x)
        for (int y = grid.GridHeight() - 1; y >= top; --y)
            if (grid.Has({x, y})) {
                top = y;
                break;
            }
    return top + 1;
}

// Counts tiles from the bottom up to the first gap. A full column ends the loop only because Has
// answers false just above the grid.
int WSLetterBoardManager::GetCurrentMaxHeightOfThisColumn(const WSLetterGrid& grid, int x) {
    int y = 0;
    while (grid.Has({x, y}))
        ++y;
    return y;
}

int WSLetterBoardManager::GetMaxLetterOfThisRow(const WSLetterGrid& grid, int y) {
    int x = 0;
    while (grid.Has({x, y}))
        ++x;
    return x;
}

WSCell WSLetterBoardManager::GetNewWordStartPos(const std::string& word, const WSLetterGrid& grid,
                                                int maxWidth, int maxHeight, WordDirection& direction,
                                                PlacementRule& rule) {
    WSCell cell = GetNewWordStartPosByDirection(word, grid, maxWidth, maxHeight, direction, rule);
    // The second try uses the other direction, and the changed `direction` tells the caller how
    // the word will lie. If that fails too, it stays changed.
    if (cell == WS_NO_CELL) {
        direction = static_cast<WordDirection>((ToInt(direction) + 1) % 2);
        cell = GetNewWordStartPosByDirection(word, grid, maxWidth, maxHeight, direction, rule);
    }
    return cell;
}

WSCell WSLetterBoardManager::GetNewWordStartPosByDirection(const std::string& word, const WSLetterGrid& grid,
                                                           int maxWidth, int maxHeight,
                                                           WordDirection direction, PlacementRule& rule) {
    std::vector<PlacementRule> rules{PlacementRule::INSERT, PlacementRule::PUSH_UP};
    // Random order keeps either rule from being favoured; the second is tried only when the first
    // offers no position. `rule` ends as the one whose position is returned.
    WordStack::Utils::Shuffle(rules);
    rule = rules[0];
    for (const PlacementRule r : rules) {
        auto positions = GetAllPossiblePositionToPlaceWord(word, direction, r, grid, maxWidth, maxHeight);
        if (!positions.empty()) {
            rule = r;
            const int i = Services::Get().Random().Range(0, static_cast<int>(positions.size()));
            return positions[static_cast<std::size_t>(i)];
        }
    }
    return WS_NO_CELL;
}

std::vector<WSCell> WSLetterBoardManager::GetAllPossiblePositionToPlaceWord(const std::string& word,
                                                                            WordDirection direction,
                                                                            PlacementRule rule,
                                                                            const WSLetterGrid& grid,
                                                                            int maxWidth, int maxHeight) {
    const int n = Length(word);
    const int width = GetCurrentMaxBoardWidth(grid);
    auto columnHeight = [&](int x) { return GetCurrentMaxHeightOfThisColumn(grid, x); };
    std::vector<WSCell> cells;
    // A vertical INSERT opens one new column, so one must still be free. It goes in front of an
    // existing column, not after the last.
    if (direction == WordDirection::VERTICAL && rule == PlacementRule::INSERT) {
        if (width < maxWidth)
            for (int x = 0; x < width; ++x)
                if (columnHeight(x) + n <= maxHeight)
                    cells.push_back({x, 0});
    } else if (direction == WordDirection::VERTICAL && rule == PlacementRule::PUSH_UP) {
        // Only the two lowest heights among columns with room are used, which keeps the stack
        // level. Heights 2, 2, 3 and 5 offer the columns of height 2 and 3. A column of height 2
        // offers y = 0, 1 and 2, the last being on top of it.
        std::map<int, std::vector<int>> columnsByHeight;  // ordered by height
        for (int x = 0; x < width; ++x)
            if (const int h = columnHeight(x); h + n <= maxHeight)
                columnsByHeight[h].push_back(x);
        int groups = 0;
        for (const auto& [h, columns] : columnsByHeight) {
            if (groups++ == 2)
                break;
            for (const int x : columns)
                for (int y = 0; y <= h; ++y)
                    cells.push_back({x, y});
        }
    } else if (direction == WordDirection::HORIZONTAL && rule == PlacementRule::INSERT) {
        // A horizontal INSERT shifts the tiles right once per letter, so it needs n free columns:
        // width 6 takes 4 letters on a board of 10, but not 5.
        if (width + n <= maxWidth)
            for (int x = 0; x < width; ++x)
                cells.push_back({x, 0});
    } else if (direction == WordDirection::HORIZONTAL && rule == PlacementRule::PUSH_UP) {
        // A horizontal PUSH_UP adds one tile to each column it crosses, so each needs one free
        // cell on top.
        auto roomAbove = [&](int from, int to) {
            for (int c = from; c < to; ++c)
                if (columnHeight(c) + 1 > maxHeight)
                    return false;
            return true;
        };
        const int boardHeight = GetCurrentMaxBoardHeight(grid);
        for (int y = 0; y < boardHeight; ++y) {
            if (y == 0) {
                const int rowLength = GetMaxLetterOfThisRow(grid, 0);
                for (int x = 0; x < rowLength; ++x)
                    if (x + n <= maxWidth && roomAbove(x, x + n))
                        cells.push_back({x, 0});
            } else {
                // Above the bottom row a word starts at column 0 and needs n letters in a row
                // beneath it, so none of its letters hangs over a gap. Higher rows of filled
                // columns can't have longer runs, so the search can stop here.
                if (GetMaxLetterOfThisRow(grid, y - 1) < n)
                    break;
                if (roomAbove(0, n))
                    cells.push_back({0, y});
            }
        }
    }
    return cells;
}

bool WSLetterBoardManager::ApplyPlacementRule(WSLetterGrid& grid, WSCell cell, PlacementRule rule) {
    if (rule == PlacementRule::PUSH_UP) {
        // Goes from the top down, so each tile moves into a cell that has just been freed. A
        // refused swap makes the caller abandon the word.
        for (int y = grid.GridHeight() - 1; y >= cell.y; --y)
            if (grid.Has({cell.x, y}) && !SwapTileWhenGenerateBoard({cell.x, y}, {cell.x, y + 1}, grid))
                return false;
        return true;
    }
    if (rule == PlacementRule::INSERT) {
        // Moves whole columns, rightmost first, so none lands on another. With columns 0 to 2 in
        // use and the cell in column 1, column 2 goes to 3 and column 1 to 2, leaving column 1
        // empty.
        for (int x = grid.GridWidth() - 1; x >= cell.x; --x)
            for (int y = 0; y < grid.GridHeight(); ++y)
                if (grid.Has({x, y}) && !SwapTileWhenGenerateBoard({x, y}, {x + 1, y}, grid))
                    return false;
        return true;
    }
    return true;
}

void WSLetterBoardManager::ReverseXor(std::string& word) {
    const std::size_t n = word.size();
    // The condition means 2i + 1 < n, so a middle letter stays put: 5 letters take two swaps.
    // Written without `n - 1`, it also holds for an empty word, where that would wrap around.
    for (std::size_t i = 0; i + 1 + i < n; ++i)
        std::swap(word[i], word[n - 1 - i]);
}
