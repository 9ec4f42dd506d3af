# The makers' README of one system's package, made from packaging/README.txt: the text both
# systems share, with that system's parts from packaging/readme/<system>_<part>.txt put in place,
# and that system's line ends (LF or CRLF).
function(velmora_readme system newlineStyle output)
  foreach(part IN ITEMS folder placing own_version)
    set(partFile ${PROJECT_SOURCE_DIR}/packaging/readme/${system}_${part}.txt)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${partFile})
    file(READ ${partFile} text)
    string(REGEX REPLACE "\n$" "" text "${text}")
    # configure_file gives its style to the template's line ends only, not to those of a value.
    if(newlineStyle STREQUAL "CRLF")
      string(REPLACE "\n" "\r\n" text "${text}")
    endif()
    string(TOUPPER "${part}" name)
    set(VELMORA_README_${name} "${text}")
  endforeach()
  configure_file(${PROJECT_SOURCE_DIR}/packaging/README.txt ${output} @ONLY NEWLINE_STYLE ${newlineStyle})
endfunction()
