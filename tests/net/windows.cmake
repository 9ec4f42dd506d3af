# The Windows build's network suite: the same cases as on Linux, over Winsock and against the
# loopback server, and https through Schannel against a real TLS server (tls_peer_win.h).
target_sources(net_tests PRIVATE https_win_test.cpp)
