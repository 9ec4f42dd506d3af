// The image the window shows for the form's picture.
#pragma once

#include <QImage>

#include "toolkit/picture.h"

namespace velmora {

// The image of picture's bytes; the built-in picture for an empty one, or for bytes Qt's reader
// can't show.
QImage ImageOf(const TPicture& picture);

}  // namespace velmora
