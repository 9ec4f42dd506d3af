// The Windows build's own readers of xpm, pbm/pgm/ppm and icns, held to Qt's readers (the Linux
// window's): the same pictures shown with the same pixels, the same ones refused, for valid files
// and for every truncation and single-byte change of small ones.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <cstring>
#include <string>
#include <vector>

#include "byte_fields.h"
#include "damaged_copies.h"
#include "picture/icns_picture.h"
#include "picture/picture_limits.h"
#include "picture/pnm_picture.h"
#include "picture/xpm_picture.h"
#include "picture_bytes.h"
#include "quiet_qt.h"
#include "ui/qt/picture_file.h"

namespace velmora {
namespace {

QImage ImageOf(const TDecodedPicture& decoded) {
    QImage image(static_cast<int>(decoded.width), static_cast<int>(decoded.height), QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        std::memcpy(image.scanLine(y), &decoded.pixels[static_cast<std::size_t>(y) * decoded.width], decoded.width * 4);
    }
    return image;
}

// What the Windows build shows for bytes in format, as a straight-alpha image; null when refused.
// Its icns entry goes to the PNG reader, which is WIC's there and Qt's here.
QImage OwnRead(const std::string& bytes, const std::string& format) {
    if (format == "icns") {
        const std::optional<std::string_view> png = IcnsPngEntry(bytes);
        return png ? ReadPicture(TPicture(std::string(*png), "png")).convertToFormat(QImage::Format_ARGB32) : QImage();
    }
    const std::optional<TDecodedPicture> decoded = format == "xpm" ? ReadXpmPicture(bytes) : ReadPnmPicture(bytes);
    return decoded ? ImageOf(*decoded) : QImage();
}

QImage QtRead(const std::string& bytes, const std::string& format) {
    return ReadPicture(TPicture(bytes, format)).convertToFormat(QImage::Format_ARGB32);
}

// The first pixel where two images differ, or their sizes.
std::string Difference(const QImage& ours, const QImage& qt) {
    if (ours.isNull() != qt.isNull()) return ours.isNull() ? "we refuse, Qt shows it" : "we show it, Qt refuses";
    if (ours.size() != qt.size()) {
        return "size " + std::to_string(ours.width()) + "x" + std::to_string(ours.height()) + ", Qt's " +
               std::to_string(qt.width()) + "x" + std::to_string(qt.height());
    }
    for (int y = 0; y < ours.height(); ++y) {
        for (int x = 0; x < ours.width(); ++x) {
            if (ours.pixel(x, y) != qt.pixel(x, y)) {
                char text[80];
                std::snprintf(text, sizeof text, "pixel (%d, %d) %08x, Qt's %08x", x, y, ours.pixel(x, y), qt.pixel(x, y));
                return text;
            }
        }
    }
    return {};
}

// Every damaged copy of bytes where our reader and Qt's answer differently; the first ten, and
// their count.
std::string Disagreements(const std::string& bytes, const std::string& format,
                          const test::TByteValues& values = test::EveryByteValue) {
    const test::TQuietQt quiet;
    std::string found;
    int count = 0;
    test::ForEachDamagedCopy(bytes, values, [&](const std::string& damaged, const std::string& change) {
        const std::string difference = Difference(OwnRead(damaged, format), QtRead(damaged, format));
        if (difference.empty()) return;
        if (++count <= 10) found += change + ": " + difference + "\n";
    });
    return count == 0 ? "" : std::to_string(count) + " disagreements\n" + found;
}

std::string Encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(QImageWriter(&buffer, format).write(image)) << format;
    return bytes.toStdString();
}

// An XPM picture as people write them: two characters a pixel, named colours (one of two words,
// in mixed case), "None", the three widths of hex, grey and mono visuals, comments.
const std::string HandXpm = R"(/* XPM */
/* a comment */
static const char *icon[] = {
/* columns rows colours chars-per-pixel */
"4 3 6 2",
"   c None",
".. c Light Blue",
"Xx c #f0a s red",
"o# g #1a2B3c m white",
"++ m black",
"@@ c #123456789 g grey50",
/* pixels */
"  ..Xxo#",
"++@@..  ",
"Xx  o#"
};
)";

