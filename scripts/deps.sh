#!/usr/bin/env bash
# Installs the Debian packages the game builds against, only those that are missing.
set -euo pipefail

packages=(
    build-essential clang libclang-rt-14-dev cmake ninja-build pkg-config zip python3
    libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
    nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev libphysfs-dev
    libspdlog-dev libfmt-dev libb64-dev libcli11-dev libssl-dev
    googletest libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
    fonts-dejavu-core scowl wordnet-base tzdata
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "error: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
    sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
