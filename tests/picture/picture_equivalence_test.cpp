// The check judges a picture as the window will show it: for every truncation and every
// single-byte change of small pictures, the check's judgement and Qt's reader (the window's) agree.
#include <gtest/gtest.h>

#include <QImage>
#include <QImageWriter>
#include <QBuffer>

#include <memory>
#include <string>
#include <vector>

#include "failure_of.h"
#include "damaged_copies.h"
#include "picture/picture_check.h"
#include "picture_bytes.h"
#include "quiet_qt.h"
#include "red_gif.h"
#include "temp_folder.h"
#include "ui/application.h"
#include "ui/picture_loader.h"
#include "written_tiff.h"
#include "toolkit/qt/qt_picture_file.h"
#include "toolkit/qt/qt_toolkit.h"

namespace velmora {
namespace {

struct TDisagreement {
    std::string change;
    bool checkSays;
};

// Where the check's judgement of a damaged copy of bytes differs from what Qt's reader shows.
std::vector<TDisagreement> Disagreements(const std::string& bytes, const std::string& format,
                                         const test::TByteValues& values = test::EveryByteValue) {
    const test::TQuietQt quiet;
    std::vector<TDisagreement> found;
    test::ForEachDamagedCopy(bytes, values, [&](const std::string& damaged, const std::string& change) {
        const bool checkSays = JudgePicture(damaged, format) == TPictureVerdict::pvShows;
        const bool windowShows = !ReadPicture(TPicture(damaged, format)).isNull();
        if (checkSays != windowShows) found.push_back({change, checkSays});
    });
    return found;
}

std::string Described(const std::vector<TDisagreement>& found) {
    std::string text;
    for (std::size_t i = 0; i < found.size() && i < 10; ++i) {
        text += found[i].change + (found[i].checkSays ? ": the check accepts, the window can't show it\n"
                                                      : ": the check refuses, the window shows it\n");
    }
    return text;
}

std::string Encoded(const QImage& image, const char* format, bool progressive = false) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(image)) << format;
    return bytes.toStdString();
}

TEST(PictureEquivalence, PngEveryTruncationAndByteChange) {
    for (const QImage& image : {test::Gradient(5, 3), test::Gradient(4, 3, QImage::Format_Indexed8),
                                test::Gradient(3, 2, QImage::Format_ARGB32)}) {
        const std::string bytes = Encoded(image, "png");
        SCOPED_TRACE(std::to_string(bytes.size()) + " bytes");
        const std::vector<TDisagreement> found = Disagreements(bytes, "png");
        EXPECT_EQ(found.size(), 0U) << Described(found);
    }
}

TEST(PictureEquivalence, JpegEveryTruncationAndByteChange) {
    for (const auto& [image, progressive] :
         {std::pair{test::Gradient(8, 8), false}, std::pair{test::Gradient(4, 4, QImage::Format_Grayscale8), true}}) {
        const std::string bytes = Encoded(image, "jpeg", progressive);
        SCOPED_TRACE(std::to_string(bytes.size()) + " bytes");
        const std::vector<TDisagreement> found = Disagreements(bytes, "jpeg");
        EXPECT_EQ(found.size(), 0U) << Described(found);
    }
}

// Beside the 1 x 1 red GIF, a 4 x 3 interlaced one with a transparent colour, a comment and a
// looping extension (written with giflib: Qt doesn't write GIF).
const std::string RichGif(
    "GIF89a\x04\x00\x03\x00\x91\x00\x00\xff\x00\x00\x00\xff\x00\x00\x00\xff\xff\xff\xff"
    "\x21\xf9\x04\x01\x0a\x00\x03\x00\x21\xfe\x02hi\x00\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00"
    "\x2c\x00\x00\x00\x00\x04\x00\x03\x00\x40\x02\x05\x44\x34\x71\x08\x56\x00\x3b",
    77);

TEST(PictureEquivalence, GifEveryTruncationAndByteChange) {
    for (const std::string& bytes : {test::RedGif, RichGif}) {
        SCOPED_TRACE(std::to_string(bytes.size()) + " bytes");
        const std::vector<TDisagreement> found = Disagreements(bytes, "gif");
        EXPECT_EQ(found.size(), 0U) << Described(found);
    }
}

