// Crash breadcrumbs: short notes of what the game was doing, kept in a ring and written out on a crash.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

class ICrashBreadcrumbs {
public:
    virtual ~ICrashBreadcrumbs() = default;
    virtual void Leave(const std::string& note) = 0;
    // Oldest first.
    virtual std::vector<std::string> Recent() const = 0;
};

// The device service: a ring of the last notes, written to `crashFile` when the process crashes.
class RingCrashBreadcrumbs final : public ICrashBreadcrumbs {
public:
    RingCrashBreadcrumbs(std::filesystem::path crashFile, std::size_t capacity = 64);
    ~RingCrashBreadcrumbs() override;
    RingCrashBreadcrumbs(const RingCrashBreadcrumbs&) = delete;
    RingCrashBreadcrumbs& operator=(const RingCrashBreadcrumbs&) = delete;

    void Leave(const std::string& note) override;
    std::vector<std::string> Recent() const override;
    // Writes the ring to the crash file now (the crash handlers call it).
    void WriteCrashFile() const;

private:
    std::filesystem::path _crashFile;
    std::vector<std::string> _ring;
    std::size_t _next = 0;
    bool _full = false;
};

// Test double that keeps every note.
class RecordingCrashBreadcrumbs final : public ICrashBreadcrumbs {
public:
    void Leave(const std::string& note) override { _notes.push_back(note); }
    std::vector<std::string> Recent() const override { return _notes; }

private:
    std::vector<std::string> _notes;
};
