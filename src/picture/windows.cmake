# The Windows build's picture layer: the format from the name or the content; the toolkit's own
# reader (the Windows Imaging Component) judges every picture, as no picture library is built here.
add_library(picture STATIC
  picture_check_win.cpp
  picture_file.cpp
  picture_format.cpp
)
velmora_layer_includes(picture core picture)
target_link_libraries(picture PUBLIC core velmora_options)
