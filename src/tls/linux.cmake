# The stream over the TLS module's channel; the module (openssl/) loaded on the first https address.
find_package(Threads REQUIRED)

target_sources(tls PRIVATE tls_stream_linux.cpp)
velmora_layer_includes(tls core platform tls)
target_link_libraries(tls PUBLIC platform PRIVATE Threads::Threads)
# The build's TLS stream, for tls/tls_stream.h.
target_compile_definitions(tls PUBLIC VELMORA_TLS_STREAM_HEADER="tls/module_stream.h")

add_subdirectory(openssl)
