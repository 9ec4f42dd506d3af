find_package(OpenSSL REQUIRED)

target_sources(sign_tool PRIVATE
  signing_key_linux.cpp
  tool_system_linux.cpp
)
velmora_layer_includes(sign_tool core signature signature/openssl sign)
target_link_libraries(sign_tool PUBLIC core signature openssl_signature OpenSSL::Crypto velmora_options)
