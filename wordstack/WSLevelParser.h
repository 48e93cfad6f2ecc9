// Level parsers: one sheet row or one answer page becomes a word-stack level record.
//
// WordStackLevelParser reads the game's own sheet rows and the first answers site ("WS_" ids);
// SecondSiteLevelParser reads the second answers site ("SS_" ids). Pages are outside input: a page that is
// too large, without its markers, or truncated (no closing html tag after the words) gives no record and an
// error line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wordstack/WSLevelModel.h"

class WSLevelParser {
public:
    // Limits on outside pages: larger pages, more words or longer words than these are not answer pages.
    static constexpr std::size_t MAX_PAGE_SIZE = 4 * 1024 * 1024;
    static constexpr std::size_t MAX_WORDS = WSLevelModel::MAX_WORDS;
    static constexpr std::size_t MAX_WORD_SIZE = WSLevelModel::MAX_WORD_SIZE;

    virtual ~WSLevelParser() = default;
    WSLevelParser(const WSLevelParser&) = delete;
    WSLevelParser& operator=(const WSLevelParser&) = delete;

    // Reads one sheet row ("level_id\tword_list\tprefix_layout\ttheme"); the level number is `level`. A row
    // the board cannot be built from (WSLetterBoardManager::CheckLevel) gives no record.
    virtual void ParseRSV(int level, std::string_view row);
    // Reads one answer page of the parser's site.
    virtual void Parse(int level, std::string_view page) = 0;

    void FixDuplicateWords();
    static std::vector<std::string> CheckForDuplicated(const std::vector<std::string>& list);
    // The sheet row of the parsed level, or "<level>\t\t\t" without one.
    std::string ParseLevelToJsonString() const;
    // The word-list column: ["a","b"] (texts are JSON-escaped, which changes nothing for plain words).
    static std::string WordListText(const std::vector<std::string>& words);

    int Level() const { return _level; }
    // Why the last parse gave no record; empty after a success.
    const std::string& Error() const { return _error; }

    std::optional<WSLevelModel> LevelModel;

protected:
    explicit WSLevelParser(int level) : _level(level) {}
    // Runs the parse chosen by the constructor arguments; called by the derived constructors.
    void Init(std::string_view raw, bool isTSV);
    virtual std::string_view IdPrefix() const = 0;
    void Fail(std::string message);

    int _level;
    std::string _error;
};

class WordStackLevelParser final : public WSLevelParser {
public:
    WordStackLevelParser(int level, std::string_view raw, bool isTSV);
    void Parse(int level, std::string_view page) override;

protected:
    std::string_view IdPrefix() const override { return WSLevelModel::WORD_STACK_ID_PREFIX; }
};

class SecondSiteLevelParser final : public WSLevelParser {
public:
    // Title under which the second site lists the game's levels.
    static constexpr std::string_view SECOND_SITE_GAME_TITLE = "Word Stack";

    SecondSiteLevelParser(int level, std::string_view raw, bool isTSV,
                          std::string gameTitle = std::string(SECOND_SITE_GAME_TITLE));
    void Parse(int level, std::string_view page) override;

protected:
    std::string_view IdPrefix() const override { return WSLevelModel::SECOND_SITE_ID_PREFIX; }

private:
    std::string _gameTitle;
};
