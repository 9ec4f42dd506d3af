# The Windows build's network suite, so far the body's text; the same cases as on Linux.
add_executable(net_tests
  body_text_test.cpp
  charset_test.cpp
)
target_link_libraries(net_tests PRIVATE net GTest::gtest_main velmora_options)
gtest_discover_tests(net_tests PROPERTIES TIMEOUT 60)
