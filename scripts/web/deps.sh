#!/usr/bin/env bash
# Installs the browser build's toolchain (Debian's emscripten) and builds the libraries the game needs from
# Debian's source packages into build/web-deps/prefix. Emscripten's own ports download from the internet,
# which this build never does. A library already built (its stamp in build/web-deps/stamps) is skipped.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
deps="$root/build/web-deps"
src="$deps/src"
prefix="$deps/prefix"
stamps="$deps/stamps"
mkdir -p "$src" "$prefix/include" "$prefix/lib" "$stamps"
jobs=${WEB_JOBS:-$(nproc 2>/dev/null || echo 2)}

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "error: need root or sudo to install packages" >&2; exit 1; }
    sudo_cmd=(sudo)
fi

# ---- toolchain and build tools (Debian's emscripten 3.1.6 runs its JavaScript optimiser on node-acorn)
packages=(emscripten node-acorn dpkg-dev cmake ninja-build make tcl gzip brotli python3
          nlohmann-json3-dev libcli11-dev libsdl2-mixer-dev)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
updated=0
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing missing packages: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -qq
    updated=1
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# The node that emscripten runs may not look in Debian's module folder on its own.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# ---- sources: `apt-get source` needs a deb-src entry for the suites the system installs from
sources=(libsdl2 libsdl2-ttf libsdl2-image freetype sqlite3 fmtlib spdlog libphysfs libb64)
need_source=()
for s in "${sources[@]}"; do
    [ -f "$stamps/$s" ] || need_source+=("$s")
