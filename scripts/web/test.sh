#!/usr/bin/env bash
# Plays the browser build (scripts/web/build.sh) in headless chromium as a first-time player on a phone and
# checks what must survive a reload, a second tab and a start without network; screenshots of every step go
# to build/web/shots.
set -euo pipefail
cd "$(dirname "$0")/../.."
[ -f build/web/site/wordgame.wasm ] || { echo "error: no browser build: run scripts/web/build.sh" >&2; exit 1; }
scripts/web/node-deps.sh
export CHROMIUM=${CHROMIUM:-$(command -v chromium)}
NODE_PATH="$PWD/build/web-node/node_modules" node scripts/web/web_test.js build/web/site build/web/shots
