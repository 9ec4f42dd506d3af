# CNG in place of libcrypto.
target_sources(signature PRIVATE
  cng/cng.cpp
  signature_library_win.cpp
)
velmora_layer_includes(signature core charset signature)
target_link_libraries(signature PRIVATE bcrypt)
