# Schannel (schannel/) in place of OpenSSL, linked in: the stream over SSPI and the server's
# certificate checked by hand.
target_sources(tls PRIVATE
  schannel/schannel_certificate_check.cpp
  schannel/schannel_error.cpp
  schannel/schannel_stream.cpp
  tls_stream_win.cpp
)
# secur32 and crypt32 are not known DLLs: they are loaded from the system folder when first needed
# (platform/shared_library.h), never imported.
velmora_layer_includes(tls core platform tls)
target_link_libraries(tls PUBLIC platform ws2_32 mswsock)
# Asio's Winsock parts depend on the Windows version named; every user must name the same one.
target_compile_definitions(tls PUBLIC _WIN32_WINNT=0x0601 WIN32_LEAN_AND_MEAN)
# The build's TLS stream, for tls/tls_stream.h.
target_compile_definitions(tls PUBLIC VELMORA_TLS_STREAM_HEADER="tls/schannel/schannel_stream.h")