TEST(OwnPictureReaders, XpmAsQtReadsIt) {
    const QImage gradient = test::Gradient(4, 3);
    QImage transparent = test::Gradient(3, 2, QImage::Format_ARGB32);
    transparent.setPixel(1, 1, 0);
    // 300 colours: two characters a pixel, and no palette.
    const QImage manyColours = test::Gradient(20, 15);
    const std::pair<const char*, std::string> cases[] = {
        {"written by Qt", Encoded(gradient, "xpm")},
        {"written by Qt, with None", Encoded(transparent, "xpm")},
        {"written by Qt, 300 colours", Encoded(manyColours, "xpm")},
        {"by hand", HandXpm},
        {"a pixel of an unknown key", "/* XPM */\n\"2 1 2 1\",\"a c red\",\"b c blue\",\"bz\""},
        {"300 colours, unknown key", Encoded(manyColours, "xpm").replace(20 * 2 + 300 * 15, 2, "%%")},
        {"an unknown colour name", "/* XPM */\n\"1 1 1 1\",\"a c nosuchcolour\",\"a\""},
        {"bad hex", "/* XPM */\n\"1 1 1 1\",\"a c #12g\",\"a\""},
        {"hex with alpha", "/* XPM */\n\"1 1 1 1\",\"a c #ff800080\",\"a\""},
        {"XPM2", "! XPM2\n1 1 1 1\na c red\na\n"},
        {"no colour kind", "/* XPM */\n\"1 1 1 1\",\"a q red\",\"a\""},
        {"too few rows", "/* XPM */\n\"1 2 1 1\",\"a c red\",\"a\""},
        {"quotes in a comment", "/* XPM */\n/* \"a\" */\n\"1 1 1 1\",\"a c red\",\"a\""},
        {"16 characters a pixel", "/* XPM */\n\"1 1 1 16\",\"aaaaaaaaaaaaaaaa c red\",\"aaaaaaaaaaaaaaaa\""},
    };
    const test::TQuietQt quiet;
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Difference(OwnRead(bytes, "xpm"), QtRead(bytes, "xpm")), "");
    }
    // The fixtures show what they are meant to.
    EXPECT_EQ(QtRead(HandXpm, "xpm").pixel(0, 0), 0U);
    EXPECT_EQ(QtRead(HandXpm, "xpm").pixel(1, 0), 0xffadd8e6U);
    EXPECT_EQ(QtRead(HandXpm, "xpm").pixel(2, 0), 0xffff00aaU);
}

// Every colour name our table holds, and its blanks and case as people write them.
TEST(OwnPictureReaders, XpmColourNamesAsQtKnowsThem) {
    const test::TQuietQt quiet;
    for (const char* name : {"white", "Light Goldenrod Yellow", "DarkSlateGray4", "gray100", "grey0", "NavajoWhite",
                             "medium spring green", "rebecca purple", "DebianRed", "x11 gray", "web maroon"}) {
        SCOPED_TRACE(name);
        const std::string xpm = std::string("/* XPM */\n\"1 1 1 1\",\"a c ") + name + "\",\"a\"";
        EXPECT_EQ(Difference(OwnRead(xpm, "xpm"), QtRead(xpm, "xpm")), "");
    }
}

TEST(OwnPictureReaders, XpmEveryTruncationAndByteChange) {
    for (const std::string& bytes : {Encoded(test::Gradient(3, 2), "xpm"), HandXpm}) {
        SCOPED_TRACE(std::to_string(bytes.size()) + " bytes");
        EXPECT_EQ(Disagreements(bytes, "xpm"), "");
    }
}

// PNM pictures in text: comments anywhere a blank may be, and a maximum other than 255.
const std::string TextPbm = "P1\n# a comment\n3 2\n1 0 1\n0 1 0\n";
const std::string TextPgm = "P2 3 2 # three by two\n1000\n0 500 1000\n#\n999 1 250\n";
const std::string TextPpm = "P3\n2 2\n15\n15 0 0  0 15 0\n0 0 15  7 7 7\n";

// A binary PGM or PPM picture of 16-bit samples (maximum maxValue) for the channels given.
std::string WidePnm(char kind, int width, int height, int maxValue, const std::vector<std::uint16_t>& samples) {
    std::string bytes = std::string("P") + kind + "\n" + std::to_string(width) + " " + std::to_string(height) + "\n" +
                        std::to_string(maxValue) + "\n";
    const std::size_t header = bytes.size();
    bytes.resize(header + 2 * samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) test::PutBigEndian(bytes, header + 2 * i, samples[i], 2);
    return bytes;
}

