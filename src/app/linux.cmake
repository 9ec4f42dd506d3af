# The loaders of the program's modules, the window toolkit, TLS and signature support; tests load
# them too.
add_library(program_modules STATIC module_loader.cpp opengl_fallback.cpp system_floor.cpp toolkit_loader_linux.cpp)
velmora_module_build(program_modules ${PROJECT_VERSION} ${VELMORA_MODULE_BUILD_ID})
velmora_layer_includes(program_modules core platform tls signature toolkit app)
target_link_libraries(program_modules PUBLIC core platform tls signature toolkit velmora_options)

# The program: the Qt-free form and check. No Qt library is needed to start it, nor any TLS
# library: the window toolkit module beside it brings Qt once a picture or a window is needed, the
# TLS module OpenSSL once an https address is requested, the signature module libcrypto once a key
# is configured.
target_sources(velmora PRIVATE process_start_linux.cpp)
# It names the modules it loads, whose entries carry the build.
velmora_module_build(velmora ${PROJECT_VERSION} ${VELMORA_MODULE_BUILD_ID})
# Built with it, so a run from the build folder finds this build's modules.
add_dependencies(velmora velmora_toolkit velmora_tls velmora_signature)
velmora_layer_includes(velmora core platform tls signature toolkit ui app)
target_link_libraries(velmora PRIVATE program_modules)
set_target_properties(velmora PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
# Fewer libraries and relocations to bind at start: the run that shows nothing is mostly start-up.
target_link_options(velmora PRIVATE -Wl,-O1 -Wl,--as-needed)
# The C++ library linked in, only what is used of it (--gc-sections): of about 1,980 symbol
# bindings at each start the shared libstdc++ made 1,800. The modules keep the shared one, which
# Qt needs; nothing of the runtime crosses between the two but memory, malloc's under both (the
# toolkit's failures come back as text, TLS errors as codes). libgcc_s stays shared: its static
# unwinder would need glibc 2.35, and the program alone runs on 2.34. The sanitizers want the
# shared libstdc++.
if(NOT VELMORA_SANITIZE)
  target_link_options(velmora PRIVATE -static-libstdc++ -Wl,--gc-sections)
endif()
# Its symbols stay in the build folder, in velmora.debug: they are most of its size.
include(${PROJECT_SOURCE_DIR}/cmake/split_debug.cmake)
velmora_split_debug(velmora)
