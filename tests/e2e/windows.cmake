# The real velmora.exe under Wine on the X display scripts/wine-ctest gives the run.
add_executable(e2e_win_tests e2e_win_test.cpp)
target_link_libraries(e2e_win_tests PRIVATE test_support GTest::gtest_main velmora_options user32)
target_compile_definitions(e2e_win_tests PRIVATE VELMORA_EXECUTABLE="$<TARGET_FILE_NAME:velmora>" UNICODE _UNICODE)
add_dependencies(e2e_win_tests velmora)
gtest_discover_tests(e2e_win_tests
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  PROPERTIES TIMEOUT 120 RUN_SERIAL TRUE LABELS e2e)
