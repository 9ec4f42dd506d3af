# curl's variables, and the real program's client through Debian's squid (https through this build's
# TLS module).
target_sources(http_tests PRIVATE proxy_route_linux_test.cpp squid_test.cpp)
target_link_libraries(http_tests PRIVATE built_tls)
