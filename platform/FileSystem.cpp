// Files of the data and content folders.
#include "platform/FileSystem.h"

#include <unistd.h>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/Log.h"

namespace fs = std::filesystem;

FileSystem::FileSystem(fs::path dataFolder, fs::path contentFolder)
    : _dataFolder(std::move(dataFolder)), _contentFolder(std::move(contentFolder)) {
    // A folder that cannot be made does not stop construction; later writes into it then fail and
    // return false.
    CreateDirectories(_dataFolder);
}

fs::path FileSystem::UserDataFolder(const std::string& gameName, const std::string& overrideFolder) {
    // The override is used as it stands, without the game's name added. Otherwise a variable that
    // is set but empty counts as unset: XDG_DATA_HOME "/data" and game "g" give "/data/g".
    if (!overrideFolder.empty())
        return overrideFolder;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return fs::path(xdg) / gameName;
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / gameName;
    return fs::temp_directory_path() / gameName;
}

std::optional<std::string> FileSystem::ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives none without a log line; only a read that breaks off
    // later is logged.
    if (!in)
        return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    // Only the input stream is tested: an empty file sets the fail bit of s, yet it must come back
    // as an empty text, not as none.
    if (in.bad()) {
        Log::Errorf("Cannot read {}", path.string());
        return std::nullopt;
    }
    return s.str();
}

bool FileSystem::WriteText(const fs::path& path, const std::string& text) {
    fs::path tmp = path;
    // The temporary file is a sibling of the target ("a.json" gives "a.json.tmp"), because a
    // rename cannot cross file systems.
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) {
            Log::Errorf("Cannot write {}", path.string());
            return false;
        }
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Pushes the buffered bytes out now, so that a full disk shows in the stream's state
        // before the old file is replaced. The end of the block closes the file ahead of the
        // rename.
        out.flush();
        if (!out) {
            Log::Errorf("Cannot write {}", path.string());
            return false;
        }
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    if (ec) {
        Log::Errorf("Cannot write {}: {}", path.string(), ec.message());
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

bool FileSystem::CreateDirectories(const fs::path& path) {
    if (path.empty())
        return false;
    std::error_code ec;
    fs::create_directories(path, ec);
    // A folder that already exists sets no error code, so it counts as success.
    if (ec) {
        Log::Errorf("Cannot create folder {}: {}", path.string(), ec.message());
        return false;
    }
    return true;
}

bool FileSystem::Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

std::optional<std::string> FileSystem::ReadContent(const std::string& relativePath) const {
    return ReadText(_contentFolder / relativePath);
}

namespace {
fs::path MakeTempFolder() {
    static std::atomic<int> counter{0};
    // The process id separates test runs going on side by side, the counter separates objects
    // within one: process 41 gets names ending in "41-0", then "41-1".
    fs::path p = fs::temp_directory_path() /
                 ("wordgame-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::error_code ec;
    // Process ids are reused, so a folder left by an earlier run may bear this name; the base
    // constructor creates the new one.
    fs::remove_all(p, ec);
    return p;
}
}  // namespace

TempFileSystem::TempFileSystem(fs::path contentFolder)
    : FileSystem(MakeTempFolder(), std::move(contentFolder)) {}

TempFileSystem::~TempFileSystem() {
    std::error_code ec;
    fs::remove_all(DataFolder(), ec);
}
