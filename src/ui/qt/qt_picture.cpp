/*
 * Decodes the form's picture, falling back to the built-in one both before and after the attempt.
 */
#include "ui/qt/qt_picture.h"

#include "ui/qt/own_assets.h"
#include "ui/qt/picture_file.h"

namespace velmora {

QImage ImageOf(const TPicture& picture) {
    if (picture.Empty()) return BuiltInPicture();
    QImage image = ReadPicture(picture);
    return image.isNull() ? BuiltInPicture() : image;
}

}  // namespace velmora
