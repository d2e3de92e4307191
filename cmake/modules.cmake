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
