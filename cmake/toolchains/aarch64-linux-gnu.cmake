# Cross build for 64-bit ARM Linux with Debian's cross toolchain (crossbuild-essential-arm64) and
# the arm64 libraries installed through multiarch (dpkg --add-architecture arm64; the packages
# in deps/debian-packages-arm64.txt). Test programs run under qemu-user: CTest and GoogleTest's
# discovery go through CMAKE_CROSSCOMPILING_EMULATOR.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(LOAM_CROSS_TRIPLE aarch64-linux-gnu)

set(CMAKE_C_COMPILER ${LOAM_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${LOAM_CROSS_TRIPLE}-g++)

# Multiarch: the target's libraries live in /usr/lib/aarch64-linux-gnu beside the host's, and
# the headers are shared in /usr/include. Programs (cmake's helpers, pkg-config) are the host's.
set(CMAKE_LIBRARY_ARCHITECTURE ${LOAM_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH /usr/${LOAM_CROSS_TRIPLE} /usr/lib/${LOAM_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/${LOAM_CROSS_TRIPLE}/pkgconfig:/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# The programs run on the arm64 C library that multiarch installs (/lib/ld-linux-aarch64.so.1 and
# /lib/aarch64-linux-gnu), the one their other libraries were built against. Not with
# `-L /usr/aarch64-linux-gnu`: that mixes the cross toolchain's own copy of the C library with
# the multiarch one, and a program that starts a thread then hangs under qemu.
find_program(LOAM_QEMU_AARCH64 NAMES qemu-aarch64 qemu-aarch64-static REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${LOAM_QEMU_AARCH64})
