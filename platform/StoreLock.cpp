// The save file's lock on flock(2).
#include "platform/StoreLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

namespace {
// The process id the holder wrote into the lock file, for the message; empty when unreadable.
std::string HolderOf(int fd) {
    char buffer[32] = {};
    const ssize_t n = pread(fd, buffer, sizeof buffer - 1, 0);
    std::string text(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\0'))
        text.pop_back();
    return text.find_first_not_of("0123456789") == std::string::npos ? text : std::string();
}
}  // namespace

std::filesystem::path StoreLock::LockPath(const std::filesystem::path& storePath) {
    std::filesystem::path lock = storePath;
    lock += ".lock";
    return lock;
}

StoreLock::Outcome StoreLock::Acquire(const std::filesystem::path& storePath, std::unique_ptr<StoreLock>& out,
                                      std::string& error) {
    const std::filesystem::path path = LockPath(storePath);
    // Close-on-exec: a browser the game starts for a link must not inherit the lock and keep it alive.
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    const bool writable = fd >= 0;
    if (fd < 0)
        fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = fmt::format("the lock file {} cannot be made: {}", path.string(), std::strerror(errno));
        return Outcome::UNAVAILABLE;
    }
    int rc = 0;
    do
        rc = flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int why = errno;
        const std::string holder = why == EWOULDBLOCK ? HolderOf(fd) : std::string();
        close(fd);
        if (why != EWOULDBLOCK) {
            error = fmt::format("the lock file {} cannot be locked: {}", path.string(), std::strerror(why));
            return Outcome::UNAVAILABLE;
        }
        error = fmt::format("The data folder {} is in use by another run of the game{}; close that one first",
                            storePath.parent_path().string(),
                            holder.empty() ? std::string() : fmt::format(" (process {})", holder));
        return Outcome::IN_USE;
    }
    if (writable) {
        // Who holds it, for the message a second run shows (the lock holds without it).
        const std::string pid = std::to_string(getpid()) + "\n";
        [[maybe_unused]] const bool noted = ftruncate(fd, 0) == 0 && pwrite(fd, pid.data(), pid.size(), 0) ==
                                                                         static_cast<ssize_t>(pid.size());
    }
    out.reset(new StoreLock(fd));
    return Outcome::LOCKED;
}

StoreLock::~StoreLock() {
    close(_fd);  // closing the last descriptor releases the lock
}
