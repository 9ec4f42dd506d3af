# The Windows build's test support: the loopback server over plain HTTP (there is no OpenSSL for
# Windows), a TLS server in front of it on the build machine with a test CA of its own
# (tls_peer.sh: openssl and socat), squid as the proxy (squid_peer.sh), the Wine prefix's Internet
# settings, and the temporary folders and socket messages as headers.
add_library(test_support STATIC build_machine_win.cpp internet_settings_win.cpp loopback_server.cpp squid_peer_win.cpp
  tls_peer_win.cpp)
target_include_directories(test_support PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(test_support PUBLIC core http velmora_options PRIVATE Boost::headers crypt32 ws2_32 mswsock advapi32)
target_compile_definitions(test_support PRIVATE _WIN32_WINNT=0x0601 WIN32_LEAN_AND_MEAN
  VELMORA_TLS_PEER_SCRIPT=L"${CMAKE_CURRENT_SOURCE_DIR}/tls_peer.sh"
  VELMORA_SQUID_PEER_SCRIPT=L"${CMAKE_CURRENT_SOURCE_DIR}/squid_peer.sh")

include(signed_descriptors.cmake)
