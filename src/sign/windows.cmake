# The Windows build's velmora-sign: the same commands with CNG, keys read by the PKCS#8 template
# (p256_private_key.h), files and arguments through UTF-16.
add_library(sign_tool STATIC
  descriptor_signing.cpp
  sign_tool.cpp
  signing_key_win.cpp
  tool_system_win.cpp
)
velmora_layer_includes(sign_tool core platform net sign)
target_link_libraries(sign_tool PUBLIC core platform net velmora_options PRIVATE bcrypt shell32)

add_executable(velmora-sign main.cpp)
target_link_libraries(velmora-sign PRIVATE sign_tool velmora_options)
set_target_properties(velmora-sign PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
