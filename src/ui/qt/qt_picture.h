// The Qt form of the form's picture handle.
#pragma once

#include <QImage>
#include <utility>

#include "toolkit/picture.h"

namespace velmora {

class TQtPicture : public TPicture::TData {
public:
    explicit TQtPicture(QImage image) : image_(std::move(image)) {}
    const QImage& Image() const { return image_; }

private:
    QImage image_;
};

// A handle holding image.
TPicture PictureOf(QImage image);

// The image a handle holds; the built-in picture for an empty one.
QImage ImageOf(const TPicture& picture);

}  // namespace velmora
