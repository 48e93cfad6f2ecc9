# Finds the Debian packages the game builds against (scripts/deps.sh installs them).
if(EMSCRIPTEN)
    include(WebDependencies)
    return()
endif()
find_package(PkgConfig REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(CLI11 REQUIRED)
find_package(SDL2 REQUIRED)
find_package(SDL2_image REQUIRED)
find_package(SDL2_ttf REQUIRED)
find_package(SDL2_mixer REQUIRED)
find_package(GTest REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(PHYSFS REQUIRED IMPORTED_TARGET physfs)

find_path(B64_INCLUDE_DIR b64/encode.h REQUIRED)
find_library(B64_LIBRARY b64 REQUIRED)
add_library(b64::b64 UNKNOWN IMPORTED)
set_target_properties(b64::b64 PROPERTIES IMPORTED_LOCATION ${B64_LIBRARY}
                      INTERFACE_INCLUDE_DIRECTORIES ${B64_INCLUDE_DIR})

# Test servers only: Debian ships cpp-httplib compiled, with a pkg-config file.
# Its HTTPS servers use certificates the tests make with OpenSSL.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
find_package(OpenSSL REQUIRED)
add_library(game_test_httplib INTERFACE)
target_link_libraries(game_test_httplib INTERFACE PkgConfig::HTTPLIB OpenSSL::SSL OpenSSL::Crypto)
add_library(httplib::httplib ALIAS game_test_httplib)

if(GAME_BENCHMARKS)
    find_package(benchmark REQUIRED)
endif()
