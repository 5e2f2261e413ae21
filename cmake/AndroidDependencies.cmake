# The outside libraries of the Android build, built from source with the NDK (on a phone there are
# no Debian packages). Defines the same targets as Dependencies.cmake does on the desktop, so the
# engine and game CMake files stay as they are. LOAM_SDL2_DIR is SDL2's source tree;
# LOAM_ANDROID_DEPS a folder with the others' sources (docs/android.md names the versions):
#   bullet3/  sqlite/sqlite3.c  zstd/  fmt/  json/  glm/  stb/
find_package(Threads REQUIRED)

foreach(dir bullet3 sqlite zstd fmt json glm stb)
  if(NOT EXISTS "${LOAM_ANDROID_DEPS}/${dir}")
    message(FATAL_ERROR "Android build: ${LOAM_ANDROID_DEPS}/${dir} is missing (see docs/android.md)")
  endif()
endforeach()

# SDL2 (shared: libSDL2.so, which SDL's Java side loads first).
add_subdirectory(${LOAM_SDL2_DIR} ${CMAKE_BINARY_DIR}/SDL2 EXCLUDE_FROM_ALL)

# Bullet: the collision and dynamics libraries only.
set(BUILD_BULLET2_DEMOS OFF CACHE BOOL "" FORCE)
set(BUILD_CPU_DEMOS OFF CACHE BOOL "" FORCE)
set(BUILD_OPENGL3_DEMOS OFF CACHE BOOL "" FORCE)
set(BUILD_EXTRAS OFF CACHE BOOL "" FORCE)
set(BUILD_UNIT_TESTS OFF CACHE BOOL "" FORCE)
set(BUILD_PYBULLET OFF CACHE BOOL "" FORCE)
set(BUILD_SHARED_LIBS OFF CACHE BOOL "" FORCE)
set(USE_DOUBLE_PRECISION OFF CACHE BOOL "" FORCE)
add_subdirectory(${LOAM_ANDROID_DEPS}/bullet3 ${CMAKE_BINARY_DIR}/bullet3 EXCLUDE_FROM_ALL)
add_library(PkgConfig::BULLET INTERFACE IMPORTED GLOBAL)
set_target_properties(PkgConfig::BULLET PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${LOAM_ANDROID_DEPS}/bullet3/src"
  INTERFACE_LINK_LIBRARIES "BulletDynamics;BulletCollision;LinearMath")

add_library(loam_sqlite3 STATIC ${LOAM_ANDROID_DEPS}/sqlite/sqlite3.c)
target_include_directories(loam_sqlite3 SYSTEM PUBLIC ${LOAM_ANDROID_DEPS}/sqlite)
target_compile_definitions(loam_sqlite3 PRIVATE SQLITE_THREADSAFE=1 SQLITE_DEFAULT_WAL_SYNCHRONOUS=1)
add_library(SQLite::SQLite3 ALIAS loam_sqlite3)

set(ZSTD_BUILD_PROGRAMS OFF CACHE BOOL "" FORCE)
set(ZSTD_BUILD_SHARED OFF CACHE BOOL "" FORCE)
set(ZSTD_BUILD_TESTS OFF CACHE BOOL "" FORCE)
add_subdirectory(${LOAM_ANDROID_DEPS}/zstd/build/cmake ${CMAKE_BINARY_DIR}/zstd EXCLUDE_FROM_ALL)
add_library(PkgConfig::ZSTD INTERFACE IMPORTED GLOBAL)
set_target_properties(PkgConfig::ZSTD PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${LOAM_ANDROID_DEPS}/zstd/lib" INTERFACE_LINK_LIBRARIES libzstd_static)

add_subdirectory(${LOAM_ANDROID_DEPS}/fmt ${CMAKE_BINARY_DIR}/fmt EXCLUDE_FROM_ALL)
set(JSON_BuildTests OFF CACHE BOOL "" FORCE)
add_subdirectory(${LOAM_ANDROID_DEPS}/json ${CMAKE_BINARY_DIR}/json EXCLUDE_FROM_ALL)
add_subdirectory(${LOAM_ANDROID_DEPS}/glm ${CMAKE_BINARY_DIR}/glm EXCLUDE_FROM_ALL)

# OpenGL ES 3 and EGL from the NDK.
add_library(PkgConfig::GLES INTERFACE IMPORTED GLOBAL)
set_target_properties(PkgConfig::GLES PROPERTIES INTERFACE_LINK_LIBRARIES "GLESv3;EGL;android;log")

# The stb headers: engine/render includes them from /usr/include/stb on Debian.
set(LOAM_STB_INCLUDE_DIR ${LOAM_ANDROID_DEPS}/stb)
