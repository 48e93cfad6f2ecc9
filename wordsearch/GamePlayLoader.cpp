// Restoring the saved word-search level, or generating a new one.
#include "wordsearch/GamePlayLoader.h"

#include <fmt/format.h>

#include "foundation/KeyConstants.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "profile/StoredRecord.h"
#include "wordsearch/CurrentSelectingWordModel.h"
#include "wordsearch/PuzzleGeneratorManager.h"

namespace {
// Boards grow past the largest level board only when words do not fit; anything far beyond is not a save.
constexpr int MAX_SAVED_BOARD_SIZE = 64;

bool IsLetter(char16_t c) {
    return c >= u'a' && c <= u'z';
}
}  // namespace

// Checks run from cheap to dependent: mode, side, tile count, each tile, then each word. The first
// failure returns its message, so later checks may rely on the earlier ones; the word walk, for
// instance, indexes tiles without checking their count again.
std::optional<std::string> GamePlayLoader::Validate(const GamePlayDataModel& data) {
    const int mode = ToInt(data.gameMode);
    // TOTAL itself is refused: StartGame uses it to mean that no mode is forced, so no level
    // carries it.
    if (mode < 0 || mode >= ToInt(GameMode::TOTAL))
        return fmt::format("unknown game mode {}", mode);
    const int side = data.boardSize;
    // This has to precede the casts below, since a negative side would turn into a huge unsigned
    // number. The largest side, 64, asks for 4096 tiles.
    if (side < 1 || side > MAX_SAVED_BOARD_SIZE)
        return fmt::format("board size {} is out of range", side);
    if (data.boardTileData.size() != static_cast<std::size_t>(side) * static_cast<std::size_t>(side))
        return fmt::format("{} tiles for a board of side {}", data.boardTileData.size(), side);
    for (std::size_t i = 0; i < data.boardTileData.size(); ++i) {
        const BoardTileDataModel& t = data.boardTileData[i];
        // Tiles are stored column by column: on a side of 10, index 23 must say (2, 3), from 23 /
        // 10 and 23 % 10. Restore reads tiles by the same formula.
        const BoardPositionModel expected =
            PuzzleGeneratorManager::GetPosFromArrayIndex(static_cast<int>(i), side, side);
        if (t.posX != expected.x || t.posY != expected.y)
            return fmt::format("tile {} says ({}, {}), expected ({}, {})", i, t.posX, t.posY, expected.x,
                               expected.y);
        if (!IsLetter(t.character))
            return fmt::format("tile {} holds character code {}", i, static_cast<int>(t.character));
        if (ToInt(t.displayType) < 0 || ToInt(t.displayType) > ToInt(TileDisplayType::CLEARED))
            return fmt::format("tile {} has display type {}", i, ToInt(t.displayType));
    }
    if (data.words.empty())
        return std::string("no words");
    for (const WordDataModel& w : data.words) {
        // An empty word would pass the letter walk below without a single comparison.
        if (w.word.empty())
            return std::string("an empty word");
        if (ToInt(w.wordType) < 0 || ToInt(w.wordType) > ToInt(WordType::HIDDEN_FIRST_LETTER))
            return fmt::format("word {} has type {}", w.word, ToInt(w.wordType));
        // Eight directions, 0 to 7, the same range the generator draws from. The check comes
        // before the direction is turned into a step.
        if (ToInt(w.direction) < 0 || ToInt(w.direction) > 7 || ToInt(w.solvedDirection) < 0 ||
            ToInt(w.solvedDirection) > 7)
            return fmt::format("word {} has a bad direction", w.word);
        // The word must read from its placed start, or it could never be found.
        const auto [dx, dy] = PuzzleGeneratorManager::GetCharPasFactorBaseOnWordDirection(w.direction);
        for (std::size_t i = 0; i < w.word.size(); ++i) {
            const int x = w.startPosX + static_cast<int>(i) * dx;
            const int y = w.startPosY + static_cast<int>(i) * dy;
            // Bounds are tested before the lookup because a negative coordinate would wrap in the
            // unsigned index. On a side of 10, a word from (2, 3) with step (1, 0) reads indices
            // 23, 33, 43.
            if (x < 0 || y < 0 || x >= side || y >= side)
                return fmt::format("word {} runs off the board", w.word);
            const char16_t c = data.boardTileData[static_cast<std::size_t>(x) * side + y].character;
            // Tiles are already known to hold a to z, so a word with a capital or any other
            // character fails here too.
            if (c != static_cast<char16_t>(w.word[i]))
                return fmt::format("word {} does not read on the board", w.word);
        }
    }
    return std::nullopt;
}

