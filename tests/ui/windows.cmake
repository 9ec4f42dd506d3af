# The Windows build's form-logic suite: the cases that need no Qt, against the Win32 toolkit.
add_executable(ui_tests
  error_report_text_test.cpp
  link_address_test.cpp
  signed_check_test.cpp
  update_check_test.cpp
  win32_picture_test.cpp
)
# The footer must show the version the build stored, which is the project's.
target_compile_definitions(ui_tests PRIVATE VELMORA_PROJECT_VERSION="${PROJECT_VERSION}")
target_link_libraries(ui_tests PRIVATE ui signed_fixture sign_tool ui_win32 test_support GTest::gtest_main velmora_options gdi32)
gtest_discover_tests(ui_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ui TIMEOUT 60)

# The window, its keys and the error report of the Win32 toolkit, in process on the display
# scripts/wine-ctest gives the run.
add_executable(ui_window_tests
  win32_error_report_test.cpp
  win32_links_test.cpp
  win32_window_test.cpp
)
target_compile_definitions(ui_window_tests PRIVATE UNICODE _UNICODE)
target_link_libraries(ui_window_tests PRIVATE ui ui_win32 test_support GTest::gtest_main velmora_options gdi32)
# One at a time on the desktop: a window coming up takes the focus from another test's window.
gtest_discover_tests(ui_window_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ui TIMEOUT 60 RESOURCE_LOCK win32_desktop)
