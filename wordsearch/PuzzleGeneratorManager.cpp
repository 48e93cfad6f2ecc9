// Level generation for the word search.
//
// Sections: level table, level parameters, word list, board placement, models.
#include "wordsearch/PuzzleGeneratorManager.h"

#include <fmt/format.h>
#include <algorithm>
#include <cstdint>
#include <limits>

#include "foundation/GameConstants.h"
#include "platform/Log.h"
#include "platform/RandomAndTime.h"
#include "platform/Services.h"
#include "profile/NewPlayerInventory.h"
#include "wordsearch/ButterflyGamePlayModel.h"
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

int ClampSide(int side) {
    return std::clamp(side, PuzzleGeneratorManager::MIN_BOARD_SIDE, PuzzleGeneratorManager::MAX_BOARD_SIDE);
}

int SaturateToInt(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

// ---- Level table ----

PuzzleGeneratorManager* PuzzleGeneratorManager::Instance = nullptr;

PuzzleGeneratorManager::PuzzleGeneratorManager() {
    Instance = this;
}

PuzzleGeneratorManager::~PuzzleGeneratorManager() {
    if (Instance == this)
        Instance = nullptr;
}

bool PuzzleGeneratorManager::LoadLevelData() {
    _levelData.reset();
    const std::string path = std::string(levelDataFilePath) + std::string(levelDataFileExtension);
    const auto text = Services::Get().Files().ReadContent(path);
    if (!text) {
        Log::Error("Cannot find file!");
        _levelDataError = "Cannot find file! " + path;
        return false;
    }
    LevelDataModelWrapper wrapper;
    try {
        wrapper.FromJson(JsonRead::ParseObject(*text));
    } catch (const JsonTypeError& e) {
        _levelDataError = fmt::format("Level table {} cannot be read: {}", path, e.what());
        Log::Error(_levelDataError);
        return false;
    }
    if (wrapper.items.empty()) {
        _levelDataError = fmt::format("Level table {} has no rows", path);
        Log::Error(_levelDataError);
        return false;
    }
    if (static_cast<int>(wrapper.items.size()) < BASE_ROW)
        Log::Warningf("Level table has {} rows; levels past it are extrapolated from its last row",
                      wrapper.items.size());
    Log::Info("Data loaded, levelData contains: " + std::to_string(wrapper.items.size()) + " entries");
    _levelData = std::move(wrapper);
    _levelDataError.clear();
    return true;
}

void PuzzleGeneratorManager::SetLevelData(std::optional<LevelDataModelWrapper> data) {
    _levelData = std::move(data);
    _levelDataError.clear();
}

bool PuzzleGeneratorManager::LoadThemes() {
    _themes.reset();
    _themesTried = true;
    const std::string path = std::string(themesFilePath) + std::string(levelDataFileExtension);
    const auto text = Services::Get().Files().ReadContent(path);
    if (!text) {
        Log::Errorf("Themes {} cannot be found; levels take general words", path);
        return false;
    }
    WordThemeListDataModel themes;
    try {
        themes.FromJson(JsonRead::ParseObject(*text));
    } catch (const JsonTypeError& e) {
        Log::Errorf("Themes {} cannot be read: {}; levels take general words", path, e.what());
        return false;
    }
    std::erase_if(themes.items,
                  [](const WordThemeDataModel& t) { return t.name.empty() || t.words.empty(); });
    if (themes.items.empty()) {
        Log::Errorf("Themes {} hold no theme with words; levels take general words", path);
        return false;
    }
    if (static_cast<int>(themes.items.size()) < THEME_REPEAT_LEVELS)
        Log::Warningf("Only {} themes: a theme comes back within {} levels", themes.items.size(),
                      THEME_REPEAT_LEVELS);
    _themes = std::move(themes);
    return true;
}

void PuzzleGeneratorManager::SetThemes(std::optional<WordThemeListDataModel> themes) {
    _themes = std::move(themes);
    _themesTried = true;
}

const WordThemeDataModel* PuzzleGeneratorManager::ThemeForLevel(int level) const {
    if (!_themes || _themes->items.empty())
        return nullptr;
    const auto count = static_cast<std::int64_t>(_themes->items.size());
    const std::int64_t index = (std::max<std::int64_t>(level, 1) - 1) % count;
    return &_themes->items[static_cast<std::size_t>(index)];
}

// ---- Level parameters ----

std::optional<LevelDataModel> PuzzleGeneratorManager::GetLevelDataModel(int level) const {
    if (!_levelData)
        return std::nullopt;
    if (level < 1)
        level = 1;
    if (level > static_cast<int>(_levelData->items.size()))
        return std::nullopt;
    return _levelData->items[static_cast<std::size_t>(level - 1)];
}

LevelDataModel PuzzleGeneratorManager::GenerateLevelDataModel(int level) const {
    // A negative level would pick a pattern row before the table.
    if (level < 1)
        level = 1;
    if (!_levelData || _levelData->items.empty()) {
        Log::Errorf("GenerateLevelDataModel level {} has no level table to extrapolate from", level);
        LevelDataModel row;
        row.Level = level;
        return row;
    }
    const auto& rows = _levelData->items;
    const int rowCount = static_cast<int>(rows.size());
    const LevelDataModel& base = rows[static_cast<std::size_t>(std::min(BASE_ROW, rowCount) - 1)];
    const int levelOdd = level % MAX_SAMPLE_LEVEL;
    const int levelMultiplier = level / MAX_SAMPLE_LEVEL;
    const LevelDataModel& pattern =
        (levelOdd == 0 || levelOdd > rowCount) ? base : rows[static_cast<std::size_t>(levelOdd - 1)];

    // In 64 bits: the multiplier reaches 107 million, and times a row's budget that leaves 32 bits.
    const std::int64_t multiplier = levelMultiplier;
    LevelDataModel row;
    row.Level = level;
    row.Point = SaturateToInt(
        std::min<std::int64_t>(CurrentConfig().MAX_POINT_PER_LEVEL, pattern.Point + multiplier * base.Point));
    row.MinLetters = 3;
    row.MaxLetters =
        SaturateToInt(std::min<std::int64_t>(base.MaxLetters + multiplier, GameConstants::MAX_WORD_LENGTH));
    if (row.MaxLetters == GameConstants::MAX_WORD_LENGTH)
        row.MaxLetters = Services::Get().Random().Range(GameConstants::MAX_WORD_LENGTH - 2,
                                                        GameConstants::MAX_WORD_LENGTH + 1);
    row.BoardSize =
        SaturateToInt(std::min<std::int64_t>(base.BoardSize + multiplier, GameConstants::MAX_BOARD_SIZE));
    // A table of at least one period goes on rotating the modes of its last 20 rows, so the order that keeps
    // timed levels apart and plain levels few carries on past its end; a shorter table repeats rows 1 to 19.
    if (rowCount >= MAX_SAMPLE_LEVEL && level > rowCount) {
        const int intoPeriod = (level - rowCount - 1) % MAX_SAMPLE_LEVEL;
        row.GameMode = rows[static_cast<std::size_t>(rowCount - MAX_SAMPLE_LEVEL + intoPeriod)].GameMode;
    } else {
        row.GameMode = pattern.GameMode;
    }
    Log::Info("GenerateLevelDataModel== level " + std::to_string(level) + " levelMultiplier " +
              std::to_string(levelMultiplier) + " levelOdd " + std::to_string(levelOdd));
    return row;
}

LevelDataModel PuzzleGeneratorManager::LevelParameters(int level) const {
    const auto fromTable = GetLevelDataModel(level);
    LevelDataModel row = fromTable ? *fromTable : GenerateLevelDataModel(level);
    // Rows outside the lengths the dictionary has would ask for lists that do not exist; a board side or a
    // budget out of range would size the board and the word loop without limit.
    const LevelDataModel before = row;
    row.MinLetters = ClampLength(row.MinLetters);
    row.MaxLetters = std::clamp(row.MaxLetters, row.MinLetters, GameConstants::MAX_WORD_LENGTH);
    row.BoardSize = ClampSide(row.BoardSize);
    row.Point = std::clamp(row.Point, 0, MAX_LETTER_BUDGET);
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

namespace {
// Whether `word` equals or contains a word of `chosen`, or lies inside one: a board with "bee" and "beetle"
// lets one find be read as the other.
bool Overlaps(std::string_view word, const std::vector<std::string>& chosen) {
    return std::any_of(chosen.begin(), chosen.end(), [word](const std::string& c) {
        return c.find(word) != std::string::npos || word.find(c) != std::string::npos;
    });
}

// `count` words of `length` for a themed level, appended to `words`: the theme's own first, in random order,
// then general words. Gives up on a slot after a few draws find only overlapping words (logged).
void DrawThemedWords(const WordThemeDataModel& theme, int length, int count,
                     std::vector<std::string>& words) {
    IRandom& random = Services::Get().Random();
    std::vector<const std::string*> pool;
    for (const auto& w : theme.words)
        if (static_cast<int>(w.size()) == length)
            pool.push_back(&w);
    while (count > 0 && !pool.empty()) {
        const auto pick = static_cast<std::size_t>(random.Range(0, static_cast<int>(pool.size())));
        const std::string& word = *pool[pick];
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(pick));
        if (Overlaps(word, words))
            continue;
        words.push_back(word);
        --count;
    }
    constexpr int GENERAL_DRAWS = 8;
    for (int draw = 0; draw < GENERAL_DRAWS && count > 0 && DictionaryManager::Instance; ++draw)
        for (auto& w : DictionaryManager::Get().GetRandomWordsByLength(length, count))
            if (count > 0 && !Overlaps(w, words)) {
                words.push_back(std::move(w));
                --count;
            }
    if (count > 0)
        Log::Warningf("Theme {} level: {} words of {} letters could not be drawn", theme.name, count, length);
}
}  // namespace

std::vector<std::string> PuzzleGeneratorManager::GeneratePuzzleWords(int points, int minLetters,
                                                                     int maxLetters,
                                                                     const WordThemeDataModel* theme) {
    const int askedPoints = points, askedMin = minLetters, askedMax = maxLetters;
    points = std::clamp(points, 0, MAX_LETTER_BUDGET);
    minLetters = ClampLength(minLetters);
    maxLetters = std::clamp(maxLetters, minLetters, GameConstants::MAX_WORD_LENGTH);
    if (points != askedPoints || minLetters != askedMin || maxLetters != askedMax)
        Log::Warningf("GeneratePuzzleWords budget {} letters {} to {} is out of range; using {}, {} to {}",
                      askedPoints, askedMin, askedMax, points, minLetters, maxLetters);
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
    IRandom& random = Services::Get().Random();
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
        if (theme) {
            const std::size_t before = words.size();
            DrawThemedWords(*theme, length, count, words);
            for (std::size_t i = before; i < words.size(); ++i)
                letters += static_cast<int>(words[i].size());
            continue;
        }
        std::vector<std::string> drawn = DictionaryManager::Get().GetRandomWordsByLength(length, count);
        for (auto& w : drawn) {
            letters += static_cast<int>(w.size());
            words.push_back(std::move(w));
        }
    }
    Log::Info(fmt::format("GeneratePuzzleWords RequirePoint: {0} FinalPoint: {1} WordCount: {2} \n{3}",
                          points, letters, words.size(), perLength));
    return words;
}

