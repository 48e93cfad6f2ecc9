#!/usr/bin/env bash
# Measures the browser build: download size, time to the home screen and to a level, frame time while
# dragging on a 15 x 15 board (scripts/web/bench.js). RUNS (default 3) start-ups are timed; DPR=X caps the
# page's device pixel ratio at X instead of its own cap.
set -euo pipefail
cd "$(dirname "$0")/../.."
[ -f build/web/site/wordgame.wasm ] || { echo "error: no browser build: run scripts/web/build.sh" >&2; exit 1; }
scripts/web/node-deps.sh
export CHROMIUM=${CHROMIUM:-$(command -v chromium)}
NODE_PATH="$PWD/build/web-node/node_modules" node scripts/web/bench.js build/web/site "${RUNS:-3}"
