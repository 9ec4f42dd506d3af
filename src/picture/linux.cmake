find_package(PkgConfig REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(ZLIB REQUIRED)
# Global: the tests write pictures of their own with libtiff.
pkg_check_modules(TIFF REQUIRED IMPORTED_TARGET GLOBAL libtiff-4)

include(${PROJECT_SOURCE_DIR}/cmake/soname.cmake)
velmora_soname(pngLibrary ${PNG_LIBRARY})
velmora_soname(jpegLibrary ${JPEG_LIBRARY})
velmora_soname(zlibLibrary ${ZLIB_LIBRARY})
list(GET TIFF_LINK_LIBRARIES 0 tiffPath)
velmora_soname(tiffLibrary ${tiffPath})

target_sources(picture PRIVATE
  gif_picture.cpp
  jpeg_picture.cpp
  picture_check_linux.cpp
  plain_tiff_directory.cpp
  plain_tiff_picture.cpp
  png_picture.cpp
  tiff_picture.cpp
  tiff_storage.cpp
  tiff_strip_decoding.cpp
)
# The format libraries are opened when a picture of theirs is judged, not linked: a run with no
# such picture (most runs) neither maps them nor binds their symbols at start.
target_compile_definitions(picture PRIVATE VELMORA_PNG_LIBRARY="${pngLibrary}" VELMORA_JPEG_LIBRARY="${jpegLibrary}"
                                           VELMORA_TIFF_LIBRARY="${tiffLibrary}" VELMORA_ZLIB_LIBRARY="${zlibLibrary}")
set_target_properties(picture PROPERTIES VELMORA_OPENED_LIBRARIES "${pngLibrary};${jpegLibrary};${tiffLibrary};${zlibLibrary}")
target_include_directories(picture PRIVATE ${PNG_INCLUDE_DIRS} ${JPEG_INCLUDE_DIRS} ${TIFF_INCLUDE_DIRS}
                                           ${ZLIB_INCLUDE_DIRS})
target_link_libraries(picture PRIVATE platform)
