// Shared helpers of the configuration manager tests: cached files and a platform with real HTTP.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/GameConstants.h"
#include "platform/Base64.h"
#include "platform/CurlHttpClient.h"
#include "platform/FakePlatform.h"

inline std::filesystem::path GameConfigCache(const FileSystem& files,
                                             std::string_view version = GameConstants::Version) {
    return files.DataFolder() / std::string(version) / "gameConfig.txt";
}
inline std::filesystem::path StoreCache(const FileSystem& files) {
    return files.DataFolder() / "store.txt";
}

// Writes `text` as the app writes its cache: Base64 of the bytes.
inline void WriteCache(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(FileSystem::WriteText(path, Base64::Encode(text)));
}

// The fakes of FakePlatform, but HTTP on curl; installed as Services::Instance while it lives.
struct RealHttpPlatform {
    static CurlHttpOptions ShortTimeouts() {
        CurlHttpOptions options;
        options.timeoutSeconds = 1;
        options.connectTimeoutSeconds = 1;
        return options;
    }
    FakePlatform fake{GAME_SOURCE_DIR "/content"};
    CurlHttpClient curl{ShortTimeouts()};
    Services services{{fake.store, fake.clock, fake.random, curl, fake.files, fake.breadcrumbs}, 7};
};
