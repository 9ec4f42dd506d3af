# The legacy sets through ICU, opened for the rare character sets only, not linked: its headers
# alone are used here.
find_package(ICU REQUIRED COMPONENTS uc)
include(${PROJECT_SOURCE_DIR}/cmake/soname.cmake)
velmora_soname(icuLibrary ${ICU_UC_LIBRARY})

target_sources(charset PRIVATE
  icu_converters.cpp
  icu_library.cpp
  legacy_charset_linux.cpp
)
target_compile_definitions(charset PRIVATE VELMORA_ICU_LIBRARY="${icuLibrary}")
set_target_properties(charset PROPERTIES VELMORA_ICU_LIBRARY ${icuLibrary})
target_include_directories(charset PRIVATE ${ICU_INCLUDE_DIRS})
find_package(Threads REQUIRED)
target_link_libraries(charset PRIVATE Threads::Threads ${CMAKE_DL_LIBS})
