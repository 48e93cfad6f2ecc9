// Finds the word-stack level of a level number in the chapter files, 20 levels per chapter.
#pragma once

#include <optional>
#include <string>

#include "platform/Required.h"
#include "wordstack/WSChapterDataModel.h"
#include "wordstack/WSLevelModel.h"

class WSChapterManager final {
public:
    static constexpr int WS_MAX_LEVEL_PER_CHAPTER = 20;
    // Folder of the chapter files under the read-only content folder.
    static constexpr const char* CHAPTER_FOLDER = "WordStacks/Android";

    WSChapterManager();
    ~WSChapterManager();
    WSChapterManager(const WSChapterManager&) = delete;
    WSChapterManager& operator=(const WSChapterManager&) = delete;

    static WSChapterManager* Instance;

    static WSChapterManager& Get() { return RequireInstance(Instance, "WSChapterManager"); }

    // The level (from 1); nothing when it is past the last chapter file (no more levels yet: Problem() is
    // empty) or when the chapters are damaged (Problem() says how, logged as an error): a chapter file
    // missing before the last one, or none at all, or one that cannot be read.
    std::optional<WSLevelModel> GetLevel(int level);
    // Why the last GetLevel gave nothing, when it was damage rather than the end of the levels.
    const std::string& Problem() const { return _problem; }
    static int GetChapterForWordStackLevel(int level);
    static std::string GetChapterName(int chapter);

    // Name of the chapter file held open, empty when none; and how many files were opened so far.
    const std::string& LoadedChapterName() const { return _loadedName; }
    int OpenCount() const { return _openCount; }

private:
    bool OpenChapter(const std::string& name);
    // The highest chapter number with a file in the content folder (0: none), read once.
    int LastChapter();
    std::optional<WSLevelModel> Damaged(std::string problem);

    std::optional<WSChapterDataModel> loadedChapterAssetbundle;
    std::string _loadedName;
    int _openCount = 0;
    std::optional<int> _lastChapter;
    std::string _problem;
};
