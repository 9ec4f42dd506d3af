target_sources(tls_tests PRIVATE https_test.cpp)
target_link_libraries(tls_tests PRIVATE built_tls)
