// Pictures as the check holds them, made with Qt's writers for the tests.
#pragma once

#include <gtest/gtest.h>

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <cstdint>
#include <string>

#include "byte_fields.h"
#include "png_bytes.h"
#include "toolkit/picture.h"

namespace velmora::test {

// A small picture with every pixel different, so damage anywhere changes something.
inline QImage Gradient(int width, int height, QImage::Format format = QImage::Format_RGB32) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y, QColor(x * 255 / width, y * 255 / height, (x + y) * 9 % 256));
    }
    return image.convertToFormat(format);
}

// image in Qt's format named writer, as a file's bytes.
inline std::string PictureBytes(const QImage& image, const char* writer) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, writer)) << writer;
    return bytes.toStdString();
}

// A 4 x 2 red picture in Qt's format named writer.
inline std::string RedPictureBytes(const char* writer) {
    QImage picture(4, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    return PictureBytes(picture, writer);
}

// A small picture of format ("png", "jpeg", "gif" or "tiff") whose header declares 60000 x 60000
// pixels (16384 x 16384 for gif, its own bound): gigabytes, were it decoded.
inline std::string BombBytes(const std::string& format) {
    constexpr std::uint32_t Side = 60000;
    if (format == "gif") {
        std::string gif(
            "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00"
            "\x00\x02\x02\x44\x01\x00;",
            35);
        for (const std::size_t at : {6U, 8U, 23U, 25U}) PutLittleEndian(gif, at, 16384, 2);
        return gif;
    }
    std::string bytes = RedPictureBytes(format.c_str());
    if (format == "png") {
        // IHDR's data follows the 8-byte signature and the chunk's length and type.
        PutBigEndian(bytes, 16, Side, 4);
        PutBigEndian(bytes, 20, Side, 4);
        PutBigEndian(bytes, 29, PngChunkCheck(bytes.substr(12, 17)), 4);
    } else if (format == "jpeg") {
        const std::size_t frame = bytes.find("\xff\xc0");
        PutBigEndian(bytes, frame + 5, Side, 2);
        PutBigEndian(bytes, frame + 7, Side, 2);
    } else if (format == "tiff") {
        // Qt writes little-endian TIFF; the width and length entries of the first directory.
        const std::uint32_t directory = static_cast<unsigned char>(bytes[4]) | static_cast<unsigned char>(bytes[5])
                                                                                   << 8;
        const unsigned entries =
            static_cast<unsigned char>(bytes[directory]) | static_cast<unsigned char>(bytes[directory + 1]) << 8;
        for (unsigned i = 0; i < entries; ++i) {
            const std::size_t entry = directory + 2 + 12 * i;
            const unsigned tag = static_cast<unsigned char>(bytes[entry]) | static_cast<unsigned char>(bytes[entry + 1])
                                                                                << 8;
            const unsigned type = static_cast<unsigned char>(bytes[entry + 2]);
            if (tag == 256 || tag == 257) PutLittleEndian(bytes, entry + 8, Side, type == 3 ? 2 : 4);
        }
    }
    return bytes;
}

// image as the form holds a PNG icon.
inline TPicture PngPicture(const QImage& image) {
    return TPicture(PictureBytes(image, "png"), "png");
}

}  // namespace velmora::test
