set(VELMORA_VERSION_SECTION ".velmora_version")
set(VELMORA_VERSION_INFO_BYTES "")
# Appends one record, its bytes and the NUL that ends it, as C array elements.
function(velmora_version_record text)
  string(HEX "${text}" hex)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1, " elements "${hex}")
  set(VELMORA_VERSION_INFO_BYTES "${VELMORA_VERSION_INFO_BYTES}${elements}0x00,\n    " PARENT_SCOPE)
endfunction()
velmora_version_record("velmora-version-info 1")
velmora_version_record("file-version ${PROJECT_VERSION}")
velmora_version_record("product-version 0.0.0.0")
velmora_version_record("translation 0410 04E4")
velmora_version_record("string-table 041004E4")
velmora_version_record("entry CompanyName=${VELMORA_MAKER_NAME}")
velmora_version_record("entry ProductName=Velmora")
velmora_version_record("entry ProductVersion=")
velmora_version_record("entry Comments=")
velmora_version_record("entry FileDescription=")
velmora_version_record("entry FileVersion=${PROJECT_VERSION}")
velmora_version_record("entry InternalName=")
velmora_version_record("entry LegalCopyright=")
velmora_version_record("entry LegalTrademarks=")
velmora_version_record("entry OriginalFilename=")
configure_file(own_version_info.cpp.in ${CMAKE_CURRENT_BINARY_DIR}/generated/platform/own_version_info.cpp @ONLY)

target_sources(platform PRIVATE
  elf_section.cpp
  executable_path_linux.cpp
  shared_library_linux.cpp
  user_languages_linux.cpp
  version_info_format.cpp
  version_info_reader_linux.cpp
)
target_link_libraries(platform PRIVATE ${CMAKE_DL_LIBS})

# The section's object goes straight onto every executable's link line: as an archive member it
# would be left out of any program that never asks for its version.
add_library(own_version_info OBJECT ${CMAKE_CURRENT_BINARY_DIR}/generated/platform/own_version_info.cpp)
velmora_layer_includes(own_version_info platform)
target_link_libraries(own_version_info PRIVATE velmora_options)
target_link_libraries(platform INTERFACE own_version_info $<TARGET_OBJECTS:own_version_info>)
