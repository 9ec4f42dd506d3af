# The Windows build's form-logic suite: the cases that need no Qt, against the Win32 toolkit.
target_sources(ui_tests PRIVATE win32_picture_test.cpp)
target_link_libraries(ui_tests PRIVATE toolkit_win32 gdi32)
gtest_discover_tests(ui_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ui TIMEOUT 60)

# The window, its keys and the error report of the Win32 toolkit, in process on the display
# scripts/wine-ctest gives the run.
add_executable(ui_window_tests
  win32_accessibility_test.cpp
  win32_error_report_test.cpp
  win32_language_test.cpp
  win32_links_test.cpp
  win32_window_test.cpp
)
# The browser's stand-in, named from the suite's working folder: Wine reads no Unix path.
file(RELATIVE_PATH e2eFolder ${CMAKE_CURRENT_BINARY_DIR} ${CMAKE_BINARY_DIR}/tests/e2e)
target_compile_definitions(ui_window_tests PRIVATE UNICODE _UNICODE
  OPEN_RECORDER="${e2eFolder}/$<TARGET_FILE_NAME:open_recorder>")
target_link_libraries(ui_window_tests PRIVATE ui toolkit_win32 test_support GTest::gtest_main velmora_options gdi32
  oleacc oleaut32 ole32 advapi32)
add_dependencies(ui_window_tests open_recorder)
# One at a time on the desktop: a window coming up takes the focus from another test's window.
gtest_discover_tests(ui_window_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ui TIMEOUT 60 RESOURCE_LOCK win32_desktop)
