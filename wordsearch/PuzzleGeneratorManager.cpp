// Level generation for the word search.
//
// Sections: level table, level parameters, word list, board placement, models.
#include "wordsearch/PuzzleGeneratorManager.h"

#include <fmt/format.h>
#include <algorithm>

#include "foundation/GameConstants.h"
#include "platform/Log.h"
#include "platform/RandomAndTime.h"
#include "platform/Services.h"
#include "profile/NewPlayerInventory.h"
#include "wordsearch/ButterflyGamePlayModel.h"
#include "wordsearch/CurrentSelectingWordModel.h"
#include "wordsearch/DictionaryManager.h"
#include "wordsearch/HiddenLetterGamePlayModel.h"
#include "wordsearch/TimePerWordGamePlayModel.h"

namespace {
constexpr int PLACEMENT_DIRECTION_TRIES = 10;
constexpr int PLACEMENT_POSITION_TRIES = 10;
// Rows past this one are extrapolated from rows 1 to 19.
constexpr int BASE_ROW = PuzzleGeneratorManager::MAX_SAMPLE_LEVEL - 1;

int ClampLength(int length) {
    return std::clamp(length, GameConstants::MIN_WORD_LENGTH, GameConstants::MAX_WORD_LENGTH);
}
}  // namespace

// ---- Level table ----

bool PuzzleGeneratorManager::LoadLevelData() {
    levelData.reset();
    const std::string path = std::string(levelDataFilePath) + std::string(levelDataFileExtension);
    const auto text = Services::Instance ? Services::Instance->Files().ReadContent(path) : std::nullopt;
    if (!text) {
        Log::Error("Cannot find file!");
        levelDataError = "Cannot find file! " + path;
        return false;
    }
    LevelDataModelWrapper wrapper;
    try {
        wrapper.FromJson(JsonRead::ParseObject(*text));
    } catch (const JsonTypeError& e) {
        levelDataError = fmt::format("Level table {} cannot be read: {}", path, e.what());
        Log::Error(levelDataError);
        return false;
    }
    if (wrapper.items.empty()) {
        levelDataError = fmt::format("Level table {} has no rows", path);
        Log::Error(levelDataError);
        return false;
    }
    if (static_cast<int>(wrapper.items.size()) < BASE_ROW)
        Log::Warningf("Level table has {} rows; levels past it are extrapolated from its last row",
                      wrapper.items.size());
    Log::Info("Data loaded, levelData contains: " + std::to_string(wrapper.items.size()) + " entries");
    levelData = std::move(wrapper);
    levelDataError.clear();
    return true;
}

void PuzzleGeneratorManager::SetLevelData(std::optional<LevelDataModelWrapper> data) {
    levelData = std::move(data);
    levelDataError.clear();
}

// ---- Level parameters ----

std::optional<LevelDataModel> PuzzleGeneratorManager::GetLevelDataModel(int level) {
    if (!levelData)
        return std::nullopt;
    if (level < 1)
        level = 1;
    if (level > static_cast<int>(levelData->items.size()))
        return std::nullopt;
    return levelData->items[static_cast<std::size_t>(level - 1)];
}

LevelDataModel PuzzleGeneratorManager::GenerateLevelDataModel(int level) {
    if (!levelData || levelData->items.empty()) {
        Log::Errorf("GenerateLevelDataModel level {} has no level table to extrapolate from", level);
        LevelDataModel row;
        row.Level = level;
        return row;
    }
    const auto& rows = levelData->items;
    const int rowCount = static_cast<int>(rows.size());
    const LevelDataModel& base = rows[static_cast<std::size_t>(std::min(BASE_ROW, rowCount) - 1)];
    const int levelOdd = level % MAX_SAMPLE_LEVEL;
    const int levelMultiplier = level / MAX_SAMPLE_LEVEL;
    const LevelDataModel& pattern =
        (levelOdd == 0 || levelOdd > rowCount) ? base : rows[static_cast<std::size_t>(levelOdd - 1)];

    LevelDataModel row;
    row.Level = level;
    row.Point = std::min(CurrentConfig().MAX_POINT_PER_LEVEL, pattern.Point + levelMultiplier * base.Point);
    row.MinLetters = 3;
    row.MaxLetters = std::min(base.MaxLetters + levelMultiplier, GameConstants::MAX_WORD_LENGTH);
    if (row.MaxLetters == GameConstants::MAX_WORD_LENGTH)
        row.MaxLetters = Services::Instance->Random().Range(GameConstants::MAX_WORD_LENGTH - 2,
                                                            GameConstants::MAX_WORD_LENGTH + 1);
    row.BoardSize = std::min(base.BoardSize + levelMultiplier, GameConstants::MAX_BOARD_SIZE);
    row.GameMode = pattern.GameMode;
    Log::Info("GenerateLevelDataModel== level " + std::to_string(level) + " levelMultiplier " +
              std::to_string(levelMultiplier) + " levelOdd " + std::to_string(levelOdd));
    return row;
}

