# The toolchain of scripts/cross-test: Debian's cross compilers for a Linux ARM
# target, the target's libraries from a private folder of the build (never
# from the system's own), and qemu user-mode emulation to run what is built.
#
#   -DCMAKE_TOOLCHAIN_FILE=cmake/CrossToolchain.cmake
#   -DFINDIFF_CROSS_ARCH=aarch64|armv7     the target
#   -DFINDIFF_CROSS_DEPS=DIR               the unpacked target packages (zlib, stb, GoogleTest)
#
# Nothing here changes the machine: no foreign dpkg architecture, no binfmt
# handler. Programs run as "qemu-<cpu> -L /usr/<triplet> PROGRAM", which CMake
# knows as CMAKE_CROSSCOMPILING_EMULATOR (test discovery and add_test use it).
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES FINDIFF_CROSS_ARCH FINDIFF_CROSS_DEPS)

if(FINDIFF_CROSS_ARCH STREQUAL "aarch64")
  set(findiff_triplet aarch64-linux-gnu)
  set(CMAKE_SYSTEM_PROCESSOR aarch64)
  set(findiff_qemu qemu-aarch64)
elseif(FINDIFF_CROSS_ARCH STREQUAL "armv7")
  # Debian's armhf (ARMv7-A, Thumb-2, hard-float calling convention) with NEON,
  # as armeabi-v7a phones have it; Debian's own baseline is VFPv3-D16 without
  # NEON, where the renderer's vector code becomes scalar. qemu emulates a
  # Cortex-A15, an ARMv7-A core with NEON and nothing newer.
  set(findiff_triplet arm-linux-gnueabihf)
  set(CMAKE_SYSTEM_PROCESSOR armv7l)
  set(findiff_target_flags "-mfpu=neon")
  set(findiff_qemu qemu-arm -cpu cortex-a15)
else()
  message(FATAL_ERROR "FINDIFF_CROSS_ARCH must be aarch64 or armv7 (got '${FINDIFF_CROSS_ARCH}')")
endif()
if(NOT FINDIFF_CROSS_DEPS)
  message(FATAL_ERROR "FINDIFF_CROSS_DEPS must name the folder of the target's unpacked packages")
endif()

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${findiff_triplet}-gcc)
set(CMAKE_CXX_COMPILER ${findiff_triplet}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${findiff_triplet})

# Headers and libraries only from the cross C library and the private folder;
# programs (python3, the host tools) from the host.
set(CMAKE_FIND_ROOT_PATH "/usr/${findiff_triplet}" "${FINDIFF_CROSS_DEPS}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR} "${FINDIFF_CROSS_DEPS}/usr/lib/${findiff_triplet}/pkgconfig:${FINDIFF_CROSS_DEPS}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${FINDIFF_CROSS_DEPS}")

# Libraries named bare (stb) are looked up in the private folder too.
set(CMAKE_C_FLAGS_INIT "${findiff_target_flags} -isystem ${FINDIFF_CROSS_DEPS}/usr/include")
set(CMAKE_CXX_FLAGS_INIT "${findiff_target_flags} -isystem ${FINDIFF_CROSS_DEPS}/usr/include")
foreach(kind EXE SHARED MODULE)
  set(CMAKE_${kind}_LINKER_FLAGS_INIT "-L${FINDIFF_CROSS_DEPS}/usr/lib/${findiff_triplet}")
endforeach()

set(CMAKE_CROSSCOMPILING_EMULATOR
    ${findiff_qemu} -L /usr/${findiff_triplet}
    -E LD_LIBRARY_PATH=${FINDIFF_CROSS_DEPS}/usr/lib/${findiff_triplet})
