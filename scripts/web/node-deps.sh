#!/usr/bin/env bash
# Installs what the browser test and benchmark drive the game with: Debian's chromium and, from npm,
# puppeteer-core (never puppeteer, which downloads a browser of its own) into build/web-node.
set -euo pipefail
cd "$(dirname "$0")/../.."
missing=()
for p in chromium nodejs npm; do
    command -v "${p/nodejs/node}" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo_cmd=()
    [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
    echo "Installing missing packages: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# puppeteer-core 24 runs on the Node.js 18 and 20 these machines have.
if [ ! -f build/web-node/node_modules/puppeteer-core/package.json ]; then
    mkdir -p build/web-node
    (cd build/web-node && npm install --no-audit --no-fund --loglevel=error puppeteer-core@24 >/dev/null)
fi