// A truncated image block leaves the rows decoded so far, unless more of the file is still to be
// read: the window's reader takes it 4096 bytes at a time and shows nothing after a fault in an
// earlier part.
TEST(PictureEquivalence, GifFaultInTheDataShowsOnlyInTheLastPartRead) {
    const test::TQuietQt quiet;
    const std::string screen("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00", 19);
    const std::string image(",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02", 11);
    // A clear code, a first code beyond the table (taken as a pixel), then the same code again:
    // a fault in the second byte.
    const std::string faultyData("\x02\xfc\x01", 3);
    std::string moreData;
    for (int i = 0; i < 20; ++i) moreData += '\xff' + std::string(255, '\0');
    const std::string longComment = "!\xfe" + moreData + std::string(1, '\0');
    const struct {
        const char* name;
        std::string bytes;
        bool shows;
    } cases[] = {
        {"small", screen + image + faultyData + std::string("\x00;", 2), true},
        {"fault in the first of two parts", screen + image + faultyData + moreData + std::string("\x00;", 2), false},
        {"fault in the last part", screen + longComment + image + faultyData + std::string("\x00;", 2), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(!ReadPicture(TPicture(c.bytes, "gif")).isNull(), c.shows);
        EXPECT_EQ(JudgePicture(c.bytes, "gif") == TPictureVerdict::pvShows, c.shows);
    }
}

std::string EncodedTiff(const QImage& image, int compression) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "tiff");
    writer.setCompression(compression);
    EXPECT_TRUE(writer.write(image));
    return bytes.toStdString();
}

// Byte values for the TIFF pictures, whose every Qt read is slow: every value up to 16 (the
// types, counts and kinds of the directory's entries and most of their values), every 16th
// beyond, the largest, and the neighbours of the byte's own value and it with its top bit flipped.
std::vector<int> TiffValues(std::size_t /*at*/, unsigned char original) {
    std::vector<int> values;
    for (int value = 0; value <= 16; ++value) values.push_back(value);
    for (int value = 32; value < 256; value += 16) values.push_back(value);
    for (const int value : {255, original - 1, original + 1, original ^ 0x80}) {
        if (value >= 0 && value < 256) values.push_back(value);
    }
    return values;
}

TEST(PictureEquivalence, TiffEveryTruncationAndByteChange) {
    const std::pair<QImage, int> cases[] = {{test::Gradient(3, 2), 0},
                                            {test::Gradient(3, 2, QImage::Format_Grayscale8), 0},
                                            {test::Gradient(3, 2, QImage::Format_Mono), 0},
                                            {test::Gradient(3, 2), 1},
                                            {test::Gradient(3, 2, QImage::Format_Grayscale16), 0},
                                            {test::Gradient(2, 2, QImage::Format_RGBA64), 0}};
    for (const auto& [image, compression] : cases) {
        const std::string bytes = EncodedTiff(image, compression);
        SCOPED_TRACE("format " + std::to_string(image.format()) + (compression != 0 ? ", LZW, " : ", ") +
                     std::to_string(bytes.size()) + " bytes");
        const std::vector<TDisagreement> found = Disagreements(bytes, "tiff", TiffValues);
        EXPECT_EQ(found.size(), 0U) << Described(found);
    }
}

