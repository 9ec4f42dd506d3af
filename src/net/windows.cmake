# The Windows build's network layer: the same client over Winsock, character sets from our own
# table and decoders with legacy code pages from the system in place of ICU, and the system's
# failures in words from our own table of Winsock's numbers; TLS through Schannel in place of OpenSSL.
add_library(net STATIC
  body_text.cpp
  charset_decoder.cpp
  charset_decoder_win.cpp
  charset_table.cpp
  cookie_jar.cpp
  failure_message.cpp
  failure_message_win.cpp
  http_client.cpp
  request.cpp
  response_reader.cpp
  schannel_certificate_check.cpp
  schannel_error.cpp
  schannel_stream.cpp
  set_cookie.cpp
  tls_stream_win.cpp
  unicode_decoding.cpp
  url.cpp
)
velmora_layer_includes(net core net)
target_link_libraries(net PUBLIC core Boost::headers PRIVATE secur32 crypt32 ws2_32 mswsock)
# Asio's Winsock parts depend on the Windows version named; every user must name the same one.
target_compile_definitions(net PUBLIC _WIN32_WINNT=0x0601 WIN32_LEAN_AND_MEAN)
