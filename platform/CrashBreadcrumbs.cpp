// Crash breadcrumbs kept in a ring and written to the data folder when the process crashes.
#include "platform/CrashBreadcrumbs.h"

#include <csignal>
#include <cstdio>
#include <exception>

namespace {
const RingCrashBreadcrumbs* gActive = nullptr;  // the one ring the crash handlers write out
std::terminate_handler gPreviousTerminate = nullptr;

void OnFatalSignal(int sig) {
    if (gActive)
        gActive->WriteCrashFile();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void OnTerminate() {
    if (gActive)
        gActive->WriteCrashFile();
    if (gPreviousTerminate)
        gPreviousTerminate();
    std::abort();
}
}  // namespace

RingCrashBreadcrumbs::RingCrashBreadcrumbs(std::filesystem::path crashFile, std::size_t capacity)
    : _crashFile(std::move(crashFile)), _ring(capacity == 0 ? 1 : capacity) {
    gActive = this;
    gPreviousTerminate = std::set_terminate(OnTerminate);
    for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS})
        std::signal(sig, OnFatalSignal);
}

RingCrashBreadcrumbs::~RingCrashBreadcrumbs() {
    if (gActive == this) {
        gActive = nullptr;
        std::set_terminate(gPreviousTerminate);
        for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS})
            std::signal(sig, SIG_DFL);
    }
}

void RingCrashBreadcrumbs::Leave(const std::string& note) {
    _ring[_next] = note;
    _next = (_next + 1) % _ring.size();
    if (_next == 0)
        _full = true;
}

std::vector<std::string> RingCrashBreadcrumbs::Recent() const {
    std::vector<std::string> out;
    const std::size_t start = _full ? _next : 0;
    const std::size_t count = _full ? _ring.size() : _next;
    for (std::size_t i = 0; i < count; ++i)
        out.push_back(_ring[(start + i) % _ring.size()]);
    return out;
}

void RingCrashBreadcrumbs::WriteCrashFile() const {
    // Plain stdio: the process is already failing, so keep this as simple as possible.
    if (std::FILE* f = std::fopen(_crashFile.c_str(), "w")) {
        for (const auto& note : Recent())
            std::fprintf(f, "%s\n", note.c_str());
        std::fclose(f);
    }
}
