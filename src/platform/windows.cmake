# The Windows build's platform layer. Its version information is a real version resource,
# generated from the project version into every executable that links platform.
string(REPLACE "\"" "\"\"" velmoraRcMakerName "${VELMORA_MAKER_NAME}")
set(versionResource ${CMAKE_CURRENT_BINARY_DIR}/generated/platform/version_resource.rc)
configure_file(version_resource.rc.in ${versionResource} @ONLY)
# The template is UTF-8; windres would read it in code page 1252.
set_source_files_properties(${versionResource} PROPERTIES COMPILE_OPTIONS "--codepage=65001")

add_library(platform STATIC
  executable_path_win.cpp
  getvers.cpp
  getvers_simple_win.cpp
  version_entries.cpp
  version_info_reader_win.cpp
  version_resource.cpp
  wide_text.cpp
)
velmora_layer_includes(platform core platform)
target_link_libraries(platform PUBLIC core velmora_options PRIVATE version)

# As an archive member the resource would be left out of every program: nothing refers to it.
add_library(own_version_resource OBJECT ${versionResource})
target_link_libraries(platform INTERFACE $<TARGET_OBJECTS:own_version_resource>)
