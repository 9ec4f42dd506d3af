# The Windows build's form-logic suite: the cases that need no Qt, against the Win32 toolkit.
target_link_libraries(ui_tests PRIVATE toolkit_win32)
gtest_discover_tests(ui_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ui TIMEOUT 60)
