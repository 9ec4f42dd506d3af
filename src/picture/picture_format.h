// The picture formats an icon file may have, named as the window's reader names them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// The format that fileName's extension names, compared without regard to case (bmp, xpm, png,
// pbm, pgm, ppm, jpeg, jpg, jpe, jfif, ico, icns, cur, tif, tiff, gif): "png", "jpeg", ...; an
// empty text when the name has no extension; nothing for any other extension.
std::optional<std::string> PictureFormatOfName(std::string_view fileName);

// The format of bytes when their start marks them as png, jpeg, gif, tiff, bmp, icns, xpm, pbm,
// pgm or ppm; an empty text otherwise (an icon or cursor file among them), which leaves the
// choice to the window's reader.
std::string PictureFormatOfContent(std::string_view bytes);

}  // namespace velmora