std::vector<std::string> PuzzleGeneratorManager::GenerateRandomWordByLength(int minLetter, int maxLetter,
                                                                            int maxCount) {
    const int askedMin = minLetter, askedMax = maxLetter;
    minLetter = ClampLength(minLetter);
    maxLetter = std::clamp(maxLetter, minLetter, GameConstants::MAX_WORD_LENGTH);
    if (minLetter != askedMin || maxLetter != askedMax)
        Log::Warningf("GenerateRandomWordByLength letters {} to {} are out of range; using {} to {}",
                      askedMin, askedMax, minLetter, maxLetter);
    const int length = Services::Get().Random().Range(minLetter, maxLetter + 1);
    return DictionaryManager::Get().GetRandomWordsByLength(length, maxCount);
}

// ---- Board placement ----

BoardPositionModel PuzzleGeneratorManager::GetPosFromArrayIndex(int index, int width, int) {
    if (width <= 0)
        return {};
    return {index / width, index % width};
}

namespace {
// Where a word went: start and direction.
struct Placement {
    int x;
    int y;
    int direction;
};

// The letters being laid, column by column (the board's own order); 0 is an empty cell.
struct LetterGrid {
    LetterGrid(int w, int h)
        : width(w), height(h), cells(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), '\0') {}
    char& At(int x, int y) {
        return cells[static_cast<std::size_t>(x) * static_cast<std::size_t>(height) + y];
    }
    int width;
    int height;
    std::vector<char> cells;
};

