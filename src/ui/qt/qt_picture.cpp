#include "ui/qt/qt_picture.h"

#include <memory>

#include "ui/qt/own_assets.h"

namespace velmora {

TPicture PictureOf(QImage image) {
    return TPicture(std::make_shared<const TQtPicture>(std::move(image)));
}

QImage ImageOf(const TPicture& picture) {
    if (const auto* qtPicture = dynamic_cast<const TQtPicture*>(picture.Data())) return qtPicture->Image();
    return BuiltInPicture();
}

}  // namespace velmora