TEST(OwnPictureReaders, PnmAsQtReadsIt) {
    const std::pair<const char*, std::string> cases[] = {
        {"P1", TextPbm},
        {"P2", TextPgm},
        {"P3", TextPpm},
        {"P4 by Qt", Encoded(test::Gradient(11, 3, QImage::Format_Mono), "pbm")},
        {"P5 by Qt", Encoded(test::Gradient(4, 3), "pgm")},
        {"P6 by Qt", Encoded(test::Gradient(4, 3), "ppm")},
        {"P5, 16-bit", WidePnm('5', 2, 2, 65535, {0, 0x8000, 0xffff, 0x1234})},
        {"P6, 16-bit, maximum 1000", WidePnm('6', 2, 1, 1000, {1000, 500, 0, 65535, 1001, 3})},
        {"P5, maximum 7", std::string("P5\n2 1\n7\n\x07\x03", 11)},
        {"P2, samples above the maximum", "P2\n3 1\n100\n200 9999999 2147483648\n"},
        {"P3, samples above the maximum", "P3\n1 1\n7\n2147483647 100000 3\n"},
        {"P1, samples other than 0 and 1", "P1\n3 1\n2 3 10\n"},
        {"P1, digits packed", "P1\n3 1\n101\n"},
        {"a comment glued to a number", "P2\n2#c\n1 255 1 2"},
        {"no blank after the magic", "P22 1 255 1 2"},
        {"maximum 0", "P2\n1 1\n0\n0\n"},
        {"maximum 65536", "P2\n1 1\n65536\n0\n"},
        {"a sign", "P2\n1 1\n255\n-1\n"},
        {"width 32768", "P4\n32768 1\n" + std::string(4096, '\0')},
    };
    const test::TQuietQt quiet;
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        for (const char* format : {"pbm", "pgm", "ppm"}) {
            EXPECT_EQ(Difference(OwnRead(bytes, format), QtRead(bytes, format)), "") << format;
        }
    }
}

TEST(OwnPictureReaders, PnmEveryTruncationAndByteChange) {
    const std::string pictures[] = {TextPbm, TextPgm, TextPpm,
                                    Encoded(test::Gradient(11, 2, QImage::Format_Mono), "pbm"),
                                    Encoded(test::Gradient(3, 2), "pgm"), Encoded(test::Gradient(2, 2), "ppm"),
                                    WidePnm('6', 2, 1, 1000, {1000, 500, 0, 65535, 1001, 3})};
    for (const std::string& bytes : pictures) {
        SCOPED_TRACE(bytes.substr(0, 2) + ", " + std::to_string(bytes.size()) + " bytes");
        EXPECT_EQ(Disagreements(bytes, "ppm"), "");
    }
}

// An icns block: its type, its length with its own header, its data.
std::string IcnsBlock(const std::string& type, const std::string& data) {
    std::string block = type + std::string(4, '\0') + data;
    test::PutBigEndian(block, 4, static_cast<std::uint32_t>(block.size()), 4);
    return block;
}

std::string IcnsFile(const std::string& blocks) {
    return IcnsBlock("icns", blocks);
}

TEST(OwnPictureReaders, IcnsAsQtReadsIt) {
    const std::string png = test::PictureBytes(test::Gradient(4, 4, QImage::Format_ARGB32), "png");
    const std::pair<const char*, std::string> cases[] = {
        {"written by Qt", Encoded(test::Gradient(16, 16), "icns")},
        {"one PNG entry, no table of contents", IcnsFile(IcnsBlock("ic07", png))},
        {"after a version block", IcnsFile(IcnsBlock("icnV", "\x42\x00\x00\x00") + IcnsBlock("icp4", png))},
        {"a damaged PNG", IcnsFile(IcnsBlock("ic07", png.substr(0, png.size() - 20)))},
        {"a block beyond the file", IcnsFile(IcnsBlock("ic07", png)).substr(0, 40)},
        {"a block of length 4", IcnsFile(IcnsBlock("ic07", png) + std::string("ic08\0\0\0\4", 8))},
        {"no entry", IcnsFile("")},
        {"JPEG 2000, which Qt reads only with a plugin not installed",
         IcnsFile(IcnsBlock("ic09", std::string("\0\0\0\x0cjP  \r\n\x87\n", 12) + std::string(40, '\0')))},
    };
    const test::TQuietQt quiet;
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Difference(OwnRead(bytes, "icns"), QtRead(bytes, "icns")), "");
    }
}

