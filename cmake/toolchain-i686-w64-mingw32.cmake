# Cross build for 32-bit Windows with Debian's mingw-w64 (posix threads, for std::thread), every
# library linked in so velmora.exe needs no DLL beside it. The suites run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(velmoraMingw i686-w64-mingw32)
set(CMAKE_C_COMPILER ${velmoraMingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${velmoraMingw}-g++-posix)
set(CMAKE_RC_COMPILER ${velmoraMingw}-windres)

# Only the cross toolchain's own headers and libraries: the build machine's are for Linux.
set(CMAKE_FIND_ROOT_PATH /usr/${velmoraMingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

find_program(VELMORA_WINE wine REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${VELMORA_WINE})
