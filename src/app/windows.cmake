# The Windows program: a GUI-subsystem executable with the Win32 toolkit linked in, its icon,
# built-in picture and version resources, and a manifest (common controls 6, per-monitor DPI
# awareness, UTF-8 as the code page of the program's 8-bit texts and paths).
set(velmoraManifest ${CMAKE_CURRENT_BINARY_DIR}/velmora.manifest)
configure_file(velmora.manifest ${velmoraManifest} @ONLY)
configure_file(velmora_manifest.rc.in ${CMAKE_CURRENT_BINARY_DIR}/velmora_manifest.rc @ONLY)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/velmora_manifest.rc PROPERTIES OBJECT_DEPENDS ${velmoraManifest})

set_target_properties(velmora PROPERTIES WIN32_EXECUTABLE ON)
target_sources(velmora PRIVATE process_start_win.cpp toolkit_loader_win.cpp ${CMAKE_CURRENT_BINARY_DIR}/velmora_manifest.rc)
velmora_layer_includes(velmora core platform toolkit toolkit/win32 ui app)
target_link_libraries(velmora PRIVATE toolkit_win32)
