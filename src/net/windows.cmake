# The Windows build's network layer: the same client over Winsock, the legacy code pages from the
# system in place of ICU, and the system's
# failures in words from our own table of Winsock's numbers; TLS through Schannel in place of OpenSSL,
# signatures through CNG in place of libcrypto.
target_sources(net PRIVATE
  charset_decoder_win.cpp
  cng_win.cpp
  failure_message_win.cpp
  schannel_certificate_check.cpp
  schannel_error.cpp
  schannel_stream.cpp
  signature_library_win.cpp
  tls_stream_win.cpp
)
# secur32, crypt32 and bcrypt are not known DLLs: they are loaded from the system folder when first
# needed (platform/system_library.h), never imported.
velmora_layer_includes(net core platform net)
target_link_libraries(net PUBLIC platform PRIVATE ws2_32 mswsock)
# Asio's Winsock parts depend on the Windows version named; every user must name the same one.
target_compile_definitions(net PUBLIC _WIN32_WINNT=0x0601 WIN32_LEAN_AND_MEAN)
# The build's TLS stream, for net/tls_stream.h.
target_compile_definitions(net PUBLIC VELMORA_TLS_STREAM_HEADER="net/schannel_stream.h")