LevelDataModel PuzzleGeneratorManager::LevelParameters(int level) {
    const auto fromTable = GetLevelDataModel(level);
    LevelDataModel row = fromTable ? *fromTable : GenerateLevelDataModel(level);
    // Rows outside the lengths the dictionary has would ask for lists that do not exist.
    const LevelDataModel before = row;
    row.MinLetters = ClampLength(row.MinLetters);
    row.MaxLetters = std::clamp(row.MaxLetters, row.MinLetters, GameConstants::MAX_WORD_LENGTH);
    row.BoardSize = std::max(row.BoardSize, 1);
    row.Point = std::max(row.Point, 0);
    if (row.MinLetters != before.MinLetters || row.MaxLetters != before.MaxLetters ||
        row.BoardSize != before.BoardSize || row.Point != before.Point)
        Log::Warningf("Level table row {} is out of range; using letters {} to {}, board {}, budget {}",
                      level, row.MinLetters, row.MaxLetters, row.BoardSize, row.Point);
    return row;
}

GameMode PuzzleGeneratorManager::ParseLevelMode(std::string_view name) {
    for (GameMode mode : {GameMode::NORMAL, GameMode::BUTTERFLY, GameMode::TIME_PER_WORD,
                          GameMode::TIME_PER_LEVEL, GameMode::HIDDEN_LETTER})
        if (EnumName(mode) == name)
            return mode;
    Log::Errorf("Level table mode \"{}\" is not a level mode; the level plays as NORMAL", name);
    return GameMode::NORMAL;
}

// ---- Word list ----

std::vector<std::string> PuzzleGeneratorManager::GeneratePuzzleWords(int points, int minLetters,
                                                                     int maxLetters) {
    minLetters = ClampLength(minLetters);
    maxLetters = std::clamp(maxLetters, minLetters, GameConstants::MAX_WORD_LENGTH);
    std::vector<std::pair<int, int>> counts;  // (length, count), longest first
    for (int length = maxLetters; length >= minLetters; --length)
        counts.emplace_back(length, 0);
    auto add = [&counts](int length) {
        for (auto& [l, c] : counts)
            if (l == length) {
                ++c;
                return;
            }
        counts.emplace_back(length, 1);
    };

    for (int length = maxLetters; length >= minLetters; --length)
        if (points >= length) {
            add(length);
            points -= length;
        }
    IRandom& random = Services::Instance->Random();
    while (points >= 3) {
        const int high = std::min(maxLetters, points);
        // A budget left below the shortest length takes one shortest word.
        const int length = high < minLetters ? minLetters : random.Range(minLetters, high + 1);
        add(length);
        points -= length;
    }

    std::vector<std::string> words;
    std::string perLength;
    int letters = 0;
    for (const auto& [length, count] : counts) {
        perLength += fmt::format("{0} Letter: {1}\n", length, count);
        if (count <= 0)
            continue;
        std::vector<std::string> drawn =
            DictionaryManager::Instance ? DictionaryManager::Instance->GetRandomWordsByLength(length, count)
                                        : std::vector<std::string>{};
        for (auto& w : drawn) {
            letters += static_cast<int>(w.size());
            words.push_back(std::move(w));
        }
    }
    if (!DictionaryManager::Instance)
        Log::Error("GeneratePuzzleWords has no dictionary");
    Log::Info(fmt::format("GeneratePuzzleWords RequirePoint: {0} FinalPoint: {1} WordCount: {2} \n{3}",
                          points, letters, words.size(), perLength));
    return words;
}

