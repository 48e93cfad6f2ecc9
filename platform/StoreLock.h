// The one-writer lock of a save file: an exclusive OS lock on "<store>.lock" held while the store is open.
// A second run on the same data folder is refused instead of each writing over the other's saves; the
// kernel drops the lock with the process however it ends, so a killed game never locks its player out.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

class StoreLock final {
public:
    enum class Outcome { LOCKED, IN_USE, UNAVAILABLE };

    // LOCKED with the lock in `out`; IN_USE when another process holds it (`error` names the folder and,
    // when known, that process); UNAVAILABLE when no lock file can be made or opened (a read-only folder,
    // whose store cannot be written either), `error` saying why.
    static Outcome Acquire(const std::filesystem::path& storePath, std::unique_ptr<StoreLock>& out,
                           std::string& error);
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    static std::filesystem::path LockPath(const std::filesystem::path& storePath);

private:
    explicit StoreLock(int fd) : _fd(fd) {}
    int _fd;
};
