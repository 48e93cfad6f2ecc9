#!/usr/bin/env bash
# Runs every test: installs what is missing, then builds and tests the GCC build, the clang build and the
# sanitizer build (clang; it also runs every fuzz target for a few seconds).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

jobs=$(nproc 2>/dev/null || echo 2)
for preset in dev clang asan; do
    echo "== $preset build"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    echo "== $preset tests"
    ctest --preset "$preset" -j "$jobs"
done

# The README's play command exactly as a newcomer runs it on a machine without a display.
echo "== the play command"
env -u DISPLAY -u WAYLAND_DISPLAY -u WORDGAME_TUTORIALS scripts/play.sh