// Qt shows the file's first entry; ours shows its largest PNG, the sharpest once scaled down to
// the window's box, and so one where the first is damaged.
TEST(OwnPictureReaders, IcnsLargestPngEntryIsShown) {
    const std::string small = test::PictureBytes(test::Gradient(2, 2), "png");
    const std::string large = test::PictureBytes(test::Gradient(8, 8), "png");
    const std::string medium = test::PictureBytes(test::Gradient(4, 4), "png");
    const std::string file = IcnsFile(IcnsBlock("icp4", small) + IcnsBlock("ic07", large) + IcnsBlock("icp5", medium));
    EXPECT_EQ(IcnsPngEntry(file), std::optional<std::string_view>(large));

    const std::string damagedFirst = IcnsFile(IcnsBlock("icp4", small.substr(0, 30)) + IcnsBlock("ic07", large));
    EXPECT_EQ(OwnRead(damagedFirst, "icns").size(), QSize(8, 8));
}

// Every truncation, and every change of a byte of the entry's data: the picture fails exactly
// where Qt's fails.
TEST(OwnPictureReaders, IcnsEveryTruncationAndEntryByteChange) {
    const std::string png = test::PictureBytes(test::Gradient(3, 2), "png");
    const std::pair<std::string, std::size_t> pictures[] = {
        {Encoded(test::Gradient(2, 2), "icns"), 32},  // after its table of contents
        {IcnsFile(IcnsBlock("ic07", png)), 16},
    };
    for (const auto& [bytes, entryData] : pictures) {
        SCOPED_TRACE(std::to_string(bytes.size()) + " bytes");
        const test::TByteValues inEntry = [&](std::size_t at, unsigned char original) {
            return at < entryData ? std::vector<int>() : test::EveryByteValue(at, original);
        };
        EXPECT_EQ(Disagreements(bytes, "icns", inEntry), "");
    }
}

// A damaged container, where Qt's reader guesses: ours refuses what isn't an icon file, and shows
// the entry its blocks hold.
TEST(OwnPictureReaders, IcnsDamagedContainer) {
    const std::string file = Encoded(test::Gradient(2, 2), "icns");
    const auto changed = [&](std::size_t at, char value) {
        std::string bytes = file;
        bytes[at] = value;
        return bytes;
    };
    const struct {
        const char* name;
        std::string bytes;
        bool shows;
    } cases[] = {
        // Qt reads the file's blocks as raw entries, and draws their bytes.
        {"no \"icns\" at the start", changed(3, 'm'), false},
        // Qt reads on past the end it declares.
        {"a length shorter than the file", changed(7, 8), false},
        // Qt reads the table as a 16 x 12 one-bit entry, drawn from the bytes after it.
        {"a table of contents of another type", changed(11, 'm'), true},
        // Qt reads the entry as long as the table says: less of it, so it fails.
        {"a table that says the entry is shorter", changed(23, static_cast<char>(file[23] - 1)), true},
        {"a table that says the entry is longer", changed(23, static_cast<char>(file[23] + 1)), true},
        {"a table longer than its block", changed(15, 17), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(!OwnRead(c.bytes, "icns").isNull(), c.shows);
    }
}

// A header that declares a huge picture in a small file is refused before its memory is taken,
// as Qt refuses it.
TEST(OwnPictureReaders, BombsAreRefused) {
    std::string png = test::PictureBytes(test::Gradient(2, 2), "png");
    test::PutBigEndian(png, 16, 60000, 4);
    test::PutBigEndian(png, 20, 60000, 4);
    const std::pair<const char*, std::string> cases[] = {
        {"xpm", "/* XPM */\n\"32767 32767 1 1\",\"a c red\",\"a\""},
        {"xpm", "/* XPM */\n\"8000 8000 300 2\",\"aa c red\",\"aa\""},
        {"pgm", "P5\n32767 32767\n255\n\x01"},
        {"ppm", "P3\n6000 6000\n255\n1 2 3\n"},
        {"pbm", "P4\n32767 32767\n\x01"},
        {"icns", IcnsFile(IcnsBlock("ic10", png))},
    };
    const test::TQuietQt quiet;
    for (const auto& [format, bytes] : cases) {
        SCOPED_TRACE(bytes.substr(0, 20));
        EXPECT_TRUE(OwnRead(bytes, format).isNull());
        EXPECT_TRUE(QtRead(bytes, format).isNull());
    }
}

}  // namespace
}  // namespace velmora
