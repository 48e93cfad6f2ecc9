// Chapter lookup: keeps the last opened chapter file and reads levels from it.
#include "wordstack/WSChapterManager.h"

#include <fmt/format.h>
#include <algorithm>
#include <charconv>
#include <cstdint>

#include "platform/Log.h"
#include "platform/Services.h"
#include "wordstack/WSChapterFile.h"
#include "wordstack/WSLetterBoardManager.h"

WSChapterManager* WSChapterManager::Instance = nullptr;

WSChapterManager::WSChapterManager() {
    Instance = this;
}

WSChapterManager::~WSChapterManager() {
    if (Instance == this)
        Instance = nullptr;
}

int WSChapterManager::GetChapterForWordStackLevel(int level) {
    // Floor division, so levels below 1 never land in chapter 1; 64-bit, so the lowest level cannot overflow.
    const std::int64_t zeroBased = std::int64_t{level} - 1;
    const std::int64_t q = zeroBased / WS_MAX_LEVEL_PER_CHAPTER;
    return static_cast<int>((zeroBased < 0 && zeroBased % WS_MAX_LEVEL_PER_CHAPTER != 0 ? q - 1 : q) + 1);
}

std::string WSChapterManager::GetChapterName(int chapter) {
    return fmt::format("ws_chapter_{}", chapter);
}

int WSChapterManager::LastChapter() {
    if (!_lastChapter) {
        _lastChapter = 0;
        const std::string prefix = GetChapterName(0).substr(0, GetChapterName(0).size() - 1);
        for (const auto& name : Services::Get().Files().ListContent(CHAPTER_FOLDER)) {
            int chapter = 0;
            const char* end = name.data() + name.size();
            if (name.starts_with(prefix) &&
                std::from_chars(name.data() + prefix.size(), end, chapter).ptr == end && chapter > 0)
                _lastChapter = std::max(*_lastChapter, chapter);
        }
    }
    return *_lastChapter;
}

std::optional<WSLevelModel> WSChapterManager::Damaged(std::string problem) {
    Log::Error("Word-stack chapters: " + problem);
    _problem = std::move(problem);
    return std::nullopt;
}

std::optional<WSLevelModel> WSChapterManager::GetLevel(int level) {
    _problem.clear();
    if (level < 1)
        return std::nullopt;
    const int chapter = GetChapterForWordStackLevel(level);
    const std::string name = GetChapterName(chapter);
    if (!loadedChapterAssetbundle || _loadedName != name) {
        loadedChapterAssetbundle.reset();
        _loadedName.clear();
        const int last = LastChapter();
        const bool exists =
            FileSystem::Exists(Services::Get().Files().ContentFolder() / CHAPTER_FOLDER / name);
        // Past the last chapter file is the end of the levels; a file missing before it, or none at all, is a
        // game installed short.
        if (!exists && last > 0 && chapter > last) {
            Log::Infof("No chapter file {}", name);
            return std::nullopt;
        }
        if (!exists)
            return Damaged(last == 0 ? fmt::format("there is no chapter file in {}", CHAPTER_FOLDER)
                                     : fmt::format("the chapter file {} is missing (chapters go on to {})",
                                                   name, GetChapterName(last)));
        if (!OpenChapter(name))
            return Damaged(fmt::format("the chapter file {} cannot be read", name));
    }
    const auto index = static_cast<std::size_t>((level - 1) % WS_MAX_LEVEL_PER_CHAPTER);
    if (index >= loadedChapterAssetbundle->LevelModels.size()) {
        // The last chapter may be short: its levels so far are all there are.
        if (chapter >= LastChapter()) {
            Log::Warningf("Chapter {} has no level {}", name, level);
            return std::nullopt;
        }
        return Damaged(fmt::format("chapter {} has no level {}", name, level));
    }
    const WSLevelModel& model = loadedChapterAssetbundle->LevelModels[index];
    // A level the board cannot be built from (no words, or beyond the board's limits): the chapter is
    // damaged.
    if (auto problem = WSLetterBoardManager::CheckLevel(model))
        return Damaged(
            fmt::format("chapter {} has level {} that cannot be played: {}", name, level, *problem));
    Log::Info("load level " + model.Id);
    return model;
}

bool WSChapterManager::OpenChapter(const std::string& name) {
    auto text = Services::Get().Files().ReadContent(std::string(CHAPTER_FOLDER) + "/" + name);
    if (!text)
        return false;
    ++_openCount;
    auto file = WSChapterFile::Parse(*text, name);
    if (!file)
        return false;
    auto chapter = file->Load(name);
    if (!chapter)
        return false;
    loadedChapterAssetbundle = std::move(chapter);
    _loadedName = name;
    return true;
}
