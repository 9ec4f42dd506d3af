// The picture step: the format follows the extension, without regard to case; the common formats
// are judged without the toolkit, the rare ones by it; the window draws the bytes the check read.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <memory>
#include <string>

#include "failure_of.h"
#include "picture_bytes.h"
#include "red_gif.h"
#include "scoped_locale.h"
#include "temp_folder.h"
#include "ui/application.h"
#include "ui/picture_loader.h"
#include "toolkit/qt/qt_picture.h"
#include "toolkit/qt/qt_toolkit.h"

namespace velmora {
namespace {

using test::RedGif;

class PictureFile : public testing::Test {
protected:
    std::string LoadFailureOf(const std::string& path) {
        return test::FailureOf([&] { LoadPicture(path, application); });
    }

    test::TTempFolder folder;
    // The toolkit, counted as it is made: the common formats must not need it.
    int toolkitsMade = 0;
    TApplication application{[this] {
        ++toolkitsMade;
        return std::make_unique<TQtToolkit>();
    }};
};

TEST_F(PictureFile, EveryListedExtensionReadsItsFormatWhateverItsCase) {
    struct TCase {
        const char* name;
        const char* writer;
    };
    const TCase cases[] = {
        {"a.png", "png"},  {"a.jpeg", "jpeg"}, {"a.jpg", "jpeg"}, {"a.jpe", "jpeg"},  {"a.jfif", "jpeg"},
        {"a.tif", "tiff"}, {"a.tiff", "tiff"}, {"A.PNG", "png"},  {"b.Jfif", "jpeg"}, {"c.TIF", "tiff"},
        {"a.bmp", "bmp"},  {"a.xpm", "xpm"},   {"a.pbm", "pbm"},  {"a.pgm", "pgm"},   {"a.ppm", "ppm"},
        {"a.ico", "ico"},  {"a.icns", "icns"}, {"a.cur", "cur"},  {"d.IcO", "ico"},   {"e.BMP", "bmp"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = test::RedPictureBytes(c.writer);

        const TPicture picture = LoadPicture(folder.Write(c.name, bytes), application);

        EXPECT_EQ(picture.Bytes(), bytes);
        // The writers of the icon formats round the size up to an icon's.
        EXPECT_EQ(ImageOf(picture).size(), QImage::fromData(QByteArray::fromStdString(bytes)).size());
        EXPECT_FALSE(ImageOf(picture).isNull());
    }
    const TPicture gif = LoadPicture(folder.Write("a.GIF", RedGif), application);
    EXPECT_EQ(ImageOf(gif).pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(toolkitsMade, 0);  // every listed format is judged without the toolkit
}

// Where the C library lowers "I" to "I" (tr_TR.UTF-8), ".GIF" and ".ICO" still name their formats.
TEST_F(PictureFile, ExtensionCaseIsIgnoredUnderATurkishLocale) {
    test::TScopedLocale turkish("tr_TR.UTF-8");
    ASSERT_TRUE(turkish.Active()) << "the tests' locale tr_TR.UTF-8 was not built";
    EXPECT_EQ(ImageOf(LoadPicture(folder.Write("APP.GIF", RedGif), application)).pixelColor(0, 0), QColor(Qt::red));
    EXPECT_FALSE(ImageOf(LoadPicture(folder.Write("APP.ICO", test::RedPictureBytes("ico")), application)).isNull());
}

// Recognised as Qt's reader recognises content when it guesses: the format that reader names.
TEST_F(PictureFile, NameWithoutExtensionIsRecognisedByContent) {
    for (const char* writer : {"png", "jpeg", "tiff", "bmp", "xpm", "pbm", "pgm", "ppm", "icns"}) {
        SCOPED_TRACE(writer);
        const std::string bytes = test::RedPictureBytes(writer);
        QByteArray data = QByteArray::fromStdString(bytes);
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);

        const TPicture picture = LoadPicture(folder.Write(std::string("appicon-") + writer, bytes), application);

        EXPECT_EQ(picture.Format(), QImageReader(&buffer).format().toStdString());
        EXPECT_EQ(ImageOf(picture).size(), QImage::fromData(data).size());
    }
    EXPECT_EQ(ImageOf(LoadPicture(folder.Write("appicon-gif", RedGif), application)).size(), QSize(1, 1));
    EXPECT_EQ(toolkitsMade, 0);
    // An icon file bears no mark of its format: Qt's reader guesses it.
    EXPECT_EQ(ImageOf(LoadPicture(folder.Write("appicon-ico", test::RedPictureBytes("ico")), application)).size(),
              QSize(4, 2));
    EXPECT_EQ(toolkitsMade, 1);
}

TEST_F(PictureFile, UnlistedExtensionFailsNamingTheFile) {
    const std::string webp = folder.Write("a.webp", test::RedPictureBytes("webp"));
    EXPECT_EQ(LoadFailureOf(webp), "Unknown picture format \".webp\" of file \"" + webp + "\"");
    const std::string svg = folder.Write("icon.SVG", "<svg/>");
    EXPECT_EQ(LoadFailureOf(svg), "Unknown picture format \".SVG\" of file \"" + svg + "\"");
    EXPECT_EQ(toolkitsMade, 0);
}

// The extension decides the format: other content, even a readable picture, is a failure, with
// the window's reader's own reason.
TEST_F(PictureFile, ContentThatTheChosenFormatCantReadFailsNamingTheFile) {
    for (const auto& [name, bytes, reason] :
         {std::tuple<std::string, std::string, std::string>{"a.png", "not a picture", "Unable to read image data"},
          {"b.gif", test::RedPictureBytes("png"), "Unable to read image data"},
          {"c.bmp", "", "Unable to read image data"},
          {"d.jpg", test::RedPictureBytes("png").substr(0, 30), "Unable to read image data"},
          {"e.tiff", test::RedPictureBytes("jpeg"), "Unable to read image data"},
          {"noextension", "plain text", "Unsupported image format"}}) {
        SCOPED_TRACE(name);
        const std::string path = folder.Write(name, bytes);
        EXPECT_EQ(LoadFailureOf(path), "Unable to read picture file \"" + path + "\": " + reason);
    }
}

// A header that declares a huge picture fails from the header, before the picture's memory is
// taken, as the window's reader refuses it.
TEST_F(PictureFile, DecompressionBombFailsFromItsHeader) {
    const std::string pngBomb = folder.Write("bomb.png", test::BombBytes("png"));
    const std::string jpegBomb = folder.Write("bomb.jpg", test::BombBytes("jpeg"));
    const std::string gifBomb = folder.Write("bomb.gif", test::BombBytes("gif"));
    const std::string tiffBomb = folder.Write("bomb.tif", test::BombBytes("tiff"));
    for (const std::string& path : {pngBomb, jpegBomb, gifBomb, tiffBomb}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(LoadFailureOf(path), "Unable to read picture file \"" + path + "\": Unable to read image data");
    }
    EXPECT_EQ(toolkitsMade, 0);
}

}  // namespace
}  // namespace velmora
