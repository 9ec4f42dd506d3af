#include "toolkit/qt/qt_picture.h"

#include "toolkit/qt/own_assets.h"
#include "toolkit/qt/qt_picture_file.h"

namespace velmora {

QImage ImageOf(const TPicture& picture) {
    if (picture.Empty()) return BuiltInPicture();
    QImage image = ReadPicture(picture);
    return image.isNull() ? BuiltInPicture() : image;
}

}  // namespace velmora