// One word at up to 10 directions of up to 10 start positions each: the first position where the word fits
// (inside the board, and every cell empty or already holding the same letter) takes it. A position is
// checked in full before anything is written, which leaves nothing to undo after a conflict.
template <class Source>
bool PlaceWord(Source& random, LetterGrid& grid, std::string_view word, bool randomDirection, int& direction,
               Placement& placement) {
    const int n = static_cast<int>(word.size());
    for (int directionTry = 0; directionTry < PLACEMENT_DIRECTION_TRIES; ++directionTry) {
        direction = randomDirection ? random.Range(0, 8) : (direction + 1) % 8;
        const auto [dx, dy] = PuzzleGeneratorManager::GetCharPasFactorBaseOnWordDirection(
            static_cast<WordDirection>(direction));
        for (int positionTry = 0; positionTry < PLACEMENT_POSITION_TRIES; ++positionTry) {
            const int x = random.Range(0, grid.width);
            const int y = random.Range(0, grid.height);
            const int lastX = x + (n - 1) * dx;
            const int lastY = y + (n - 1) * dy;
            if (lastX < 0 || lastY < 0 || lastX >= grid.width || lastY >= grid.height)
                continue;
            // Column by column, a step of (dx, dy) moves dx * height + dy cells.
            char* const first = &grid.At(x, y);
            const std::ptrdiff_t step = static_cast<std::ptrdiff_t>(dx) * grid.height + dy;
            bool fits = true;
            for (int i = 0; i < n && fits; ++i) {
                const char cell = first[i * step];
                // Words may share a cell where their letters agree.
                fits = cell == '\0' || cell == word[static_cast<std::size_t>(i)];
            }
            if (!fits)
                continue;
            for (int i = 0; i < n; ++i)
                first[i * step] = word[static_cast<std::size_t>(i)];
            placement = {x, y, direction};
            return true;
        }
    }
    return false;
}