// The layouts where the window's reader has rules of its own: which sample kinds it reads itself,
// and the sizes of rows and tiles it takes.
TEST(PictureEquivalence, TiffLayoutsAsTheWindowReadsThem) {
    const test::TQuietQt quiet;
    const struct {
        const char* name;
        test::TTiffLayout layout;
        bool shows;
    } cases[] = {
        {"grey, in strips", {}, true},
        {"grey, in a tile larger than the picture", {.tileSide = 16}, false},
        {"grey, in tiles", {.width = 40, .height = 40, .tileSide = 16}, true},
        {"16-bit grey", {.bitsPerSample = 16}, true},
        {"16-bit grey in three samples", {.bitsPerSample = 16, .samplesPerPixel = 3}, true},
        {"16-bit floating-point grey", {.bitsPerSample = 16, .sampleFormat = SAMPLEFORMAT_IEEEFP}, false},
        {"16-bit RGB in two samples",
         {.bitsPerSample = 16, .samplesPerPixel = 2, .photometric = PHOTOMETRIC_RGB},
         true},
        {"16-bit RGB with alpha", {.bitsPerSample = 16, .samplesPerPixel = 4, .photometric = PHOTOMETRIC_RGB}, true},
        {"16-bit RGB, rows wider than the picture's",
         {.bitsPerSample = 16, .samplesPerPixel = 6, .photometric = PHOTOMETRIC_RGB},
         false},
        {"16-bit floating-point RGB",
         {.bitsPerSample = 16,
          .samplesPerPixel = 3,
          .sampleFormat = SAMPLEFORMAT_IEEEFP,
          .photometric = PHOTOMETRIC_RGB},
         true},
        {"32-bit floating-point RGB",
         {.bitsPerSample = 32,
          .samplesPerPixel = 3,
          .sampleFormat = SAMPLEFORMAT_IEEEFP,
          .photometric = PHOTOMETRIC_RGB},
         true},
        {"32-bit floating-point RGB with alpha",
         {.bitsPerSample = 32,
          .samplesPerPixel = 4,
          .sampleFormat = SAMPLEFORMAT_IEEEFP,
          .photometric = PHOTOMETRIC_RGB},
         true},
        {"32-bit floating-point grey", {.bitsPerSample = 32, .sampleFormat = SAMPLEFORMAT_IEEEFP}, false},
        {"32-bit integer RGB", {.bitsPerSample = 32, .samplesPerPixel = 3, .photometric = PHOTOMETRIC_RGB}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = test::WrittenTiff(c.layout);
        EXPECT_EQ(!ReadPicture(TPicture(bytes, "tiff")).isNull(), c.shows);
        EXPECT_EQ(JudgePicture(bytes, "tiff") == TPictureVerdict::pvShows, c.shows);
    }
}

// The rare formats are judged by Qt's reader itself at the check: a damaged one fails there
// exactly when the window couldn't show it.
TEST(PictureEquivalence, RareFormatsDamagedAsTheWindowReadsThem) {
    const test::TQuietQt quiet;
    const test::TTempFolder folder;
    TApplication application{[] { return std::make_unique<TQtToolkit>(); }};
    for (const char* format : {"bmp", "xpm", "pbm", "pgm", "ppm", "ico", "cur", "icns"}) {
        const std::string bytes = test::RedPictureBytes(format);
        std::vector<std::pair<std::string, std::string>> damaged = {
            {"empty", ""},
            {"first byte only", bytes.substr(0, 1)},
            {"cut in half", bytes.substr(0, bytes.size() / 2)},
            {"last byte missing", bytes.substr(0, bytes.size() - 1)}};
        for (const std::size_t at : {std::size_t{0}, std::size_t{2}, std::size_t{8}, bytes.size() / 2}) {
            std::string changed = bytes;
            changed[at] = static_cast<char>(changed[at] ^ 0x5a);
            damaged.emplace_back("byte " + std::to_string(at) + " changed", changed);
        }
        for (const auto& [change, picture] : damaged) {
            SCOPED_TRACE(std::string(format) + ", " + change);
            const std::string path = folder.Write(std::string("icon.") + format, picture);
            const bool checkSays = test::FailureOf([&] { LoadPicture(path, application); }) == "(no failure)";
            EXPECT_EQ(checkSays, !ReadPicture(TPicture(picture, format)).isNull());
        }
    }
}

// A header that declares a huge picture: refused by both, before its memory is taken.
TEST(PictureEquivalence, EveryBomb) {
    const test::TQuietQt quiet;
    for (const std::string format : {"png", "jpeg", "gif", "tiff"}) {
        SCOPED_TRACE(format + " bomb");
        const std::string bomb = test::BombBytes(format);
        EXPECT_EQ(JudgePicture(bomb, format), TPictureVerdict::pvUnreadable);
        EXPECT_TRUE(ReadPicture(TPicture(bomb, format)).isNull());
    }
}

}  // namespace
}  // namespace velmora
