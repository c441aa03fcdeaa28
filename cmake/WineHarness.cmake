# Windows programs run under Wine through tools/wine-run.sh, with one Xvfb and
# one persistent wineserver for the whole test run (the "wine" fixture).

# Writes an executable script at `path` that runs tools/wine-run.sh with the
# given environment settings (NAME=value, without spaces).
function(veyra_wine_runner path)
    list(JOIN ARGN " " settings)
    file(CONFIGURE OUTPUT ${path} CONTENT
"#!/bin/sh
${settings} exec '${PROJECT_SOURCE_DIR}/tools/wine-run.sh' \"$@\"
" @ONLY)
    file(CHMOD ${path} PERMISSIONS
        OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endfunction()

set(VEYRA_RUN "")
if(CMAKE_CROSSCOMPILING AND WIN32)
    set(VEYRA_WINE_STATE ${CMAKE_BINARY_DIR}/wine)
    set(VEYRA_WINE_RUN ${CMAKE_BINARY_DIR}/wine-run)
    veyra_wine_runner(${VEYRA_WINE_RUN} "VEYRA_WINE_STATE='${VEYRA_WINE_STATE}'")
    set(CMAKE_CROSSCOMPILING_EMULATOR ${VEYRA_WINE_RUN})
    set(VEYRA_RUN ${VEYRA_WINE_RUN})

    # A prefix of its own with the display at 144 DPI (150 %), outside the
    # session: its programs start their own Wine server.
    set(VEYRA_WINE_144DPI_STATE ${CMAKE_BINARY_DIR}/wine-144dpi)
    set(VEYRA_WINE_RUN_144DPI ${CMAKE_BINARY_DIR}/wine-run-144dpi)
    veyra_wine_runner(${VEYRA_WINE_RUN_144DPI} "VEYRA_WINE_STATE='${VEYRA_WINE_144DPI_STATE}'"
        VEYRA_WINE_DPI=144)

    veyra_program(wine-desktop-holder SOURCES ${PROJECT_SOURCE_DIR}/tools/wine-desktop-holder.cpp)
    add_test(NAME wine-session-start COMMAND ${PROJECT_SOURCE_DIR}/tools/wine-session.sh start
        $<TARGET_FILE:wine-desktop-holder>)
    add_test(NAME wine-session-stop COMMAND ${PROJECT_SOURCE_DIR}/tools/wine-session.sh stop)
    set_tests_properties(wine-session-start PROPERTIES
        FIXTURES_SETUP wine ENVIRONMENT VEYRA_WINE_STATE=${VEYRA_WINE_STATE})
    set_tests_properties(wine-session-stop PROPERTIES
        FIXTURES_CLEANUP wine ENVIRONMENT VEYRA_WINE_STATE=${VEYRA_WINE_STATE})

    # A second session, with a prefix and a server of its own, on a screen
    # smaller than the render windows: the renders must not depend on the
    # screen (the "wine-small-screen" fixture).
    set(small_screen 1280x720)
    set(small_screen_state ${CMAKE_BINARY_DIR}/wine-small-screen)
    set(VEYRA_SMALL_SCREEN_RUN ${CMAKE_BINARY_DIR}/wine-run-small-screen)
    veyra_wine_runner(${VEYRA_SMALL_SCREEN_RUN} "VEYRA_WINE_STATE='${small_screen_state}'"
        VEYRA_WINE_SCREEN=${small_screen})
    add_test(NAME wine-small-screen-start COMMAND ${PROJECT_SOURCE_DIR}/tools/wine-session.sh start
        $<TARGET_FILE:wine-desktop-holder>)
    add_test(NAME wine-small-screen-stop COMMAND ${PROJECT_SOURCE_DIR}/tools/wine-session.sh stop)
    set(small_screen_environment
        VEYRA_WINE_STATE=${small_screen_state} VEYRA_WINE_SCREEN=${small_screen})
    set_tests_properties(wine-small-screen-start PROPERTIES
        FIXTURES_SETUP wine-small-screen ENVIRONMENT "${small_screen_environment}")
    set_tests_properties(wine-small-screen-stop PROPERTIES
        FIXTURES_CLEANUP wine-small-screen ENVIRONMENT "${small_screen_environment}")
endif()

# Registers a test; on Windows it runs inside the Wine session.
function(veyra_add_test name)
    add_test(NAME ${name} ${ARGN})
    if(VEYRA_RUN)
        set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine)
    endif()
endfunction()

# Registers a test that runs programs both in the Wine session and, through
# ${VEYRA_SMALL_SCREEN_RUN}, on the small screen.
function(veyra_add_small_screen_test name)
    veyra_add_test(${name} ${ARGN})
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED "wine;wine-small-screen")
endfunction()

# Runs a program and requires its exact standard output, an empty standard
# error and the exit code (lines may end in "\r\n" under Windows).
function(veyra_expect_test name)
    cmake_parse_arguments(ARG "" "EXIT;STDOUT" "COMMAND" ${ARGN})
    if(NOT DEFINED ARG_EXIT)
        set(ARG_EXIT 0)
    endif()
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    veyra_add_test(${name} COMMAND ${Python3_EXECUTABLE}
        ${PROJECT_SOURCE_DIR}/tools/expect-run.py
        --exit ${ARG_EXIT} --stdout ${ARG_STDOUT} -- ${VEYRA_RUN} ${ARG_COMMAND})
endfunction()