// The whole placement on a flat letter grid, restarted one size larger whenever a word does not fit; the
// tiles and word models are made once, for the board that holds every word.
template <class Source>
BoardModel LayBoard(Source& random, BoardSize& boardSize, const std::vector<std::string_view>& words,
                    bool forceOtherLetterAsChosenWord, WordList& wordModels) {
    std::vector<Placement> placements(words.size());
    for (;;) {
        LetterGrid grid(boardSize.width, boardSize.height);
        int direction = 0;
        bool allPlaced = true;
        for (std::size_t w = 0; w < words.size(); ++w) {
            if (!PlaceWord(random, grid, words[w], forceOtherLetterAsChosenWord, direction, placements[w])) {
                Log::Error("Cant place this word: " + std::string(words[w]));
                boardSize.width += 1;
                boardSize.height += 1;
                allPlaced = false;
                break;
            }
        }
        if (!allPlaced)
            continue;

        wordModels.clear();
        wordModels.reserve(words.size());
        for (std::size_t w = 0; w < words.size(); ++w) {
            auto model = std::make_unique<WordModel>(std::string(words[w]));
            model->SetPosition({placements[w].x, placements[w].y},
                               static_cast<WordDirection>(placements[w].direction));
            wordModels.push_back(std::move(model));
        }
        // Fill letters in the board's order: the first word's letters for a challenge, else a to z. They are
        // drawn in one run (the same draws in the same order as cell by cell) so that building the tiles
        // need not branch on which cells are empty; one spare slot lets the build read a letter every cell.
        const std::string_view fillLetters =
            forceOtherLetterAsChosenWord && !words.empty() ? words.front() : WordSearch::Utils::allCharacters;
        const int fillCount = static_cast<int>(fillLetters.size());
        const auto emptyCells =
            static_cast<std::size_t>(std::count(grid.cells.begin(), grid.cells.end(), '\0'));
        std::vector<char> fill(emptyCells + 1, '\0');
        for (std::size_t i = 0; i < emptyCells; ++i)
            fill[i] = fillLetters[static_cast<std::size_t>(random.Range(0, fillCount))];
        // Where a cell is empty, `placed` is 0 and the mask lets the drawn letter through: an empty cell sits
        // at random among the placed ones, which a branch would guess wrong a third of the time.
        std::size_t nextFill = 0;
        return BoardModel::Build(grid.width, grid.height, [&](int x, int y) {
            const char placed = grid.At(x, y);
            const bool isFill = placed == '\0';
            const auto mask = static_cast<unsigned char>(-static_cast<int>(isFill));
            const auto letter = static_cast<char>(static_cast<unsigned char>(placed) |
                                                  (static_cast<unsigned char>(fill[nextFill]) & mask));
            nextFill += static_cast<std::size_t>(isFill);
            return BoardModel::Cell{letter, isFill};
        });
    }
}
}  // namespace

