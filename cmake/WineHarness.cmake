# Windows programs run under Wine through tools/wine-run.sh, with one Xvfb and
# one persistent wineserver for the whole test run (the "wine" fixture).

set(VEYRA_RUN "")
if(CMAKE_CROSSCOMPILING AND WIN32)
    set(VEYRA_WINE_STATE ${CMAKE_BINARY_DIR}/wine)
    set(VEYRA_WINE_RUN ${CMAKE_BINARY_DIR}/wine-run)
    file(CONFIGURE OUTPUT ${VEYRA_WINE_RUN} CONTENT
"#!/bin/sh
VEYRA_WINE_STATE='${VEYRA_WINE_STATE}' exec '${PROJECT_SOURCE_DIR}/tools/wine-run.sh' \"$@\"
" @ONLY)
    file(CHMOD ${VEYRA_WINE_RUN} PERMISSIONS
        OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${VEYRA_WINE_RUN})
    set(VEYRA_RUN ${VEYRA_WINE_RUN})

    # A prefix of its own with the display at 144 DPI (150 %), outside the
    # session: its programs start their own Wine server.
    set(VEYRA_WINE_144DPI_STATE ${CMAKE_BINARY_DIR}/wine-144dpi)
    set(VEYRA_WINE_RUN_144DPI ${CMAKE_BINARY_DIR}/wine-run-144dpi)
    file(CONFIGURE OUTPUT ${VEYRA_WINE_RUN_144DPI} CONTENT
"#!/bin/sh
VEYRA_WINE_STATE='${VEYRA_WINE_144DPI_STATE}' VEYRA_WINE_DPI=144 exec '${PROJECT_SOURCE_DIR}/tools/wine-run.sh' \"$@\"
" @ONLY)
    file(CHMOD ${VEYRA_WINE_RUN_144DPI} PERMISSIONS
        OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

    veyra_program(wine-desktop-holder SOURCES ${PROJECT_SOURCE_DIR}/tools/wine-desktop-holder.cpp)
    add_test(NAME wine-session-start COMMAND ${PROJECT_SOURCE_DIR}/tools/wine-session.sh start
        $<TARGET_FILE:wine-desktop-holder>)
    add_test(NAME wine-session-stop COMMAND ${PROJECT_SOURCE_DIR}/tools/wine-session.sh stop)
    set_tests_properties(wine-session-start PROPERTIES
        FIXTURES_SETUP wine ENVIRONMENT VEYRA_WINE_STATE=${VEYRA_WINE_STATE})
    set_tests_properties(wine-session-stop PROPERTIES
        FIXTURES_CLEANUP wine ENVIRONMENT VEYRA_WINE_STATE=${VEYRA_WINE_STATE})
endif()

# Registers a test; on Windows it runs inside the Wine session.
function(veyra_add_test name)
    add_test(NAME ${name} ${ARGN})
    if(VEYRA_RUN)
        set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine)
    endif()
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
