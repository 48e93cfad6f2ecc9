# libFuzzer targets (tests/fuzz): clang only, on top of the sanitizer build, so the code under test is checked
# for address and undefined-behaviour faults. tests/fuzz adds coverage instrumentation to the model layers it
# drives (not globally: clang 14 fails on coroutine bodies compiled with coverage and UBSan together).
option(GAME_FUZZ "Build the libFuzzer targets under tests/fuzz (clang, needs GAME_SANITIZE)" OFF)
if(GAME_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "GAME_FUZZ needs clang (libFuzzer); configure with the asan preset")
    endif()
    if(NOT GAME_SANITIZE)
        message(FATAL_ERROR "GAME_FUZZ needs GAME_SANITIZE, so the libraries under test are instrumented")
    endif()
    # Unoptimised, the JSON reader alone keeps a target to a few dozen inputs a second; -O1 keeps the
    # assertions and the debug information and runs many times faster.
    add_compile_options(-O1)
endif()