std::vector<std::string> PuzzleGeneratorManager::GenerateRandomWordByLength(int minLetter, int maxLetter,
                                                                            int maxCount) {
    minLetter = ClampLength(minLetter);
    maxLetter = std::clamp(maxLetter, minLetter, GameConstants::MAX_WORD_LENGTH);
    const int length = Services::Instance->Random().Range(minLetter, maxLetter + 1);
    if (!DictionaryManager::Instance) {
        Log::Error("GenerateRandomWordByLength has no dictionary");
        return {};
    }
    return DictionaryManager::Instance->GetRandomWordsByLength(length, maxCount);
}

// ---- Board placement ----

std::pair<int, int> PuzzleGeneratorManager::GetCharPasFactorBaseOnWordDirection(WordDirection direction) {
    return CurrentSelectingWordModel::GetCharPasFactorBaseOnWordDirection(direction);
}

BoardPositionModel PuzzleGeneratorManager::GetPosFromArrayIndex(int index, int width, int) {
    if (width <= 0)
        return {};
    return {index / width, index % width};
}

bool PuzzleGeneratorManager::TryPlaceWord(BoardModel& board, const std::string& word, bool randomDirection,
                                          int& direction, WordModel& model) {
    IRandom& random = Services::Instance->Random();
    const int n = static_cast<int>(word.size());
    std::vector<std::pair<int, int>> newlyFilled;
    newlyFilled.reserve(word.size());
    for (int directionTry = 0; directionTry < PLACEMENT_DIRECTION_TRIES; ++directionTry) {
        direction = randomDirection ? random.Range(0, 8) : (direction + 1) % 8;
        const auto [dx, dy] = GetCharPasFactorBaseOnWordDirection(static_cast<WordDirection>(direction));
        for (int positionTry = 0; positionTry < PLACEMENT_POSITION_TRIES; ++positionTry) {
            const int x = random.Range(0, board.Width());
            const int y = random.Range(0, board.Height());
            if (!board.Contains(x + (n - 1) * dx, y + (n - 1) * dy))
                continue;
            newlyFilled.clear();
            bool placed = true;
            for (int i = 0; i < n; ++i) {
                const int cx = x + i * dx;
                const int cy = y + i * dy;
                const char letter = word[static_cast<std::size_t>(i)];
                if (BoardTileModel* tile = board.At(cx, cy)) {
                    if (tile->Letter() == letter)
                        continue;  // words may share a cell where their letters agree
                    placed = false;
                    break;
                }
                board.Set(cx, cy,
                          std::make_unique<BoardTileModel>(CharacterModel{static_cast<char16_t>(letter)},
                                                           BoardPositionModel{cx, cy}, false,
                                                           TileDisplayType::NORMAL));
                newlyFilled.emplace_back(cx, cy);
            }
            if (!placed) {
                for (const auto& [cx, cy] : newlyFilled)
                    board.Clear(cx, cy);
                continue;
            }
            model.SetPosition({x, y}, static_cast<WordDirection>(direction));
            return true;
        }
    }
    return false;
}

