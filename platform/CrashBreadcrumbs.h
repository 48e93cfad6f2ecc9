// Crash breadcrumbs: short notes of what the game was doing, kept in a ring and written out on a crash.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// Details of a note as (key, value) pairs, in the order given.
using BreadcrumbMetadata = std::vector<std::pair<std::string, std::string>>;

class ICrashBreadcrumbs {
public:
    virtual ~ICrashBreadcrumbs() = default;
    virtual void Leave(const std::string& note) = 0;
    // A note with details; a service that keeps only text keeps "note key=value key=value".
    virtual void LeaveWithMetadata(const std::string& note, const BreadcrumbMetadata& metadata) {
        std::string text = note;
        for (const auto& [key, value] : metadata)
            text += " " + key + "=" + value;
        Leave(text);
    }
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

// Test double that keeps every note exactly as given, and the details of each apart from it.
class RecordingCrashBreadcrumbs final : public ICrashBreadcrumbs {
public:
    void Leave(const std::string& note) override {
        _notes.push_back(note);
        _metadata.emplace_back();
    }
    void LeaveWithMetadata(const std::string& note, const BreadcrumbMetadata& metadata) override {
        _notes.push_back(note);
        _metadata.push_back(metadata);
    }
    std::vector<std::string> Recent() const override { return _notes; }
    // The details of each note of Recent(), empty for a plain note.
    const std::vector<BreadcrumbMetadata>& Metadata() const { return _metadata; }

private:
    std::vector<std::string> _notes;
    std::vector<BreadcrumbMetadata> _metadata;
};
