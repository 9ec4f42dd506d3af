# The Windows build's network layer: the same client over Winsock, the legacy code pages from the
# system in place of ICU, and the system's
# failures in words from our own table of Winsock's numbers; TLS through Schannel in place of OpenSSL,
# signatures through CNG in place of libcrypto.
target_sources(net PRIVATE
  charset_decoder_win.cpp
  cng_win.cpp
  failure_message_win.cpp
  proxy_challenge_win.cpp
  proxy_route_win.cpp
  schannel_certificate_check.cpp
  schannel_error.cpp
  schannel_stream.cpp
  signature_library_win.cpp
  tls_stream_win.cpp
  winhttp_proxy_settings.cpp
)
target_link_libraries(net PRIVATE secur32 crypt32 ws2_32 mswsock bcrypt)
# Asio's Winsock parts depend on the Windows version named; every user must name the same one.
target_compile_definitions(net PUBLIC _WIN32_WINNT=0x0601 WIN32_LEAN_AND_MEAN)
# The build's TLS stream, for net/tls_stream.h.
target_compile_definitions(net PUBLIC VELMORA_TLS_STREAM_HEADER="net/schannel_stream.h")
