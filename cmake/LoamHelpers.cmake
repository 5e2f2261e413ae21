# Warnings for the project's own targets (never for outside headers, which are SYSTEM includes).
function(loam_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
  if(LOAM_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# loam_library(<name> DEPS <targets...>): a static library of every .cpp in the current folder
# (and its internal/ subfolder). Includes are written from the repository root: "engine/core/Scene.h".
function(loam_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/internal/*.cpp)
  add_library(${name} STATIC ${srcs} ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  loam_warnings(${name})
endfunction()

# loam_test(<name> DEPS <targets...>): one GoogleTest program of every .cpp in the current folder.
function(loam_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${srcs} ${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE LOAM_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  loam_warnings(${name})
  include(GoogleTest)
  # tests/support/TestMain.cpp sets the headless SDL drivers.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

# loam_bench(<name> DEPS <targets...>): a Google Benchmark program from <name>.cpp.
function(loam_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(${name} ${CMAKE_CURRENT_SOURCE_DIR}/${name}.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE LOAM_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  loam_warnings(${name})
endfunction()

# Adds every listed subfolder that has a CMakeLists.txt (folders appear as the work lands).
macro(loam_subdirectories)
  foreach(dir ${ARGN})
    if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt")
      add_subdirectory(${dir})
    endif()
  endforeach()
endmacro()
