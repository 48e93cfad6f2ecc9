#!/usr/bin/env bash
# Runs every test: installs what is missing, then builds and tests the GCC build, the clang build and the
# sanitizer build (clang; it also runs every fuzz target for a few seconds), then builds the game for the
# browser and plays it in headless chromium. Each step's time is printed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

jobs=$(nproc 2>/dev/null || echo 2)
step() {
    local name=$1
    shift
    local start=$SECONDS
    echo "== $name"
    "$@"
    echo "== $name: $((SECONDS - start)) s"
}
for preset in dev clang asan; do
    step "$preset build" bash -c "cmake --preset $preset >/dev/null && cmake --build --preset $preset -j $jobs"
    step "$preset tests" ctest --preset "$preset" -j "$jobs"
done

# The README's play command exactly as a newcomer runs it on a machine without a display.
step "the play command" env -u DISPLAY -u WAYLAND_DISPLAY -u WORDGAME_TUTORIALS scripts/play.sh
step "browser build" scripts/web/build.sh
step "browser test" scripts/web/test.sh
