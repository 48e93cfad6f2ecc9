// The word-stack board: building it (saved game, fixed layout or the stacking generator), shuffling it, and
// play (found words, falling tiles, closing columns, automatic reshuffle, hint and clear boosts).
//
// Sections: construction and generation | shuffle and saving | play | boosts | generator steps.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Enums.h"
#include "wordstack/IWSRemainingWords.h"
#include "wordstack/WSHintDataModel.h"
#include "wordstack/WSLetterGrid.h"
#include "wordstack/WSLevelModel.h"
#include "wordstack/WSLevelProgressDataModel.h"
#include "wordstack/WSPuzzleActionModel.h"
#include "wordstack/WSSearchWordInfoModel.h"

class WSLetterBoardManager final {
public:
    using PlacementRule = ::WSPlacementRule;
    using WordDirection = ::WSLayDirection;
    using WordOrder = ::WSWordOrder;
    using PuzzleActionType = ::WSPuzzleActionType;
    using Move = WSPuzzleActionModel::Move;
    using BoardChangeCallback = std::function<void(std::vector<WSPuzzleActionModel>)>;

    static constexpr int MAX_BOARD_WIDTH = 10;
    static constexpr int MAX_BOARD_HEIGHT = 13;
    static constexpr int EXTRA_HEIGHT_FOR_SHUFFLE = 1;
    static constexpr int MAX_GENERATE_ATTEMPTS = 20;

    struct GeneratedPuzzle {
        WSLetterGrid grid;
        int width = 0;
        int height = 0;
        bool success = false;
    };

    // `owner` (not owned) answers the remaining words and must outlive the board. `oldProgress` may be null.
    WSLetterBoardManager(const WSLevelModel& levelModel, const IWSRemainingWords& owner,
                         BoardChangeCallback onBoardChange, const WSLevelProgressDataModel* oldProgress);
    WSLetterBoardManager(const WSLetterBoardManager&) = delete;
    WSLetterBoardManager& operator=(const WSLetterBoardManager&) = delete;

    int Width() const { return _width; }
    int Height() const { return _height; }
    int OriginalWidth() const { return originalWidth; }
    int OriginalHeight() const { return originalHeight; }
    const WSLetterGrid& LetterList() const { return _letterList; }
    const WSLevelModel& LevelModel() const { return _levelModel; }

    // ---- construction and generation
    // Why a board cannot be built from `level`: no words, an empty word, more than WSLevelModel::MAX_WORDS
    // words or one longer than MAX_WORD_SIZE, a fixed layout wider than MAX_BOARD_WIDTH or higher than
    // MAX_BOARD_HEIGHT. Nothing when it can.
    static std::optional<std::string> CheckLevel(const WSLevelModel& level);
    // A grid exactly as large as the layout; sets the width and height.
    WSLetterGrid GeneratePuzzleFromLayout(const WSLayoutDataModel& layout);
    // One generator run over `words` (shuffled in place); the board itself is not changed.
    GeneratedPuzzle GeneratePuzzle(std::vector<std::string>& words, bool isShuffle) const;

    // ---- shuffle and saving
    // Rebuilds the board from `words` (the words not found yet); nothing when no attempt succeeds.
    std::optional<WSPuzzleActionModel> Shuffle(std::vector<std::string> words);
    WSLayoutDataModel SaveLayout() const;

    // ---- play
    void OnFoundWord(const std::string& word, const std::vector<WSCell>& cells);
    void DestroyGem(const WSLetterModel& tile);
    void DropGemDown();
    std::vector<Move> DropGemDownByColumn(int x);
    std::vector<Move> DropGemDownByRow(std::vector<Move>& moves);
    void MoveTile(WSCell from, WSCell to);
    static int ThisLetterHasBeenDropDown(const std::vector<Move>& moves, WSCell cell);
    void AddPuzzleAction(WSPuzzleActionModel action) { puzzleActions.push_back(std::move(action)); }
    bool IsOutOfMove() const;
    std::optional<WSSearchWordInfoModel> CanMakeThisWord(int x, int y, const std::string& word) const;
    std::optional<WSSearchWordInfoModel> CanMakeThisWordByDirection(int x, int y, const std::string& word,
                                                                    int length, int factorX, int factorY,
                                                                    WordDirection direction) const;
    std::optional<WSSearchWordInfoModel> CheatSolveOneWord() const;

    // ---- boosts
    UseBoostErrorCode UseHintBoost();
    UseBoostErrorCode UseClearBoost();
    bool IsThisWordHinted(const std::string& word, CommodityType type) const;
    const std::vector<WSHintDataModel>& GetHintedWordData() const { return hintedDataModels; }
    std::vector<std::string> GetHintedWordByBoost(CommodityType type) const;

    // ---- generator steps (public for the tools and tests)
    static int GetCurrentMaxBoardWidth(const WSLetterGrid& grid);
    static int GetCurrentMaxBoardHeight(const WSLetterGrid& grid);
    static int GetCurrentMaxHeightOfThisColumn(const WSLetterGrid& grid, int x);
    static int GetMaxLetterOfThisRow(const WSLetterGrid& grid, int y);
    static WSCell GetNewWordStartPos(const std::string& word, const WSLetterGrid& grid, int maxWidth,
                                     int maxHeight, WordDirection& direction, PlacementRule& rule);
    static WSCell GetNewWordStartPosByDirection(const std::string& word, const WSLetterGrid& grid,
                                                int maxWidth, int maxHeight, WordDirection direction,
                                                PlacementRule& rule);
    static std::vector<WSCell> GetAllPossiblePositionToPlaceWord(const std::string& word,
                                                                 WordDirection direction, PlacementRule rule,
                                                                 const WSLetterGrid& grid, int maxWidth,
                                                                 int maxHeight);
    static bool ApplyPlacementRule(WSLetterGrid& grid, WSCell cell, PlacementRule rule);
    static bool SwapTileWhenGenerateBoard(WSCell from, WSCell to, WSLetterGrid& grid) {
        return grid.Swap(from, to);
    }
    static void ReverseXor(std::string& word);

private:
    // The first (cell, word) of the board scan whose word passes `accept`.
    template <class Accept>
    std::optional<WSSearchWordInfoModel> ScanBoard(const std::vector<std::string>& words,
                                                   Accept accept) const;
    void ReportBatch();

    int _width = 0;
    int _height = 0;
    WSLevelModel _levelModel;
    WSLetterGrid _letterList;
    const IWSRemainingWords& _wordStackGameManager;
    std::vector<WSPuzzleActionModel> puzzleActions;
    BoardChangeCallback _onBoardChange;
    std::vector<WSHintDataModel> hintedDataModels;
    int originalWidth = 0;
    int originalHeight = 0;
};
