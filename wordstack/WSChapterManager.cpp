// Chapter lookup: keeps the last opened chapter file and reads levels from it.
#include "wordstack/WSChapterManager.h"

#include <fmt/format.h>
#include <algorithm>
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

std::optional<WSLevelModel> WSChapterManager::GetLevel(int level) {
    if (level < 1)
        return std::nullopt;
    const std::string name = GetChapterName(GetChapterForWordStackLevel(level));
    if (!loadedChapterAssetbundle || _loadedName != name) {
        loadedChapterAssetbundle.reset();
        _loadedName.clear();
        if (!OpenChapter(name))
            return std::nullopt;
    }
    const auto index = static_cast<std::size_t>((level - 1) % WS_MAX_LEVEL_PER_CHAPTER);
    if (index >= loadedChapterAssetbundle->LevelModels.size()) {
        Log::Warningf("Chapter {} has no level {}", name, level);
        return std::nullopt;
    }
    const WSLevelModel& model = loadedChapterAssetbundle->LevelModels[index];
    // A level the board cannot be built from (no words, or beyond the board's limits): the chapter is
    // damaged.
    if (auto problem = WSLetterBoardManager::CheckLevel(model)) {
        Log::Errorf("Chapter {} has level {} that cannot be played: {}", name, level, *problem);
        return std::nullopt;
    }
    Log::Info("load level " + model.Id);
    return model;
}

bool WSChapterManager::OpenChapter(const std::string& name) {
    auto text = Services::Get().Files().ReadContent(std::string(CHAPTER_FOLDER) + "/" + name);
    if (!text) {
        Log::Infof("No chapter file {}", name);
        return false;
    }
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
