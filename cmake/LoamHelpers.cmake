# Warnings for the project's own targets (never for outside headers, which are SYSTEM includes).
function(loam_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
  if(LOAM_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# The include root of a layer (engine, game, content, app, tests): a folder in the build tree that
# holds one link, named like the layer, to the layer's sources. Includes are written from the
# repository root ("engine/core/Scene.h"), but a target sees only the roots of its own layer and of
# the libraries it links: an include of game/ from engine/ does not compile.
function(loam_layer_root layer out)
  set(root ${PROJECT_BINARY_DIR}/include/${layer})
  if(NOT EXISTS ${root}/${layer})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${layer} ${root}/${layer} SYMBOLIC)
  endif()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# The layer of the current source folder: the first folder of its path in the repository.
function(loam_current_layer out)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" layer "${rel}")
  set(${out} ${layer} PARENT_SCOPE)
endfunction()

# loam_library(<name> DEPS <targets...> [PRIVATE_DEPS <targets...>]): a static library of every
# .cpp in the current folder (and its internal/ subfolder), on its layer's include root. DEPS are
# public (their headers appear in this library's headers); PRIVATE_DEPS are used by its sources only
# (their headers and flags do not reach the users).
function(loam_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS;SOURCES" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/internal/*.cpp)
  add_library(${name} STATIC ${srcs} ${ARG_SOURCES})
  loam_current_layer(layer)
  loam_layer_root(${layer} root)
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  loam_warnings(${name})
endfunction()

# loam_test(<name> DEPS <targets...>): one GoogleTest program of every .cpp in the current folder.
function(loam_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${srcs} ${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp)
  loam_layer_root(tests root)
  target_include_directories(${name} PRIVATE ${root})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE LOAM_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  loam_warnings(${name})
  include(GoogleTest)
  # tests/support/TestMain.cpp sets the headless SDL drivers.
  # Case names come from the tests (tests/support/CaseName.h), never from raw parameter bytes.
  # Each test is labelled with its program, so that a run can take a set of programs (ctest -L).
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES LABELS ${name})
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
