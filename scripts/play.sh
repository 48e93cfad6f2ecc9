#!/usr/bin/env bash
# Plays the game: installs the missing packages, builds, and opens the window. Without a display it plays the
# headless demo (scripts/demo/play.txt: the real flow from a fresh data folder) and writes its screenshots.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$(nproc 2>/dev/null || echo 2)" --target wordgame

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec build/dev/wordgame "$@"
fi

out="$PWD/build/dev/screenshots"
rm -rf "$out" build/dev/demo-data
mkdir -p "$out"
build/dev/wordgame --headless --data-dir build/dev/demo-data --script scripts/demo/play.txt \
    --screenshot-dir "$out" >"$out/demo.log" 2>&1 ||
    { echo "the demo stopped, see $out/demo.log" >&2; exit 1; }
build/dev/wordgame --headless --scene gallery --data-dir build/dev/demo-data --frames 50 \
    --screenshot-dir "$out" >"$out/gallery.log" 2>&1
echo "No display: played levels 1 to 15 (their tutorials answered) and a time challenge from the home screen headless;" \
     "screenshots are in $out"