BoardModel PuzzleGeneratorManager::GeneratePuzzleBoard(BoardSize& boardSize,
                                                       const std::vector<std::string>& input,
                                                       bool forceOtherLetterAsChosenWord,
                                                       WordList& wordModels) {
    std::vector<std::string_view> words;
    words.reserve(input.size());
    for (const auto& w : input) {
        if (w.empty())
            Log::Error("GeneratePuzzleBoard skips an empty word");
        else
            words.emplace_back(w);
    }
    const BoardSize asked = boardSize;
    boardSize.width = ClampSide(boardSize.width);
    boardSize.height = ClampSide(boardSize.height);
    if (boardSize.width != asked.width || boardSize.height != asked.height)
        Log::Warningf("GeneratePuzzleBoard board {} x {} is out of range; using {} x {}", asked.width,
                      asked.height, boardSize.width, boardSize.height);
    // The source is looked up once per board. The game's own source draws without a virtual call, from a
    // local copy whose state the compiler keeps in registers while tiles are written; the copy's state is
    // handed back, so the shared sequence goes on as if every draw had been made on it.
    IRandom& source = Services::Get().Random();
    if (auto* uniform = dynamic_cast<UniformRandom*>(&source)) {
        UniformRandom local = *uniform;
        BoardModel board = LayBoard(local, boardSize, words, forceOtherLetterAsChosenWord, wordModels);
        *uniform = local;
        return board;
    }
    return LayBoard(source, boardSize, words, forceOtherLetterAsChosenWord, wordModels);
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
    if (!_levelData && !LoadLevelData())
        return nullptr;
    if (_levelData->items.empty()) {
        _levelDataError = "Level table has no rows";
        Log::Error(_levelDataError);
        return nullptr;
    }
    const LevelDataModel row = LevelParameters(level);
    if (!_themesTried)
        LoadThemes();
    const WordThemeDataModel* theme = ThemeForLevel(level);
    std::vector<std::string> words = GeneratePuzzleWords(row.Point, row.MinLetters, row.MaxLetters, theme);
    if (words.empty()) {
        Log::Errorf("GenerateGamePlayBaseOnLevel level {} has no words", level);
        return nullptr;
    }
    BoardSize size{row.BoardSize, row.BoardSize};
    WordList wordModels;
    BoardModel board = GeneratePuzzleBoard(size, words, false, wordModels);
    const GameMode mode = ParseLevelMode(row.GameMode);
    auto model = CreateModelForMode(mode);
    Log::Info(fmt::format("GenerateGamePlayBaseOnLevel level: {0} gameMode: {1} theme: {2}", level,
                          EnumName(mode), theme ? theme->name : std::string("none")));
    model->Init(mode, size, std::move(wordModels), std::move(board), 0, false, false);
    model->SetTheme(theme ? theme->name : std::string());
    return model;
}

std::unique_ptr<BaseGamePlayModel> PuzzleGeneratorManager::GenerateTimeChallengePlayMode(
    const TimeChallengeConfigModel& config) {
    // The configuration sizes the board: a side out of range is clamped, not allocated.
    const int minSide = ClampSide(config.minBoardSize);
    const int maxSide = std::max(ClampSide(config.maxBoardSize), minSide);
    if (minSide != config.minBoardSize || maxSide != config.maxBoardSize)
        Log::Warningf("TIME_CHALLENGE_CONFIG board sizes {} to {} are out of range; using {} to {}",
                      config.minBoardSize, config.maxBoardSize, minSide, maxSide);
    const int side = Services::Get().Random().Range(minSide, maxSide + 1);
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