BoardModel PuzzleGeneratorManager::GeneratePuzzleBoard(BoardSize& boardSize,
                                                       const std::vector<std::string>& input,
                                                       bool forceOtherLetterAsChosenWord,
                                                       WordList& wordModels) {
    std::vector<std::string> words;
    words.reserve(input.size());
    for (const auto& w : input) {
        if (w.empty())
            Log::Error("GeneratePuzzleBoard skips an empty word");
        else
            words.push_back(w);
    }
    boardSize.width = std::max(boardSize.width, 1);
    boardSize.height = std::max(boardSize.height, 1);
    for (;;) {
        BoardModel board(boardSize.width, boardSize.height);
        wordModels.clear();
        wordModels.reserve(words.size());
        int direction = 0;
        bool allPlaced = true;
        for (const auto& word : words) {
            auto model = std::make_unique<WordModel>(word);
            if (!TryPlaceWord(board, word, forceOtherLetterAsChosenWord, direction, *model)) {
                Log::Error("Cant place this word: " + word);
                boardSize.width += 1;
                boardSize.height += 1;
                allPlaced = false;
                break;
            }
            wordModels.push_back(std::move(model));
        }
        if (!allPlaced)
            continue;
        const std::string_view fillLetters = forceOtherLetterAsChosenWord && !words.empty()
                                                 ? std::string_view(words.front())
                                                 : std::string_view();
        for (int x = 0; x < board.Width(); ++x)
            for (int y = 0; y < board.Height(); ++y)
                if (!board.At(x, y))
                    board.Set(x, y,
                              std::make_unique<BoardTileModel>(
                                  CharacterModel{
                                      static_cast<char16_t>(WordSearch::Utils::RandomCharacter(fillLetters))},
                                  BoardPositionModel{x, y}, true, TileDisplayType::NORMAL));
        return board;
    }
}

// ---- Models ----

std::unique_ptr<BaseGamePlayModel> PuzzleGeneratorManager::CreateModelForMode(GameMode mode) {
    switch (mode) {
        case GameMode::BUTTERFLY:
            return std::make_unique<ButterflyGamePlayModel>();
        case GameMode::TIME_PER_WORD:
            return std::make_unique<TimePerWordGamePlayModel>();
        case GameMode::TIME_PER_LEVEL:
            return std::make_unique<TimePerLevelGamePlayModel>();
        case GameMode::HIDDEN_LETTER:
            return std::make_unique<HiddenLetterGamePlayModel>();
        case GameMode::TIME_CHALLENGE:
            return std::make_unique<TimeChallengeGamePlayModel>();
        case GameMode::NORMAL:
        case GameMode::TOTAL:
            break;
    }
    return std::make_unique<BaseGamePlayModel>();
}

std::unique_ptr<BaseGamePlayModel> PuzzleGeneratorManager::GenerateGamePlayBaseOnLevel(int level) {
    if (!levelData && !LoadLevelData())
        return nullptr;
    if (levelData->items.empty()) {
        levelDataError = "Level table has no rows";
        Log::Error(levelDataError);
        return nullptr;
    }
    const LevelDataModel row = LevelParameters(level);
    std::vector<std::string> words = GeneratePuzzleWords(row.Point, row.MinLetters, row.MaxLetters);
    if (words.empty()) {
        Log::Errorf("GenerateGamePlayBaseOnLevel level {} has no words", level);
        return nullptr;
    }
    BoardSize size{row.BoardSize, row.BoardSize};
    WordList wordModels;
    BoardModel board = GeneratePuzzleBoard(size, words, false, wordModels);
    const GameMode mode = ParseLevelMode(row.GameMode);
    auto model = CreateModelForMode(mode);
    Log::Info(fmt::format("GenerateGamePlayBaseOnLevel level: {0} gameMode: {1}", level, EnumName(mode)));
    model->Init(mode, size, std::move(wordModels), std::move(board), 0, false, false);
    return model;
}

std::unique_ptr<BaseGamePlayModel> PuzzleGeneratorManager::GenerateTimeChallengePlayMode(
    const TimeChallengeConfigModel& config) {
    const int minSide = std::max(config.minBoardSize, 1);
    const int maxSide = std::max(config.maxBoardSize, minSide);
    const int side = Services::Instance->Random().Range(minSide, maxSide + 1);
    std::vector<std::string> words = GenerateRandomWordByLength(config.minLetter, config.maxLetter, 1);
    if (words.empty()) {
        Log::Error("GenerateTimeChallengePlayMode has no word");
        return nullptr;
    }
    BoardSize size{side, side};
    WordList wordModels;
    BoardModel board = GeneratePuzzleBoard(size, words, true, wordModels);
    auto model = std::make_unique<TimeChallengeGamePlayModel>();
    Log::Info("GenerateTimeChallengePlayMode");
    model->Init(GameMode::TIME_CHALLENGE, size, std::move(wordModels), std::move(board), 0, false, false);
    return model;
}
