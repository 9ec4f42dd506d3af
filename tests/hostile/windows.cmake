# The Windows build's hostile servers; the memcheck run of the executable is the Linux build's.
add_executable(hostile_tests
  allocation_meter.cpp
  hostile_server_test.cpp
)
target_link_libraries(hostile_tests PRIVATE net test_support GTest::gtest_main velmora_options)
gtest_discover_tests(hostile_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS hostile TIMEOUT 120)
