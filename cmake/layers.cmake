# Each layer's include path reaches only the layers it may use. A target gets a folder of its own in
# the build tree, include/<target>/, that holds links to the source folders of those layers, and
# that folder is its only way into src/: `#include "http/url.h"` builds only where http is allowed.
# (A quoted include looks beside the including file first, which never reaches another layer.)

# The layers, as folders under src/, each added by src/CMakeLists.txt in this order. A folder inside
# another holds a backend of its outer folder's interface; those built apart (tls/openssl,
# signature/openssl, toolkit/qt, toolkit/win32) are layers of their own, added by their outer one.
set(VELMORA_LAYERS core platform charset tls tls/openssl http signature signature/openssl picture toolkit
  toolkit/qt toolkit/win32 ui app sign)

# velmora_layer_includes(<target> <layer>...): <target> and whatever links it may include the
# headers of the layers named, and of no other.
function(velmora_layer_includes target)
  set(folder ${PROJECT_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${folder})
  foreach(layer IN LISTS ARGN)
    if(NOT layer IN_LIST VELMORA_LAYERS)
      message(FATAL_ERROR "${target}: \"${layer}\" is not one of the layers ${VELMORA_LAYERS}")
    endif()
    set(source ${PROJECT_SOURCE_DIR}/src/${layer})
    # A layer that holds another is linked entry by entry, leaving the inner one out.
    set(inner ${VELMORA_LAYERS})
    list(FILTER inner INCLUDE REGEX "^${layer}/")
    if(inner)
      file(MAKE_DIRECTORY ${folder}/${layer})
      file(GLOB entries CONFIGURE_DEPENDS RELATIVE ${source} ${source}/*)
      foreach(entry IN LISTS entries)
        if(NOT "${layer}/${entry}" IN_LIST inner)
          file(CREATE_LINK ${source}/${entry} ${folder}/${layer}/${entry} SYMBOLIC)
        endif()
      endforeach()
    else()
      get_filename_component(parent ${folder}/${layer} DIRECTORY)
      file(MAKE_DIRECTORY ${parent})
      file(CREATE_LINK ${source} ${folder}/${layer} SYMBOLIC)
    endif()
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${folder})
  else()
    target_include_directories(${target} PUBLIC ${folder})
  endif()
endfunction()
