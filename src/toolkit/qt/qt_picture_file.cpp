#include "toolkit/qt/qt_picture_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

namespace velmora {
namespace {

QImage Read(QImageReader& reader, const QByteArray& format, QString* reason) {
    if (!format.isEmpty()) {
        reader.setFormat(format);
        // Guessing would load every image reader Qt has, and would read content of another format.
        reader.setAutoDetectImageFormat(false);
    }
    QImage image = reader.read();
    if (image.isNull() && reason != nullptr) *reason = reader.errorString();
    return image;
}

}  // namespace

QImage ReadPicture(const TPicture& picture, QString* reason) {
    QByteArray bytes = QByteArray::fromRawData(picture.Bytes().data(), static_cast<qsizetype>(picture.Bytes().size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return Read(reader, QByteArray::fromStdString(picture.Format()), reason);
}

QImage ReadPngPicture(const QString& path) {
    QImageReader reader(path);
    return Read(reader, "png", nullptr);
}

}  // namespace velmora
