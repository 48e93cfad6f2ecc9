#!/usr/bin/env bash
# Plays the game: installs the missing packages, builds, and opens the window. Without a display it plays a
# headless demo of a few levels and writes its screenshots.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$(nproc 2>/dev/null || echo 2)" --target wordgame

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec build/dev/wordgame "$@"
fi

out="$PWD/build/dev/screenshots"
mkdir -p "$out"
for level in 4 11 101; do
    build/dev/wordgame --headless --data-dir build/dev/demo-data --level "$level" \
        --script scripts/demo/board.txt --screenshot-dir "$out/level-$level" >"$out/level-$level.log" 2>&1 ||
        { echo "level $level failed, see $out/level-$level.log" >&2; exit 1; }
done
build/dev/wordgame --headless --scene gallery --data-dir build/dev/demo-data --frames 50 \
    --screenshot-dir "$out" >"$out/gallery.log" 2>&1
echo "No display: played levels 4, 11 and 101 headless; screenshots are in $out"
