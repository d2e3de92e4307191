# One folder under src/ is one library target. Sources are found by glob, so
# adding a file needs no edit here. The layering check below keeps each folder
# to the rows above it.
function(tam_module name)
  cmake_parse_arguments(M "" "" "DIRS;DEPS;LIBS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS M_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${M_DEPS} ${M_LIBS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${M_DEPS} ${M_LIBS})
  endif()
  get_target_property(type ${name} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}/src")
  else()
    target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
  endif()
endfunction()

# The layering check runs with every build in which a source changed.
function(tam_layer_check)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/*.cpp" "${CMAKE_SOURCE_DIR}/src/*.hpp")
  set(stamp "${CMAKE_BINARY_DIR}/layers.stamp")
  add_custom_command(OUTPUT "${stamp}"
    COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_SOURCE_DIR}/src -DSTAMP=${stamp} -P ${CMAKE_SOURCE_DIR}/cmake/check_layers.cmake
    DEPENDS ${all} "${CMAKE_SOURCE_DIR}/cmake/check_layers.cmake"
    COMMENT "Checking that each folder includes only from the layers above it")
  add_custom_target(layers ALL DEPENDS "${stamp}")
endfunction()

# Precompiled headers: the standard headers that the sources and the
# project's headers include, parsed once a target instead of once a file
# (about 2.3 of a file's 6 s of compiling went to them). The project's own
# headers stay out: a file would see the names of headers it never included,
# and some names are alike in different layers. A target of the same flags
# reuses another's (FROM); -Winvalid-pch with -Werror stops the build if
# one does not fit. clang-tidy parses the app's and the tools' sources
# without them (scripts/tidy), so it still fails on one that forgets an
# include, and -DTAM_PCH=OFF builds without them. ccache caches a file that
# reads them only when allowed to trust the header's macros and __TIME__ (the
# presets set CCACHE_SLOPPINESS; no source uses the time macros).
option(TAM_PCH "Precompile the standard headers" ON)
# The standard headers read from a precompiled header are no longer treated as
# system headers, so at -O3 GCC 12 reports its known false alarms about
# std::string's own copies (-Wstringop-overflow, -Warray-bounds, inlined from
# an operator+ or an append), which it keeps quiet without one. They are
# silenced only in the files where they come up, so every other file keeps
# both warnings; a new file that meets them fails the release build and
# joins the list.
function(tam_quiet_string_alarms)
  if(TAM_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    set_source_files_properties(${ARGN} DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" PROPERTIES COMPILE_OPTIONS
                                "$<$<CONFIG:Release>:-Wno-stringop-overflow;-Wno-array-bounds>")
  endif()
endfunction()
set(TAM_PCH_STD
    <algorithm> <array> <chrono> <cmath> <cstdint> <deque> <filesystem> <fstream> <functional> <map> <memory>
    <optional> <set> <span> <sstream> <stdexcept> <string> <string_view> <unordered_map> <utility> <variant>
    <vector>)
function(tam_precompile target)
  cmake_parse_arguments(P "" "FROM" "HEADERS" ${ARGN})
  if(NOT TAM_PCH)
    return()
  endif()
  if(P_FROM)
    target_precompile_headers(${target} REUSE_FROM ${P_FROM})
  else()
    target_precompile_headers(${target} PRIVATE ${TAM_PCH_STD} ${P_HEADERS})
  endif()
endfunction()
