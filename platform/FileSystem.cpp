// Files of the data and content folders.
#include "platform/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/Log.h"

namespace fs = std::filesystem;

// Reads, writes and lists files under two roots: a data folder, created on construction, and a
// content folder that the methods here only read. Content reads join the relative path to their
// root and go through the same ReadText as other files, which opens them with OpenRegularFile.
// Failed reads and writes come back as nullopt or false. TempFileSystem swaps in a data folder of
// its own and deletes it on destruction.
FileSystem::FileSystem(fs::path dataFolder, fs::path contentFolder)
    : _dataFolder(std::move(dataFolder)), _contentFolder(std::move(contentFolder)) {
    CreateDirectories(_dataFolder);
}

fs::path FileSystem::UserDataFolder(const std::string& gameName, const std::string& overrideFolder) {
    if (!overrideFolder.empty())
        return overrideFolder;
    // A variable that is set but empty counts as unset. With only HOME=/home/a, the game "g" gets
    // /home/a/.local/share/g.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return fs::path(xdg) / gameName;
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / gameName;
    return fs::temp_directory_path() / gameName;
}

// The type is checked on the open descriptor, not the path, so the file checked is the file read.
// Once fdopen succeeds the stream owns the descriptor; each earlier failure has to close it here.
// `why` may be null.
FileSystem::File FileSystem::OpenRegularFile(const fs::path& path, std::string* why) {
    // Without blocking: opening a named pipe for reading waits for a writer that never comes.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (why)
            *why = std::strerror(errno);
        return nullptr;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        if (why)
            *why = "it is not a regular file";
        close(fd);
        return nullptr;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    File file(fdopen(fd, "rb"));
    if (!file) {
        if (why)
            *why = std::strerror(errno);
        close(fd);
    }
    return file;
}

std::optional<std::string> FileSystem::ReadText(const fs::path& path) {
    std::string why;
    File file = OpenRegularFile(path, &why);
    if (!file) {
        // A missing file gives nullopt without a log line.
        if (Exists(path))
            Log::Errorf("Cannot read {}: {}", path.string(), why);
        return std::nullopt;
    }
    std::string text;
    char buffer[64 * 1024];
    // A count of 0 means end of file or an error, so ferror decides afterwards and a partial text
    // is dropped. 150000 bytes arrive as 65536, 65536 and 18928.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;)
        text.append(buffer, n);
    if (std::ferror(file.get())) {
        Log::Errorf("Cannot read {}", path.string());
        return std::nullopt;
    }
    return text;
}

// The text goes to a neighbour ("a.json.tmp" for "a.json") that is then renamed over the target,
// so a failed write leaves the old file whole.
bool FileSystem::WriteText(const fs::path& path, const std::string& text) {
    fs::path tmp = path;
    tmp += ".tmp";
    std::error_code removed;
    fs::remove(tmp, removed);  // whatever lies there (a pipe would block the open)
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) {
            Log::Errorf("Cannot write {}", path.string());
            return false;
        }
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Brings out errors of buffered data, such as a full disk, while they can still stop the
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
        // Reuses `ec`, so the rename's message must be logged first.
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

std::vector<std::string> FileSystem::ListContent(const std::string& relativeFolder) const {
    std::vector<std::string> names;
    if (_contentFolder.empty())
        return names;
    std::error_code ec;
    // A folder that cannot be opened yields no entries. Subfolders are skipped, and sorting is
    // needed because directory order is unspecified.
    for (const auto& entry : fs::directory_iterator(_contentFolder / relativeFolder, ec))
        if (std::error_code e; entry.is_regular_file(e))
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

namespace {
// The process id separates concurrent runs, the counter separates objects within one; leftovers
// under a reused id are removed.
fs::path MakeTempFolder() {
    static std::atomic<int> counter{0};
    fs::path p = fs::temp_directory_path() /
                 ("wordgame-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::error_code ec;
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
