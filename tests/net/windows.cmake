# The Windows build's network suite: the same cases as on Linux, over Winsock and against the
# loopback server, and https through Schannel against a real TLS server (tls_peer_win.h).
add_executable(net_tests
  body_text_test.cpp
  charset_test.cpp
  cookie_test.cpp
  http_client_test.cpp
  https_win_test.cpp
  request_test.cpp
  response_reader_test.cpp
  url_test.cpp
)
target_link_libraries(net_tests PRIVATE net test_support GTest::gtest_main velmora_options)
gtest_discover_tests(net_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS net TIMEOUT 60)
