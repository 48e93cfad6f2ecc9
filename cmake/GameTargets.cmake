# Helpers that keep the per-folder CMake files short: a layer library and a test executable per folder.

# Precompiled headers: most of a translation unit's time goes to the standard library, fmt, the JSON library
# and GoogleTest. One header set per target; a target of one or two files would spend more making it.
option(GAME_PCH "Precompile the common library headers of each layer and test executable" ON)
set(GAME_PCH_HEADERS <algorithm> <array> <chrono> <cstdint> <filesystem> <functional> <map> <memory>
                     <optional> <set> <string> <string_view> <utility> <vector> <fmt/format.h>
                     <nlohmann/json.hpp>)

# game_precompile(<target> [TEST])
function(game_precompile target)
    cmake_parse_arguments(ARG "TEST" "" "" ${ARGN})
    get_target_property(sources ${target} SOURCES)
    list(LENGTH sources count)
    if(NOT GAME_PCH OR count LESS 3)
        return()
    endif()
    set(headers ${GAME_PCH_HEADERS})
    if(ARG_TEST)
        list(APPEND headers <gmock/gmock.h> <gtest/gtest.h>)
    endif()
    target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# Test suites that play the built game binary through scripts and restarts: slow, so they carry the label
# "flow" and the sanitizer build's tests leave them out, all but GAME_SANITIZER_FLOW_SUITES (a subset), which
# keep one real run of the binary under the sanitizers. gtest filter patterns, ':'-separated.
set(GAME_FLOW_SUITES "*Demo.*:TutorialRun.*:GameFlow.*:GameRun.*:PurchaseKill.*:SmallDisk.*:WordStackHeadlessRun.*")
set(GAME_SANITIZER_FLOW_SUITES "StatisticsDemo.*")

# game_layer(<target> [DIR <folder>] [EXCLUDE <regex>...] [DEPS <targets>...])
# Builds every .cpp under the folder (recursively) into a static library rooted at the source root.
function(game_layer target)
    cmake_parse_arguments(ARG "" "DIR" "EXCLUDE;DEPS" ${ARGN})
    if(NOT ARG_DIR)
        set(ARG_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    endif()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
    foreach(pattern ${ARG_EXCLUDE})
        list(FILTER sources EXCLUDE REGEX "${pattern}")
    endforeach()
    if(sources)
        add_library(${target} STATIC ${sources})
        target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
        target_link_libraries(${target} PUBLIC ${ARG_DEPS})
        game_precompile(${target})
    else()
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR})
        target_link_libraries(${target} INTERFACE ${ARG_DEPS})
    endif()
endfunction()

# game_test(<name> [DIR <folder>] [DEPS <targets>...])
# One GoogleTest executable for the .cpp files of a test folder; every test case becomes a CTest test.
function(game_test name)
    cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
    if(NOT ARG_DIR)
        set(ARG_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    endif()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
    target_compile_definitions(${name} PRIVATE GAME_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    game_precompile(${name} TEST)
    include(GoogleTest)
    # Three listings of one executable, each test in exactly one: the rest, the flows, and the flows the
    # sanitizer build keeps. A listing's properties cannot carry two labels, so the flows get theirs from a
    # file CTest reads after the listings.
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "-${GAME_FLOW_SUITES}"
                         PROPERTIES LABELS ${name})
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "${GAME_FLOW_SUITES}-${GAME_SANITIZER_FLOW_SUITES}"
                         TEST_LIST ${name}_flow_tests PROPERTIES LABELS ${name})
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "${GAME_SANITIZER_FLOW_SUITES}"
                         TEST_LIST ${name}_flow_sanitized_tests PROPERTIES LABELS ${name})
    set(labels ${CMAKE_CURRENT_BINARY_DIR}/${name}_flow_labels.cmake)
    file(WRITE ${labels}
         "foreach(group flow flow_sanitized)\n"
         "    if(${name}_\${group}_tests)\n"
         "        set_tests_properties(\${${name}_\${group}_tests} PROPERTIES LABELS \"${name};\${group}\")\n"
         "    endif()\n"
         "endforeach()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${labels})
endfunction()

# Adds every direct subfolder of the current folder that has a CMakeLists.txt.
function(game_add_subfolders)
    file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
    foreach(child ${children})
        if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
            add_subdirectory(${child})
        endif()
    endforeach()
endfunction()

# game_app_test(<name>)
# A test executable of a folder whose tests build the whole application (App on the fake services, headless)
# or start the game binary: the bundle, the binary, the chapter tool and a local HTTP server are at hand.
function(game_app_test name)
    game_test(${name} DEPS app headless)
    if(NOT TARGET ${name})
        return()
    endif()
    target_compile_definitions(${name} PRIVATE GAME_BUNDLE_PATH="${CMAKE_BINARY_DIR}/Android/mainab.hirez"
                                               GAME_WORDGAME_PATH="$<TARGET_FILE:wordgame>"
                                               WS_CHAPTER_TOOL_PATH="$<TARGET_FILE:ws_chapter_tool>")
    target_link_libraries(${name} PRIVATE httplib::httplib Threads::Threads)
    # A fresh player's screens without tutorials, unless a test switches them on.
    target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/TutorialsOffByDefault.cpp)
    add_dependencies(${name} bundle wordgame ws_chapter_tool)
endfunction()
