# CNG in place of libcrypto.
target_sources(signature PRIVATE
  cng/cng.cpp
  signature_library_win.cpp
)
# bcrypt is not a known DLL: it is loaded from the system folder when first needed
# (platform/shared_library.h), never imported.
velmora_layer_includes(signature core platform charset signature)
target_link_libraries(signature PUBLIC platform)
