// Turns a level number into a playable word-search level: parameters from the level table (extrapolated past
// its end), words from the dictionary, placement on a square board, fill letters, and the model of the mode.
// Also builds the time challenge: one word hidden among its own letters.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/GameConstants.h"
#include "platform/Required.h"
#include "profile/ConfigDataModel.h"
#include "wordsearch/BaseGamePlayModel.h"
#include "wordsearch/LevelDataModel.h"
#include "wordsearch/WordThemeDataModel.h"

// One instance, owned by the application root, holds the level table; the operations that need no table are
// static.
class PuzzleGeneratorManager final {
public:
    static constexpr std::string_view levelDataFilePath = "GameData/Levels";
    static constexpr std::string_view levelDataFileExtension = ".json";
    static constexpr int MAX_SAMPLE_LEVEL = 20;
    static constexpr std::string_view themesFilePath = "GameData/Themes";
    // Levels in a row that never share a theme (themes go round in file order, so it takes this many).
    static constexpr int THEME_REPEAT_LEVELS = 20;

    // Board sides taken from the level table, the configuration or a caller. Below the shortest word nothing
    // fits; 30 is twice the largest level board, room for tables and challenges past it, while a board's
    // memory and its placement loops stay small. A side outside is logged and clamped.
    static constexpr int MIN_BOARD_SIDE = 3;
    static constexpr int MAX_BOARD_SIDE = 30;
    // Letter budgets of a level's word list (it sizes the word-drawing loop): at most the cells of the
    // largest level board. A budget outside 0 to this is logged and clamped.
    static constexpr int MAX_LETTER_BUDGET = GameConstants::MAX_BOARD_SIZE * GameConstants::MAX_BOARD_SIZE;

    // The table is read on the first level generated.
    PuzzleGeneratorManager();
    ~PuzzleGeneratorManager();
    PuzzleGeneratorManager(const PuzzleGeneratorManager&) = delete;
    PuzzleGeneratorManager& operator=(const PuzzleGeneratorManager&) = delete;

    static PuzzleGeneratorManager* Instance;

    static PuzzleGeneratorManager& Get() { return RequireInstance(Instance, "PuzzleGeneratorManager"); }

    // A new model of the level's mode, or null (logged, see LevelDataError) when there is no level table.
    std::unique_ptr<BaseGamePlayModel> GenerateGamePlayBaseOnLevel(int level);
    static std::unique_ptr<BaseGamePlayModel> GenerateTimeChallengePlayMode(
        const TimeChallengeConfigModel& config);

    // (Re)reads the level table from content; false (logged) when it is missing or unreadable.
    bool LoadLevelData();
    // Uses this table instead (tests and tools); none forgets the table.
    void SetLevelData(std::optional<LevelDataModelWrapper> data);
    const std::optional<LevelDataModelWrapper>& LevelData() const { return _levelData; }
    // Why the table could not be loaded, for a screen to show; empty when it is loaded.
    const std::string& LevelDataError() const { return _levelDataError; }

    // (Re)reads the themes; false (logged) when they are missing or unreadable: levels then take general
    // words.
    bool LoadThemes();
    // Uses these themes instead (tests and tools); none forgets them.
    void SetThemes(std::optional<WordThemeListDataModel> themes);
    // The theme of `level` (0 and below count as 1): the themes in file order, round and round; null without
    // themes.
    const WordThemeDataModel* ThemeForLevel(int level) const;

    // The table row of `level` (0 and below count as 1), or none past the end of the table.
    std::optional<LevelDataModel> GetLevelDataModel(int level) const;
    LevelDataModel GenerateLevelDataModel(int level) const;
    // The row for `level`, from the table or extrapolated, with every value in its range; the table must be
    // loaded.
    LevelDataModel LevelParameters(int level) const;
    // A level-table mode name as a level mode; unknown names and non-level modes are logged and play NORMAL.
    static GameMode ParseLevelMode(std::string_view name);

    // With a theme, each length takes the theme's words first and general words where the theme has too few;
    // no word of the list equals or contains another.
    static std::vector<std::string> GeneratePuzzleWords(int points, int minLetters, int maxLetters,
                                                        const WordThemeDataModel* theme = nullptr);
    static std::vector<std::string> GenerateRandomWordByLength(int minLetter, int maxLetter, int maxCount);

    // Lays `words` in order on a board of `boardSize`, growing it by one whenever a word cannot be placed;
    // `wordModels` receives one placed model per word, in word order.
    static BoardModel GeneratePuzzleBoard(BoardSize& boardSize, const std::vector<std::string>& words,
                                          bool forceOtherLetterAsChosenWord, WordList& wordModels);

    // The (dx, dy) step between letters; (0, 0) for a value outside the eight directions. Inline: the
    // placement asks for it on every direction it tries.
    static constexpr std::pair<int, int> GetCharPasFactorBaseOnWordDirection(WordDirection direction) {
        constexpr std::pair<int, int> steps[] = {{0, -1}, {1, -1}, {1, 0},  {1, 1},
                                                 {0, 1},  {-1, 1}, {-1, 0}, {-1, -1}};
        const int d = static_cast<int>(direction);
        return d >= 0 && d < 8 ? steps[d] : std::pair<int, int>{0, 0};
    }
    static BoardPositionModel GetPosFromArrayIndex(int index, int width, int height);

    // The model class of a mode (NORMAL for an unknown value).
    static std::unique_ptr<BaseGamePlayModel> CreateModelForMode(GameMode mode);

private:
    std::optional<LevelDataModelWrapper> _levelData;
    std::string _levelDataError;
    std::optional<WordThemeListDataModel> _themes;
    bool _themesTried = false;
};
