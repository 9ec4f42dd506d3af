# The Windows build's picture layer: the format from the name or the content, and our own readers
# of the formats the Windows Imaging Component lacks (xpm, pbm/pgm/ppm, the container of icns);
# the toolkit's reader judges every picture, as no picture library is built here.
add_library(picture STATIC
  cursor_as_icon.cpp
  icns_classic_entry.cpp
  icns_picture.cpp
  mac_palettes.cpp
  picture_check_win.cpp
  picture_file.cpp
  picture_format.cpp
  picture_limits.cpp
  pnm_picture.cpp
  xpm_colour_names.cpp
  xpm_picture.cpp
)
velmora_layer_includes(picture core picture)
target_link_libraries(picture PUBLIC core velmora_options)