done
if [ ${#need_source[@]} -gt 0 ]; then
    if ! apt-get source --print-uris -qq libb64 >/dev/null 2>&1; then
        suites=$(. /etc/os-release && echo "$VERSION_CODENAME")
        echo "Adding a deb-src entry for $suites"
        "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/wordgame-web-src.sources >/dev/null <<SRC
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $suites $suites-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
        "${sudo_cmd[@]}" apt-get update -qq
    elif [ $updated -eq 0 ] && [ ! -f "$stamps/apt-updated" ]; then
        "${sudo_cmd[@]}" apt-get update -qq
    fi
    touch "$stamps/apt-updated"
fi

# The unpacked source folder of a Debian source package, fetched when missing.
source_dir() {
    local name=$1
    local dir
    dir=$(find "$src" -maxdepth 1 -mindepth 1 -type d -name "$name-[0-9]*" | head -n1)
    if [ -z "$dir" ]; then
        (cd "$src" && apt-get source -qq "$name" >"$src/$name.get.log" 2>&1) ||
            { echo "error: apt-get source $name failed, see $src/$name.get.log" >&2; exit 1; }
        dir=$(find "$src" -maxdepth 1 -mindepth 1 -type d -name "$name-[0-9]*" | head -n1)
    fi
    echo "$dir"
}

# Release flags only (CMake's -O3 -DNDEBUG): flags in CMAKE_<LANG>_FLAGS would also go to every configure check,
# each an emcc compile and link, and optimised links make those checks slower.
common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF)

# cmake_lib NAME [cmake options...]: configures, builds and installs one source package with emcmake.
cmake_lib() {
    local name=$1
    shift
    [ -f "$stamps/$name" ] && return 0
    local dir start
    dir=$(source_dir "$name")
    start=$(date +%s)
    echo "== building $name for the browser"
    rm -rf "$deps/build/$name"
    emcmake cmake -S "$dir" -B "$deps/build/$name" "${common[@]}" "$@" >"$deps/$name.log" 2>&1 &&
        cmake --build "$deps/build/$name" -j "$jobs" >>"$deps/$name.log" 2>&1 &&
        cmake --install "$deps/build/$name" >>"$deps/$name.log" 2>&1 ||
        { echo "error: building $name failed, see $deps/$name.log" >&2; tail -n 20 "$deps/$name.log" >&2; exit 1; }
    echo "   $name: $(($(date +%s) - start)) s"
    touch "$stamps/$name"
}

build_libsdl2() {
    cmake_lib libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}
build_freetype() {
    cmake_lib freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
        -DFT_DISABLE_BROTLI=ON
}
# Text is English: FreeType's own layout is all it needs, so no HarfBuzz.
build_libsdl2_ttf() {
    cmake_lib libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
}
# PNG through the library's own stb_image (reading) and miniz (writing), SVG through its nanosvg: no libpng
# or zlib to build. Only the formats the game ships.
build_libsdl2_image() {
    cmake_lib libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
        -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF \
        -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
        -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
}
build_fmtlib() {
    cmake_lib fmtlib -DFMT_TEST=OFF -DFMT_DOC=OFF
}
build_spdlog() {
    cmake_lib spdlog -DSPDLOG_FMT_EXTERNAL=ON -DSPDLOG_BUILD_EXAMPLE=OFF -DSPDLOG_BUILD_TESTS=OFF \
        -DSPDLOG_BUILD_BENCH=OFF
}
build_libphysfs() {
    cmake_lib libphysfs -DPHYSFS_BUILD_SHARED=OFF -DPHYSFS_BUILD_TEST=OFF -DPHYSFS_ARCHIVE_7Z=OFF \
        -DPHYSFS_ARCHIVE_GRP=OFF -DPHYSFS_ARCHIVE_WAD=OFF -DPHYSFS_ARCHIVE_HOG=OFF -DPHYSFS_ARCHIVE_MVL=OFF \
        -DPHYSFS_ARCHIVE_QPAK=OFF -DPHYSFS_ARCHIVE_SLB=OFF -DPHYSFS_ARCHIVE_ISO9660=OFF -DPHYSFS_ARCHIVE_VDF=OFF
}

# SQLite: Debian ships the full source tree; its amalgamation is made on the host with tclsh, then compiled.
build_sqlite3() {
    [ -f "$stamps/sqlite3" ] && return 0
    local dir start out
    dir=$(source_dir sqlite3)
    start=$(date +%s)
    echo "== building sqlite3 for the browser"
    out="$deps/build/sqlite3"
    rm -rf "$out" && mkdir -p "$out"
    (cd "$out" && "$dir/configure" --disable-tcl >"$deps/sqlite3.log" 2>&1 && make sqlite3.c >>"$deps/sqlite3.log" 2>&1) ||
        { echo "error: the SQLite amalgamation failed, see $deps/sqlite3.log" >&2; exit 1; }
    # One thread, no extensions loaded at run time, and a rollback journal: a write-ahead log's shared
    # memory is a file mapping the browser's file system only imitates, and its files are copied to
    # IndexedDB one at a time.
    emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_OMIT_WAL \
        -c "$out/sqlite3.c" -o "$out/sqlite3.o" >>"$deps/sqlite3.log" 2>&1 ||
        { echo "error: compiling SQLite failed, see $deps/sqlite3.log" >&2; exit 1; }
    emar rcs "$prefix/lib/libsqlite3.a" "$out/sqlite3.o"
    cp "$out/sqlite3.h" "$out/sqlite3ext.h" "$prefix/include/"
    echo "   sqlite3: $(($(date +%s) - start)) s"
    touch "$stamps/sqlite3"
}

# libb64: two C files.
build_libb64() {
    [ -f "$stamps/libb64" ] && return 0
    local dir out f
    dir=$(source_dir libb64)
    echo "== building libb64 for the browser"
    out="$deps/build/libb64"
    rm -rf "$out" && mkdir -p "$out"
    for f in cencode cdecode; do
        emcc -O2 -I"$dir/include" -c "$dir/src/$f.c" -o "$out/$f.o"
    done
    emar rcs "$prefix/lib/libb64.a" "$out/cencode.o" "$out/cdecode.o"
    mkdir -p "$prefix/include/b64"
    cp "$dir/include/b64/"*.h "$prefix/include/b64/"
    touch "$stamps/libb64"
}

# The sources first, one at a time (apt-get source unpacks into one folder).
for s in ${need_source[@]+"${need_source[@]}"}; do
    source_dir "$s" >/dev/null
done

# Two chains side by side, each in dependency order: a CMake configure runs one check at a time (SDL's, some
# 300 emcc runs, is the longest part), so the other chain has the remaining cores meanwhile. SDL_ttf needs
# SDL and FreeType, so it comes once both chains are done.
chain() {
    local lib
    for lib; do
        "build_${lib//-/_}"
    done
}
chain libsdl2 libsdl2-image &
sdl_chain=$!
chain freetype fmtlib spdlog libphysfs sqlite3 libb64 &
other_chain=$!
failed=0
wait $sdl_chain || failed=1
wait $other_chain || failed=1
[ $failed -eq 0 ] || { echo "error: a browser library failed to build (above)" >&2; exit 1; }
build_libsdl2_ttf

# Header-only libraries come from the system's packages. SDL_mixer's header only declares the functions the
# engine would load at run time; the browser cannot load libraries, so the game plays without sound there.
for h in nlohmann CLI; do
    [ -e "$prefix/include/$h" ] || ln -s "/usr/include/$h" "$prefix/include/$h"
done
[ -e "$prefix/include/SDL2/SDL_mixer.h" ] || ln -s /usr/include/SDL2/SDL_mixer.h "$prefix/include/SDL2/SDL_mixer.h"
