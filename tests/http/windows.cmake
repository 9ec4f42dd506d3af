# The prefix's Internet settings, which every program of the prefix reads, and the client through
# the proxy they name: written by one suite at a time, alone.
add_executable(proxy_win_tests proxy_win_test.cpp winhttp_proxy_settings_test.cpp)
target_link_libraries(proxy_win_tests PRIVATE http test_support GTest::gtest_main velmora_options)
gtest_discover_tests(proxy_win_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS net TIMEOUT 60 RUN_SERIAL TRUE)
