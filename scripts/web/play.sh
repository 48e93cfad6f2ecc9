#!/usr/bin/env bash
# Builds the game for the browser and serves it on http://127.0.0.1:8080/ (PORT to change it): open it in a
# browser (a phone's browser installs it as an app and plays it offline from then on). Ctrl-C stops it.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/web/build.sh
exec node scripts/web/serve.js build/web/site "${PORT:-8080}"
