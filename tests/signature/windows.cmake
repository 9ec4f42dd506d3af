# Signatures through CNG; the Win32 toolkit linked in.
target_link_libraries(signature_tests PRIVATE toolkit_win32 gdi32)
gtest_discover_tests(signature_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ui TIMEOUT 60)
