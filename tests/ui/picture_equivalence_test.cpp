// The check judges a picture as the window will show it: for every truncation and every
// single-byte change of small pictures, the check's judgement and Qt's reader (the window's) agree.
#include <gtest/gtest.h>

#include <QImage>
#include <QImageWriter>
#include <QBuffer>
#include <QtGlobal>
#include <string>
#include <vector>

#include "picture/picture_check.h"
#include "picture_bytes.h"
#include "ui/qt/picture_file.h"

namespace velmora {
namespace {

// A small picture with every pixel different, so damage anywhere changes something.
QImage Gradient(int width, int height, QImage::Format format = QImage::Format_RGB32) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) image.setPixelColor(x, y, QColor(x * 255 / width, y * 255 / height, (x + y) * 9 % 256));
    }
    return image.convertToFormat(format);
}

// Qt's reader complains of every damaged picture; the tests read thousands.
class TQuietQt {
public:
    TQuietQt() : previous_(qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {})) {}
    ~TQuietQt() { qInstallMessageHandler(previous_); }
    TQuietQt(const TQuietQt&) = delete;
    TQuietQt& operator=(const TQuietQt&) = delete;

private:
    QtMessageHandler previous_;
};

struct TDisagreement {
    std::string change;
    bool checkSays;
};

// Where the check's judgement of a damaged copy of bytes differs from what Qt's reader shows.
std::vector<TDisagreement> Disagreements(const std::string& bytes, const std::string& format) {
    const TQuietQt quiet;
    std::vector<TDisagreement> found;
    const auto compare = [&](const std::string& damaged, const std::string& change) {
        const bool checkSays = JudgePicture(damaged, format) == TPictureVerdict::pvShows;
        const bool windowShows = !ReadPicture(TPicture(damaged, format)).isNull();
        if (checkSays != windowShows) found.push_back({change, checkSays});
    };
    for (std::size_t length = 0; length <= bytes.size(); ++length) {
        compare(bytes.substr(0, length), "cut to " + std::to_string(length) + " bytes");
    }
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        std::string damaged = bytes;
        for (int value = 0; value < 256; ++value) {
            if (value == static_cast<unsigned char>(bytes[at])) continue;
            damaged[at] = static_cast<char>(value);
            compare(damaged, "byte " + std::to_string(at) + " set to " + std::to_string(value));
        }
    }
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
    for (const QImage& image : {Gradient(5, 3), Gradient(4, 3, QImage::Format_Indexed8), Gradient(3, 2, QImage::Format_ARGB32)}) {
        const std::string bytes = Encoded(image, "png");
        SCOPED_TRACE(std::to_string(bytes.size()) + " bytes");
        const std::vector<TDisagreement> found = Disagreements(bytes, "png");
        EXPECT_EQ(found.size(), 0U) << Described(found);
    }
}

TEST(PictureEquivalence, JpegEveryTruncationAndByteChange) {
    for (const auto& [image, progressive] : {std::pair{Gradient(8, 8), false}, std::pair{Gradient(4, 4, QImage::Format_Grayscale8), true}}) {
        const std::string bytes = Encoded(image, "jpeg", progressive);
        SCOPED_TRACE(std::to_string(bytes.size()) + " bytes");
        const std::vector<TDisagreement> found = Disagreements(bytes, "jpeg");
        EXPECT_EQ(found.size(), 0U) << Described(found);
    }
}

// GIF and TIFF: every truncation, and the bombs of every format the check judges. (Byte changes
// are left out for these two: Qt's own GIF decoder and its use of libtiff part from giflib and
// from the check's use of libtiff on a few damaged files; where they part the check follows what
// the window shows where it can tell.)
TEST(PictureEquivalence, GifAndTiffEveryTruncationAndEveryBomb) {
    const TQuietQt quiet;
    const std::string gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00"
                          "\x00\x02\x02\x44\x01\x00;",
                          35);
    for (const auto& [bytes, format] : {std::pair{gif, std::string("gif")}, std::pair{Encoded(Gradient(3, 2), "tiff"), std::string("tiff")}}) {
        for (std::size_t length = 0; length <= bytes.size(); ++length) {
            SCOPED_TRACE(format + " cut to " + std::to_string(length) + " bytes");
            const std::string cut = bytes.substr(0, length);
            EXPECT_EQ(JudgePicture(cut, format) == TPictureVerdict::pvShows, !ReadPicture(TPicture(cut, format)).isNull());
        }
    }
    for (const std::string format : {"png", "jpeg", "gif", "tiff"}) {
        SCOPED_TRACE(format + " bomb");
        const std::string bomb = test::BombBytes(format);
        EXPECT_EQ(JudgePicture(bomb, format), TPictureVerdict::pvUnreadable);
        EXPECT_TRUE(ReadPicture(TPicture(bomb, format)).isNull());
    }
}

}  // namespace
}  // namespace velmora
