# The real velmora.exe and velmora-sign.exe under Wine on the X display scripts/wine-ctest gives
# the run.
# The browser's stand-in, which the runs register as the shell's handler of web addresses.
add_executable(open_recorder WIN32 open_recorder.cpp)
target_link_libraries(open_recorder PRIVATE velmora_options shell32)
target_compile_definitions(open_recorder PRIVATE UNICODE _UNICODE)
target_link_options(open_recorder PRIVATE -municode)

# A winhttp.dll that ends any program that loads it, planted beside the program.
add_library(planted_winhttp SHARED planted_winhttp.cpp)
target_link_libraries(planted_winhttp PRIVATE velmora_options)
set_target_properties(planted_winhttp PROPERTIES PREFIX "" OUTPUT_NAME planted_winhttp)
# Whole in itself, as the program is: a DLL that cannot load would prove nothing.
target_link_options(planted_winhttp PRIVATE -static)

# They are named from the build folder, the runs' working folder: Wine reads no Unix path.
file(RELATIVE_PATH e2eFolder ${CMAKE_BINARY_DIR} ${CMAKE_CURRENT_BINARY_DIR})
add_executable(e2e_win_tests e2e_win_test.cpp)
target_link_libraries(e2e_win_tests PRIVATE test_support signed_fixture GTest::gtest_main velmora_options user32 advapi32)
target_compile_definitions(e2e_win_tests PRIVATE
  VELMORA_EXECUTABLE="$<TARGET_FILE_NAME:velmora>"
  VELMORA_SIGN_EXECUTABLE="$<TARGET_FILE_NAME:velmora-sign>"
  OPEN_RECORDER="${e2eFolder}/$<TARGET_FILE_NAME:open_recorder>"
  PLANTED_WINHTTP="${e2eFolder}/$<TARGET_FILE_NAME:planted_winhttp>"
  UNICODE _UNICODE)
add_dependencies(e2e_win_tests velmora velmora-sign open_recorder planted_winhttp)
gtest_discover_tests(e2e_win_tests DISCOVERY_TIMEOUT 60
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  PROPERTIES TIMEOUT 120 RUN_SERIAL TRUE LABELS e2e)

# The program starts on Windows 7: its import table names nothing that system lacks.
add_test(NAME Windows7Imports
  COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} -DPROGRAM=$<TARGET_FILE:velmora>
          -P ${CMAKE_CURRENT_SOURCE_DIR}/windows7_imports.cmake)
set_tests_properties(Windows7Imports PROPERTIES LABELS packaging)
