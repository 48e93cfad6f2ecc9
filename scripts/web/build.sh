#!/usr/bin/env bash
# Builds the game for the browser into build/web/site: installs what is missing, builds the libraries from
# Debian's source packages (once; scripts/web/deps.sh), the desktop build's content bundle that the page
# carries, and then the WebAssembly module with its page, manifest and offline service worker.
set -euo pipefail
cd "$(dirname "$0")/../.."
jobs=${WEB_JOBS:-$(nproc 2>/dev/null || echo 2)}
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

scripts/deps.sh
scripts/web/deps.sh

# The content bundle and the home screen's rasters are made by the desktop build's own tools.
echo "== desktop content (build/dev)"
[ -f build/dev/CMakeCache.txt ] || cmake --preset dev >/dev/null
cmake --build --preset dev -j "$jobs" --target shipped_rasters

echo "== browser build (build/web)"
# Emscripten's compiler driver is not one a compiler cache knows.
env -u CMAKE_CXX_COMPILER_LAUNCHER -u CMAKE_C_COMPILER_LAUNCHER cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
echo "The game for the browser is in build/web/site (serve it over http; scripts/web/play.sh does)"
