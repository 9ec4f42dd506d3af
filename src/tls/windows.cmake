# Schannel (schannel/) in place of OpenSSL, linked in: the stream over SSPI and the server's
# certificate checked by hand.
target_sources(tls PRIVATE
  schannel/schannel_certificate_check.cpp
  schannel/schannel_error.cpp
  schannel/schannel_stream.cpp
  tls_stream_win.cpp
)
velmora_layer_includes(tls core tls)
target_link_libraries(tls PRIVATE secur32 crypt32 PUBLIC ws2_32 mswsock)
# Asio's Winsock parts depend on the Windows version named; every user must name the same one.
target_compile_definitions(tls PUBLIC _WIN32_WINNT=0x0601 WIN32_LEAN_AND_MEAN)
# The build's TLS stream, for tls/tls_stream.h.
target_compile_definitions(tls PUBLIC VELMORA_TLS_STREAM_HEADER="tls/schannel/schannel_stream.h")
