# The Windows build's velmora-sign: the same commands with CNG, keys read by the PKCS#8 template
# (p256_private_key.h), files and arguments through UTF-16.
target_sources(sign_tool PRIVATE
  signing_key_win.cpp
  tool_system_win.cpp
)
velmora_layer_includes(sign_tool core platform signature sign)
target_link_libraries(sign_tool PUBLIC core platform signature velmora_options PRIVATE shell32)
