# The Windows build's platform layer. Its version information is a real version resource,
# generated from the project version into every executable that links platform.
string(REPLACE "\"" "\"\"" velmoraRcMakerName "${VELMORA_MAKER_NAME}")
set(versionResource ${CMAKE_CURRENT_BINARY_DIR}/generated/platform/version_resource.rc)
configure_file(version_resource.rc.in ${versionResource} @ONLY)
# The template is UTF-8; windres would read it in code page 1252.
set_source_files_properties(${versionResource} PROPERTIES COMPILE_OPTIONS "--codepage=65001")

target_sources(platform PRIVATE
  executable_path_win.cpp
  library_search_win.cpp
  shared_library_win.cpp
  user_languages_win.cpp
  version_info_reader_win.cpp
  version_resource.cpp
  wide_text.cpp
)

# As an archive member the resource would be left out of every program: nothing refers to it.
add_library(own_version_resource OBJECT ${versionResource})
target_link_libraries(platform INTERFACE $<TARGET_OBJECTS:own_version_resource>)
