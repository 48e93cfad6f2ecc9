#!/usr/bin/env bash
# Runs every test: installs what is missing, then builds and tests the GCC build and the sanitizer build
# (clang; it also builds the benchmarks and runs every fuzz target for a few seconds), plays the README's play
# command as a newcomer does, then builds the game for the browser and plays it in headless chromium. Each
# step's time is printed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

# One job a core, fewer where memory is short (a compile with its precompiled header takes up to ~1 GB).
jobs=$(nproc 2>/dev/null || echo 2)
mem_jobs=$(awk '/^MemAvailable:/ { print int($2 / 1000000) }' /proc/meminfo 2>/dev/null || echo "$jobs")
if [ "${mem_jobs:-0}" -lt "$jobs" ]; then
    jobs=$((mem_jobs > 0 ? mem_jobs : 1))
fi
export WEB_JOBS=${WEB_JOBS:-$jobs}
step() {
    local name=$1
    shift
    local start=$SECONDS
    echo "== $name"
    "$@"
    echo "== $name: $((SECONDS - start)) s"
}
# The clang preset is not built here: the sanitizer build compiles every target with the same clang and
# warnings as errors, and its tests and the GCC build's cover what the clang build's tests would.
# The GCC build runs every test; the play demo's own test is left to the play command's step below, which
# plays the same script the same way.
step "dev build" bash -c "cmake --preset dev >/dev/null && cmake --build --preset dev -j $jobs"
step "dev tests" ctest --preset dev -j "$jobs" -E '^PlayDemo\.'
# The sanitizer build's test preset leaves out the benchmarks' smoke runs, the Python tools' tests and the
# slow flows through the game binary (label "flow"), all run by the GCC build; it keeps one such flow.
step "asan build" bash -c "cmake --preset asan >/dev/null && cmake --build --preset asan -j $jobs"
step "asan tests" ctest --preset asan -j "$jobs"

# The README's play command exactly as a newcomer runs it on a machine without a display.
step "the play command" env -u DISPLAY -u WAYLAND_DISPLAY -u WORDGAME_TUTORIALS scripts/play.sh
step "browser build" scripts/web/build.sh
step "browser test" scripts/web/test.sh
