# The Windows build (cmake/toolchain-i686-w64-mingw32.cmake): the layers that build for Windows
# so far and their suites, run under Wine by ctest. Qt, ICU, OpenSSL, the ELF section, the Qt
# toolkit, the end-to-end runs under Xvfb, fuzz and bench are the Linux build's.
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  message(FATAL_ERROR "The Windows build runs its tests under Wine: configure it with -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-i686-w64-mingw32.cmake")
endif()

# GCC 12 for mingw, optimising with NDEBUG, takes some of the network client's functions for ones
# that never throw, and their failures then end the program instead of reaching the error report.
target_compile_options(velmora_options INTERFACE -fno-ipa-pure-const)

# Boost is headers only here, taken from the build machine. The include path must hold nothing
# but boost/: /usr/include itself would bring glibc's headers in ahead of mingw's.
set(velmoraBoostFolder ${CMAKE_BINARY_DIR}/boost-headers)
file(MAKE_DIRECTORY ${velmoraBoostFolder})
file(CREATE_LINK /usr/include/boost ${velmoraBoostFolder}/boost SYMBOLIC)
set(Boost_NO_BOOST_CMAKE ON)
set(Boost_INCLUDE_DIR ${velmoraBoostFolder} CACHE PATH "Folder holding only a link to the Boost headers" FORCE)

# The version resource.
enable_language(RC)

add_subdirectory(src/core)
add_subdirectory(src/platform)
# The seam to the window toolkit: headers only.
add_subdirectory(src/toolkit)
find_package(Boost 1.81 REQUIRED)
add_subdirectory(src/net)
add_subdirectory(src/picture)
add_subdirectory(src/ui)
add_subdirectory(src/app)
add_subdirectory(src/sign)
include(cmake/packaging_windows.cmake)

if(VELMORA_BUILD_TESTS)
  enable_testing()
  # GoogleTest built for Windows from Debian's sources; it brings GTest::gtest and GTest::gtest_main.
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  include(GoogleTest)
  # Listing the tests needs Wine, and so waits for ctest, which runs in the prepared Wine prefix.
  # Each suite allows the listing 60 s (DISCOVERY_TIMEOUT): a first Wine process in a fresh prefix
  # on a busy machine takes longer than GoogleTest's 5 s.
  set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
  add_subdirectory(tests/support)
  add_subdirectory(tests/core)
  add_subdirectory(tests/platform)
  add_subdirectory(tests/net)
  add_subdirectory(tests/ui)
  add_subdirectory(tests/sign)
  add_subdirectory(tests/hostile)
  add_subdirectory(tests/e2e)
endif()
