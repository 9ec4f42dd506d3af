# The Windows build's picture layer: the format from the name or the content, and our own readers
# of the formats the Windows Imaging Component lacks or reads otherwise than the Linux window
# (bmp, ico and cur, xpm, pbm/pgm/ppm, the container of icns); the toolkit's reader judges every
# picture, as no picture library is built here.
target_sources(picture PRIVATE picture_check_win.cpp)
