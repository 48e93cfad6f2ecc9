// Files: the app-private writable data folder and the read-only content folder.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class FileSystem {
public:
    FileSystem(std::filesystem::path dataFolder, std::filesystem::path contentFolder);
    virtual ~FileSystem() = default;
    FileSystem(const FileSystem&) = delete;
    FileSystem& operator=(const FileSystem&) = delete;

    // The XDG data folder of the game (~/.local/share/<game>/), or `overrideFolder` when given.
    static std::filesystem::path UserDataFolder(const std::string& gameName,
                                                const std::string& overrideFolder = {});

    const std::filesystem::path& DataFolder() const { return _dataFolder; }
    const std::filesystem::path& ContentFolder() const { return _contentFolder; }

    struct FileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    using File = std::unique_ptr<std::FILE, FileCloser>;
    // The file opened for reading when it is a regular file; nothing for a missing file or anything else (a
    // named pipe, a device, a folder), which is never waited on: a pipe left in the data folder must not
    // hang the game. `why` says what it was.
    static File OpenRegularFile(const std::filesystem::path& path, std::string* why = nullptr);

    // Whole-file text access of regular files (OpenRegularFile); errors are logged with the path.
    static std::optional<std::string> ReadText(const std::filesystem::path& path);
    // Writes through a temporary file and a rename, so a crash never leaves half a file.
    static bool WriteText(const std::filesystem::path& path, const std::string& text);
    static bool CreateDirectories(const std::filesystem::path& path);
    static bool Exists(const std::filesystem::path& path);

    // Reads a content file by its relative path ("GameData/Levels").
    std::optional<std::string> ReadContent(const std::string& relativePath) const;
    // The names of the files in a content folder ("WordStacks/Android"), sorted; none when it is missing.
    std::vector<std::string> ListContent(const std::string& relativeFolder) const;

private:
    std::filesystem::path _dataFolder;
    std::filesystem::path _contentFolder;
};

// A fresh data folder under the system's temporary folder, removed with the object (tests).
class TempFileSystem final : public FileSystem {
public:
    explicit TempFileSystem(std::filesystem::path contentFolder = {});
    ~TempFileSystem() override;
};
