// Loading of the "AppIcon" picture: the format follows the file name's extension.
#pragma once

#include <QImage>
#include <string>

namespace velmora {

// Reads the picture at path. The format is chosen by the extension, without regard to case
// (bmp, xpm, png, pbm, pgm, ppm, jpeg, jpg, jpe, jfif, ico, icns, cur, tif, tiff, gif); a name
// without extension is recognised by its content. Raises TFailure naming the file for any other
// extension or for content that the chosen format can't read.
QImage LoadPictureFile(const std::string& path);

}  // namespace velmora
