# The browser build's libraries: built from Debian's source packages into build/web-deps/prefix by
# scripts/web/deps.sh (Emscripten's own ports download from the internet). Only what the game links in the
# browser: no curl (no network at run time), no SDL_mixer, no test or benchmark libraries.
set(GAME_WEB_PREFIX "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "The browser libraries")
if(NOT EXISTS "${GAME_WEB_PREFIX}/lib/libSDL2.a")
    message(FATAL_ERROR "No browser libraries in ${GAME_WEB_PREFIX}: run scripts/web/build.sh")
endif()
list(PREPEND CMAKE_PREFIX_PATH "${GAME_WEB_PREFIX}")
list(PREPEND CMAKE_FIND_ROOT_PATH "${GAME_WEB_PREFIX}")

find_package(SDL2 REQUIRED CONFIG)
# SDL_image reads PNG with its own stb_image, yet its package file asks for libpng whenever PNG is on.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(fmt REQUIRED CONFIG)
find_package(spdlog REQUIRED CONFIG)

# game_web_library(<target> <archive>): a static library of the prefix with its headers.
function(game_web_library target archive)
    add_library(${target} STATIC IMPORTED GLOBAL)
    set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${GAME_WEB_PREFIX}/lib/${archive}"
                          INTERFACE_INCLUDE_DIRECTORIES "${GAME_WEB_PREFIX}/include")
endfunction()
game_web_library(SQLite::SQLite3 libsqlite3.a)
game_web_library(b64::b64 libb64.a)
game_web_library(PkgConfig::PHYSFS libphysfs.a)

# Header-only libraries (the system's packages, linked into the prefix).
foreach(target nlohmann_json::nlohmann_json CLI11::CLI11)
    add_library(${target} INTERFACE IMPORTED GLOBAL)
    set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${GAME_WEB_PREFIX}/include")
endforeach()

# SDL2's static target is the one a browser build links.
if(NOT TARGET SDL2::SDL2 AND TARGET SDL2::SDL2-static)
    add_library(SDL2::SDL2 ALIAS SDL2::SDL2-static)
endif()
foreach(lib SDL2_image SDL2_ttf)
    if(NOT TARGET ${lib}::${lib} AND TARGET ${lib}::${lib}-static)
        add_library(${lib}::${lib} ALIAS ${lib}::${lib}-static)
    endif()
endforeach()

# Emscripten 3.1.6's libc++ names the coroutine header <experimental/coroutine>; C++ exceptions are caught
# (the game catches parse errors), which the toolchain turns off by default.
# The C++20 library parts it lacks come from web/compat/LibcxxGaps.h. EM_ASM blocks name their arguments $0.
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/web/compat")
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine -Wno-dollar-in-identifier-extension
                    "SHELL:-include ${CMAKE_SOURCE_DIR}/web/compat/LibcxxGaps.h")
add_link_options(-fexceptions)
