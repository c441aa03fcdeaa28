# Shared settings for every VeyraUI target.

function(veyra_compile_options target)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4 /utf-8 $<$<BOOL:${VEYRA_WERROR}>:/WX>)
    else()
        target_compile_options(${target} PRIVATE -Wall -Wextra $<$<BOOL:${VEYRA_WERROR}>:-Werror>)
    endif()
endfunction()

# A static library for one subsystem, exported as veyra::<name>.
function(veyra_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_library(veyra_${name} STATIC ${ARG_SOURCES})
    add_library(veyra::${name} ALIAS veyra_${name})
    target_include_directories(veyra_${name} PUBLIC
        $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>)
    target_compile_features(veyra_${name} PUBLIC cxx_std_20)
    target_link_libraries(veyra_${name} PUBLIC ${ARG_DEPENDS})
    veyra_compile_options(veyra_${name})
    set_property(GLOBAL APPEND PROPERTY VEYRA_LIBRARIES veyra_${name})
endfunction()

# veyra::ui links every subsystem library built for this platform.
function(veyra_define_umbrella)
    get_property(libraries GLOBAL PROPERTY VEYRA_LIBRARIES)
    add_library(veyra_ui INTERFACE)
    add_library(veyra::ui ALIAS veyra_ui)
    target_link_libraries(veyra_ui INTERFACE ${libraries})
endfunction()

# A program linked statically on Windows, so it runs with no extra DLLs.
function(veyra_program name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS})
    veyra_compile_options(${name})
    if(WIN32 AND NOT MSVC)
        target_link_options(${name} PRIVATE -static)
    endif()
endfunction()