// Works in three stages: parse, Validate, then build. Nothing is built until the whole record has
// passed, so a failure returns null with no partial model.
std::unique_ptr<BaseGamePlayModel> GamePlayLoader::Restore(std::string_view text, std::string* why,
                                                           JsonRead::Problems* problems) {
    GamePlayDataModel data;
    JsonRead::Problems ownProblems;
    // Parsing always gets a list to fill, the caller's or the local one.
    JsonRead::Problems& listed = problems ? *problems : ownProblems;
    try {
        data.FromJson(JsonRead::ParseObject(std::string(text)), &listed);
    } catch (const JsonTypeError& e) {
        Log::Errorf("Saved level cannot be read: {}", e.what());
        if (why)
            *why = e.what();
        return nullptr;
    }
    if (!problems)
        for (const auto& line : ownProblems.Lines())
            Log::Warningf("Saved level: {}; its default is used", line);
    // Validation runs after defaults have replaced unreadable members, so a default that
    // contradicts the rest of the record is caught here.
    if (auto problem = Validate(data)) {
        Log::Errorf("Saved level does not match its board: {}", *problem);
        if (why)
            *why = *problem;
        return nullptr;
    }

    auto model = PuzzleGeneratorManager::CreateModelForMode(data.gameMode);
    WordList words;
    words.reserve(data.words.size());
    for (const WordDataModel& w : data.words) {
        auto word = std::make_unique<WordModel>(w.word);
        word->SetPosition({w.startPosX, w.startPosY}, w.direction);
        word->SetWordType(w.wordType);
        // The solved placement is stored apart from the generated one, with its own start and
        // direction.
        word->SetFoundWordData(w.isSolved, w.solvedDirection, w.solvedstartPosX, w.solvedstartPosY, w.hinted);
        words.push_back(std::move(word));
    }
    const int side = data.boardSize;
    BoardModel board(side, side);
    for (int x = 0; x < side; ++x)
        for (int y = 0; y < side; ++y) {
            // Validate has matched every index to its position, so this tile's posX and posY equal
            // x and y.
            const BoardTileDataModel& t = data.boardTileData[static_cast<std::size_t>(x) * side + y];
            board.Set(x, y,
                      std::make_unique<BoardTileModel>(CharacterModel{t.character},
                                                       BoardPositionModel{t.posX, t.posY}, t.isFakeTile,
                                                       t.displayType));
        }
    // `words` and `board` are moved from here and must not be used afterwards. The final true
    // marks an old level; the generator passes false.
    model->Init(data.gameMode, {side, side}, std::move(words), std::move(board), data.butterflyFound,
                data.butterflyBoxOpened, true);
    model->InitFoundWord(data.foundWords);
    model->SetTheme(data.theme);
    return model;
}

GamePlayLoader::StartedLevel GamePlayLoader::StartGame(std::string_view oldData, GameMode forceGameMode,
                                                       int level,
                                                       const TimeChallengeConfigModel& challengeConfig) {
    StartedLevel started;
    // Any forced mode skips this block and leaves the stored save untouched.
    if (forceGameMode == GameMode::TOTAL && !oldData.empty()) {
        IKeyValueStore& store = Services::Get().Store();
        // An owned copy stays valid whatever the store later does to the buffer behind `oldData`.
        const std::string text(oldData);
        std::string why;
        JsonRead::Problems problems;
        started.model = Restore(text, &why, &problems);
        if (started.model) {
            // The level is playable but some members fell back to defaults, so the original text
            // is handed over together with the list of them.
            if (!problems.Empty())
                StoredRecord::KeepPartlyReadRecord(store, KeyConstants::NORMAL_GAME_PLAY, text, problems);
            return started;
        }
        // Keeping a save that cannot be played would fail the same way on every start; its text stays aside.
        StoredRecord::KeepBadRecord(store, KeyConstants::NORMAL_GAME_PLAY, text, why);
        Log::Error("Saved level dropped; a new level starts");
        // Deleted only after the text has been handed to KeepBadRecord.
        store.DeleteKey(KeyConstants::NORMAL_GAME_PLAY);
    }
    // Set before generation, so it is true even when the generator returns null; callers must
    // check `model` first.
    started.isNewLevel = true;
    // A challenge is built from its configuration alone and ignores `level`; every other mode,
    // TOTAL included, generates from `level`, whose table row decides the mode.
    if (forceGameMode == GameMode::TIME_CHALLENGE)
        started.model = PuzzleGeneratorManager::GenerateTimeChallengePlayMode(challengeConfig);
    else
        started.model = PuzzleGeneratorManager::Get().GenerateGamePlayBaseOnLevel(level);
    return started;
}
