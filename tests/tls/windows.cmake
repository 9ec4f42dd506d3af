target_sources(tls_tests PRIVATE https_win_test.cpp)
