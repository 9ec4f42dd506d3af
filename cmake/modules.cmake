# The parts of the program built as modules of their own, files beside the program loaded on first
# need (the window toolkit, TLS and signature support): the build tag their entries are named for, and how such
# a module is linked.

include(${CMAKE_CURRENT_LIST_DIR}/split_debug.cmake)

# One id per build folder, kept across reconfigures: the program refuses a module of any other build.
if(NOT VELMORA_MODULE_BUILD_ID)
  string(RANDOM LENGTH 8 ALPHABET 0123456789abcdef buildId)
  set(VELMORA_MODULE_BUILD_ID ${buildId} CACHE INTERNAL "Tag of this build's modules")
endif()

# Each module's entry: the prefix of its definitions and the stem of its name.
set(VELMORA_MODULE_ENTRIES TOOLKIT=velmora_create_toolkit TLS=velmora_tls_library
  SIGNATURE=velmora_signature_library)

# Compiles target, the program or a module, with the build's tag: as text (VELMORA_MODULE_BUILD)
# and in the name of each module's entry, as a name (VELMORA_<prefix>_ENTRY, for the module to
# define) and as text (VELMORA_<prefix>_ENTRY_NAME, for the program to look up).
function(velmora_module_build target version id)
  string(REPLACE "." "_" entryVersion ${version})
  set(definitions VELMORA_MODULE_BUILD="${version}-${id}")
  foreach(entry IN LISTS VELMORA_MODULE_ENTRIES)
    string(REGEX MATCH "^([A-Z]+)=(.+)$" matched ${entry})
    set(name ${CMAKE_MATCH_2}_${entryVersion}_${id})
    list(APPEND definitions VELMORA_${CMAKE_MATCH_1}_ENTRY=${name} VELMORA_${CMAKE_MATCH_1}_ENTRY_NAME="${name}")
  endforeach()
  target_compile_definitions(${target} PRIVATE ${definitions})
endfunction()

# Builds target as a module from the sources given, its symbols in a debug file beside it.
function(velmora_module target)
  add_library(${target} MODULE ${ARGN})
  set_target_properties(${target} PROPERTIES PREFIX "" CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_link_libraries(${target} PRIVATE velmora_options)
  target_link_options(${target} PRIVATE -Wl,-O1 -Wl,--as-needed)
  if(NOT VELMORA_SANITIZE)
    # Every symbol resolves in the module and its libraries: a call into the program would only
    # fail once loaded. (Sanitizer runtimes are left to the program, so not checked there.)
    target_link_options(${target} PRIVATE -Wl,-z,defs)
  endif()
  velmora_split_debug(${target})
endfunction()
