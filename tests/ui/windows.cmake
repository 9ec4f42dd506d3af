# The Windows build's form-logic suite: the cases that need no Qt, against the Win32 toolkit.
# The window's own cases and the Qt-read pictures are the Linux build's.
add_executable(ui_tests
  error_report_text_test.cpp
  link_address_test.cpp
  update_check_test.cpp
  win32_picture_test.cpp
)
# The footer must show the version the build stored, which is the project's.
target_compile_definitions(ui_tests PRIVATE VELMORA_PROJECT_VERSION="${PROJECT_VERSION}")
target_link_libraries(ui_tests PRIVATE ui ui_win32 test_support GTest::gtest_main velmora_options gdi32)
gtest_discover_tests(ui_tests PROPERTIES LABELS ui TIMEOUT 60)
