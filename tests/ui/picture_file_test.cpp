// Loading the "AppIcon" picture: the format follows the extension, without regard to case.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <string>

#include "failure_of.h"
#include "red_gif.h"
#include "scoped_locale.h"
#include "temp_folder.h"
#include "ui/qt/picture_file.h"

namespace velmora {
namespace {

// A 4 x 2 red picture in Qt's format named writer.
std::string PictureBytes(const char* writer) {
    QImage picture(4, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(picture.save(&buffer, writer)) << writer;
    return bytes.toStdString();
}

using test::RedGif;

std::string LoadFailureOf(const std::string& path) {
    return test::FailureOf([&] { LoadPictureFile(path); });
}

TEST(PictureFile, EveryListedExtensionReadsItsFormatWhateverItsCase) {
    struct TCase {
        const char* name;
        const char* writer;
    };
    const TCase cases[] = {
        {"a.bmp", "bmp"},   {"a.xpm", "xpm"},   {"a.png", "png"},   {"a.pbm", "pbm"},   {"a.pgm", "pgm"},
        {"a.ppm", "ppm"},   {"a.jpeg", "jpeg"}, {"a.jpg", "jpeg"},  {"a.jpe", "jpeg"},  {"a.jfif", "jpeg"},
        {"a.ico", "ico"},   {"a.icns", "icns"}, {"a.cur", "cur"},   {"a.tif", "tiff"},  {"a.tiff", "tiff"},
        {"A.PNG", "png"},   {"b.Jfif", "jpeg"}, {"c.TIF", "tiff"},  {"d.IcO", "ico"},   {"e.BMP", "bmp"},
    };
    test::TTempFolder folder;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage picture = LoadPictureFile(folder.Write(c.name, PictureBytes(c.writer)));
        EXPECT_FALSE(picture.isNull());
        EXPECT_EQ(picture.width() > 0 && picture.height() > 0, true);
    }
    EXPECT_EQ(LoadPictureFile(folder.Write("a.GIF", RedGif)).pixelColor(0, 0), QColor(Qt::red));
}

// Where the C library lowers "I" to "I" (tr_TR.UTF-8), ".GIF" and ".ICO" still name their formats.
TEST(PictureFile, ExtensionCaseIsIgnoredUnderATurkishLocale) {
    test::TScopedLocale turkish("tr_TR.UTF-8");
    ASSERT_TRUE(turkish.Active()) << "the tests' locale tr_TR.UTF-8 was not built";
    test::TTempFolder folder;
    EXPECT_EQ(LoadPictureFile(folder.Write("APP.GIF", RedGif)).pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(LoadPictureFile(folder.Write("APP.ICO", PictureBytes("ico"))).size(), QSize(4, 2));
}

TEST(PictureFile, NameWithoutExtensionIsRecognisedByContent) {
    test::TTempFolder folder;
    EXPECT_EQ(LoadPictureFile(folder.Write("appicon", PictureBytes("png"))).size(), QSize(4, 2));
    EXPECT_EQ(LoadPictureFile(folder.Write("appicon2", RedGif)).size(), QSize(1, 1));
}

TEST(PictureFile, UnlistedExtensionFailsNamingTheFile) {
    test::TTempFolder folder;
    const std::string webp = folder.Write("a.webp", PictureBytes("webp"));
    EXPECT_EQ(LoadFailureOf(webp), "Unknown picture format \".webp\" of file \"" + webp + "\"");
    const std::string svg = folder.Write("icon.SVG", "<svg/>");
    EXPECT_EQ(LoadFailureOf(svg), "Unknown picture format \".SVG\" of file \"" + svg + "\"");
}

// The extension decides the format: other content, even a readable picture, is a failure.
TEST(PictureFile, ContentThatTheChosenFormatCantReadFailsNamingTheFile) {
    test::TTempFolder folder;
    for (const auto& [name, bytes] : {std::pair<std::string, std::string>{"a.png", "not a picture"},
                                      {"b.gif", PictureBytes("png")},
                                      {"c.bmp", ""},
                                      {"d.jpg", PictureBytes("png").substr(0, 30)},
                                      {"noextension", "plain text"}}) {
        SCOPED_TRACE(name);
        const std::string path = folder.Write(name, bytes);
        const std::string message = LoadFailureOf(path);
        EXPECT_EQ(message.rfind("Unable to read picture file \"" + path + "\": ", 0), 0U) << message;
    }
}

}  // namespace
}  // namespace velmora
