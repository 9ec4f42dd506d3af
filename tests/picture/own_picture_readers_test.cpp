// Our own readers of xpm, pbm/pgm/ppm, icns, bmp and ico/cur, held to Qt's readers (the Linux
// window's): the same pictures shown with the same pixels, the same ones refused, for valid files
// and for every truncation and single-byte change of small ones.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "byte_fields.h"
#include "damaged_copies.h"
#include "picture/bmp_picture.h"
#include "picture/icns_picture.h"
#include "picture/ico_picture.h"
#include "picture/picture_limits.h"
#include "picture/pnm_picture.h"
#include "picture/xpm_picture.h"
#include "picture_bytes.h"
#include "quiet_qt.h"
#include "toolkit/qt/qt_picture_file.h"

namespace velmora {
namespace {

QImage ImageOf(const TDecodedPicture& decoded) {
    QImage image(static_cast<int>(decoded.width), static_cast<int>(decoded.height), QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        std::memcpy(image.scanLine(y), &decoded.pixels[static_cast<std::size_t>(y) * decoded.width], decoded.width * 4);
    }
    return image;
}

// Pictures are compared as both windows draw them: with premultiplied alpha.
constexpr QImage::Format DrawnFormat = QImage::Format_ARGB32_Premultiplied;

// What the Windows build shows for bytes in format; null when refused. Its icns PNG entry goes to
// the PNG reader, which is WIC's there and Qt's here.
QImage OwnRead(const std::string& bytes, const std::string& format) {
    std::optional<TDecodedPicture> decoded;
    if (format == "icns") {
        const std::optional<TIcnsEntry> entry = ReadIcnsEntry(bytes);
        if (!entry) return QImage();
        if (!entry->png.empty())
            return ReadPicture(TPicture(std::string(entry->png), "png")).convertToFormat(DrawnFormat);
        decoded = entry->pixels;
    } else if (format == "ico" || format == "cur") {
        const std::optional<TIcoEntry> entry = ReadIcoEntry(bytes);
        if (!entry) return QImage();
        if (!entry->png.empty())
            return ReadPicture(TPicture(std::string(entry->png), "png")).convertToFormat(DrawnFormat);
        decoded = entry->pixels;
    } else if (format == "bmp") {
        decoded = ReadBmpPicture(bytes);
    } else {
        decoded = format == "xpm" ? ReadXpmPicture(bytes) : ReadPnmPicture(bytes);
    }
    return decoded ? ImageOf(*decoded).convertToFormat(DrawnFormat) : QImage();
}

QImage QtRead(const std::string& bytes, const std::string& format) {
    return ReadPicture(TPicture(bytes, format)).convertToFormat(DrawnFormat);
}

// Whether Qt's picture of an icon file depends on bytes past its last block's data, at lastBlock
// (Qt's icns reader reads run-length codes on past the entry they belong to, and draws what it
// finds there or leaves pixels unwritten): the file with more bytes there, its lengths and the
// block's grown to hold them, shows otherwise. Ours refuses those.
bool QtReadsPastTheEntry(const std::string& bytes, std::size_t lastBlock) {
    constexpr std::size_t More = 4096;
    std::string extended = bytes + std::string(More, '\xff');
    for (const std::size_t length : {std::size_t{4}, lastBlock + 4}) {
        if (bytes.size() < length + 4) continue;
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[length + i]);
        test::PutBigEndian(extended, length, value + More, 4);
    }
    return QtRead(bytes, "icns") != QtRead(extended, "icns");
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
                std::snprintf(text, sizeof text, "pixel (%d, %d) %08x, Qt's %08x", x, y, ours.pixel(x, y),
                              qt.pixel(x, y));
                return text;
            }
        }
    }
    return {};
}

// Every damaged copy of bytes where our reader and Qt's answer differently; the first ten, and
// their count. For an icon file, lastBlock is where its last block starts: where Qt reads past
// that entry, ours refuses.
std::string Disagreements(const std::string& bytes, const std::string& format,
                          const test::TByteValues& values = test::EveryByteValue,
                          std::size_t lastBlock = std::string::npos) {
    const test::TQuietQt quiet;
    std::string found;
    int count = 0;
    test::ForEachDamagedCopy(bytes, values, [&](const std::string& damaged, const std::string& change) {
        std::string difference = Difference(OwnRead(damaged, format), QtRead(damaged, format));
        if (difference == "we refuse, Qt shows it" && lastBlock != std::string::npos &&
            QtReadsPastTheEntry(damaged, lastBlock)) {
            difference.clear();
        }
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
    const std::string pictures[] = {TextPbm,
                                    TextPgm,
                                    TextPpm,
                                    Encoded(test::Gradient(11, 2, QImage::Format_Mono), "pbm"),
                                    Encoded(test::Gradient(3, 2), "pgm"),
                                    Encoded(test::Gradient(2, 2), "ppm"),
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

// Bytes of a plane or a mask, every one different from its neighbours.
std::string Pattern(std::size_t length, unsigned seed = 0) {
    std::string bytes(length, '\0');
    for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>(i * 37 + seed * 101 + 11);
    return bytes;
}

// The run-length codes of a 24-bit entry: a run of a byte repeated, a copy of bytes as they are.
std::string RunCode(std::size_t count, unsigned value) {
    return {static_cast<char>(0x80 + count - 3), static_cast<char>(value)};
}

std::string CopyCode(const std::string& values) {
    return static_cast<char>(values.size() - 1) + values;
}

// A 24-bit entry of count pixels: each channel a copy of 100 bytes, then runs of the channel's own.
std::string TrueColourRuns(std::size_t count) {
    std::string codes;
    for (unsigned channel = 0; channel < 3; ++channel) {
        codes += CopyCode(Pattern(100, channel));
        for (std::size_t left = count - 100; left > 0;) {
            const std::size_t run = left <= 130 ? left : left - 130 < 3 ? left - 3 : 130;
            codes += RunCode(run, 0x40 * channel + left % 64);
            left -= run;
        }
    }
    return codes;
}

// What the differential run found Qt's reader to do with the bytes around an entry: the blocks
// it reads past the length the file declares, a PNG picture known by its signature and the header
// chunk's length in a block whose type names an entry, the lengths it takes a classic entry at.
TEST(OwnPictureReaders, IcnsBlocksAroundTheEntryAsQtReadsThem) {
    const std::string png = test::PictureBytes(test::Gradient(4, 4, QImage::Format_ARGB32), "png");
    const std::string file = IcnsFile(IcnsBlock("ic07", png));
    const std::string pngSignature("\x89PNG\r\n\x1a\n", 8);
    const std::pair<const char*, std::string> cases[] = {
        {"a block header cut short past the declared length", file + std::string(4, '\0')},
        {"a block past the declared length", file + IcnsBlock("abcd", "")},
        {"a block of no type past the declared length", file + std::string(8, '\0')},
        {"a last header past the declared length, its length beyond the end", file + "ab12\xff\xff\xff\xff"},
        {"a header whose length Qt skips back by, past the declared length",
         file + "ab12\xff\xff\xff\xff" + IcnsBlock("abcd", "")},
        {"a PNG picture in a block whose type names no entry", IcnsFile(IcnsBlock(std::string("c\0p4", 4), png))},
        {"a JPEG 2000 picture in a block whose type names no entry, before a classic entry",
         IcnsFile(IcnsBlock("1c09", std::string("\0\0\0\x0cjP  \r\n\x87\n", 12) + std::string(40, '\0')) +
                  IcnsBlock("ICON", Pattern(128)))},
        {"a PNG signature and header length but no header chunk",
         IcnsFile(IcnsBlock("ic07", pngSignature + std::string("\0\0\0\rABCD", 8) + png.substr(16)))},
        {"a PNG signature alone in a classic entry", IcnsFile(IcnsBlock("icl4", pngSignature + Pattern(504)))},
        {"a 16 x 12 entry longer than its pixels", IcnsFile(IcnsBlock("icm4", Pattern(150)))},
        {"an entry twice its length", IcnsFile(IcnsBlock("icl4", Pattern(1024)))},
        {"an entry a byte longer", IcnsFile(IcnsBlock("icl4", Pattern(513)))},
    };
    const test::TQuietQt quiet;
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(OwnRead(bytes, "icns").isNull(), QtRead(bytes, "icns").isNull());
    }
}

// The classic entries of every kind, their masks paired as Qt pairs them, and the entry Qt shows.
TEST(OwnPictureReaders, IcnsClassicEntriesAsQtReadsThem) {
    const std::string png = test::PictureBytes(test::Gradient(4, 4, QImage::Format_ARGB32), "png");
    const std::string icl8 = IcnsBlock("icl8", Pattern(1024));
    const std::string is32 = IcnsBlock("is32", TrueColourRuns(256));
    const std::string redBlue = RunCode(130, 0x11) + RunCode(126, 0x12) + RunCode(130, 0x21) + RunCode(126, 0x22);
    const std::pair<const char*, std::string> cases[] = {
        {"ICN#, its mask its own", IcnsFile(IcnsBlock("ICN#", Pattern(256)))},
        {"ICON, no mask", IcnsFile(IcnsBlock("ICON", Pattern(128)))},
        {"ics# and icm#", IcnsFile(IcnsBlock("icm#", Pattern(48)) + IcnsBlock("ics#", Pattern(64, 1)))},
        {"ich#", IcnsFile(IcnsBlock("ich#", Pattern(576)))},
        {"icl4 and its mask", IcnsFile(IcnsBlock("icl4", Pattern(512)) + IcnsBlock("ICN#", Pattern(256, 1)))},
        {"icl8, its mask after another kind", IcnsFile(icl8 + is32 + IcnsBlock("ICN#", Pattern(256, 1)))},
        {"ics4 and ics8, no mask", IcnsFile(IcnsBlock("ics4", Pattern(128)) + IcnsBlock("ics8", Pattern(256)))},
        {"ics8 and its mask", IcnsFile(IcnsBlock("ics8", Pattern(256)) + IcnsBlock("ics#", Pattern(64, 1)))},
        {"icm4 and its mask", IcnsFile(IcnsBlock("icm4", Pattern(96)) + IcnsBlock("icm#", Pattern(48, 1)))},
        {"icm8 and its mask", IcnsFile(IcnsBlock("icm8", Pattern(192)) + IcnsBlock("icm#", Pattern(48, 1)))},
        {"ich4 and its mask", IcnsFile(IcnsBlock("ich4", Pattern(1152)) + IcnsBlock("ich#", Pattern(576, 1)))},
        {"ich8 and its mask", IcnsFile(IcnsBlock("ich8", Pattern(2304)) + IcnsBlock("ich#", Pattern(576, 1)))},
        {"is32 and s8mk", IcnsFile(is32 + IcnsBlock("s8mk", Pattern(256, 1)))},
        {"il32 and l8mk", IcnsFile(IcnsBlock("il32", TrueColourRuns(1024)) + IcnsBlock("l8mk", Pattern(1024, 1)))},
        {"ih32 and h8mk", IcnsFile(IcnsBlock("ih32", TrueColourRuns(2304)) + IcnsBlock("h8mk", Pattern(2304, 1)))},
        {"it32 after four zero bytes, and t8mk",
         IcnsFile(IcnsBlock("it32", std::string(4, '\0') + TrueColourRuns(16384)) + IcnsBlock("t8mk", Pattern(16384)))},
        {"it32 without the zero bytes", IcnsFile(IcnsBlock("it32", TrueColourRuns(16384)))},
        {"it32 whose first four bytes are codes", IcnsFile(IcnsBlock("it32", "\x01\x07\x08" + TrueColourRuns(16384)))},
        {"is32 after four zero bytes", IcnsFile(IcnsBlock("is32", std::string(4, '\0') + TrueColourRuns(256)))},
        {"is32 stored as it is, four bytes a pixel", IcnsFile(IcnsBlock("is32", Pattern(1024)))},
        {"is32 of one byte fewer is run-length coded", IcnsFile(IcnsBlock("is32", RunCode(130, 7) + Pattern(1021)))},
        {"a run over a channel's end is cut",
         IcnsFile(IcnsBlock("is32", RunCode(130, 0x11) + RunCode(130, 0x12) + redBlue.substr(4) + RunCode(130, 0x31) +
                                        RunCode(126, 0x32)))},
        {"a copy over a channel's end goes on as codes",
         IcnsFile(IcnsBlock("is32", RunCode(130, 0x11) + RunCode(124, 0x12) + "\x03\x01\x02" + redBlue.substr(4) +
                                        RunCode(130, 0x31) + RunCode(126, 0x32)))},
        {"bytes after the codes", IcnsFile(IcnsBlock("is32", TrueColourRuns(256) + "\x80\x01"))},
        {"a 24-bit entry takes no 1-bit mask", IcnsFile(is32 + IcnsBlock("ics#", Pattern(64)))},
        {"a 4-bit entry takes no 8-bit mask",
         IcnsFile(IcnsBlock("ics4", Pattern(128)) + IcnsBlock("s8mk", Pattern(256)))},
        {"a mask of another size", IcnsFile(IcnsBlock("il32", TrueColourRuns(1024)) + IcnsBlock("s8mk", Pattern(256)))},
        {"a mask of a wrong length", IcnsFile(is32 + IcnsBlock("s8mk", Pattern(255)))},
        {"a mask of a wrong length, then a whole one",
         IcnsFile(icl8 + IcnsBlock("ICN#", Pattern(255)) + IcnsBlock("ICN#", Pattern(256)))},
        {"two masks", IcnsFile(is32 + IcnsBlock("s8mk", Pattern(256)) + IcnsBlock("s8mk", Pattern(256, 1)))},
        {"a mask before its entry", IcnsFile(IcnsBlock("s8mk", Pattern(256)) + is32)},
        {"an entry of a wrong length is passed over", IcnsFile(IcnsBlock("icl8", Pattern(1023)) + is32)},
        {"an empty 24-bit entry is passed over", IcnsFile(IcnsBlock("il32", "") + is32)},
        {"the first entry, of two", IcnsFile(is32 + icl8)},
        {"a PNG entry first", IcnsFile(IcnsBlock("ic07", png) + icl8)},
        {"a classic entry first", IcnsFile(icl8 + IcnsBlock("ic07", png))},
        {"a damaged PNG entry first", IcnsFile(IcnsBlock("ic07", png.substr(0, 40)) + icl8)},
        {"a JPEG 2000 entry first",
         IcnsFile(IcnsBlock("ic09", std::string("\0\0\0\x0cjP  \r\n\x87\n", 12) + std::string(40, '\0')) + icl8)},
        {"a PNG entry of a type of its own", IcnsFile(IcnsBlock("abcd", png))},
        {"a block of unknown type", IcnsFile(IcnsBlock("abcd", "1234") + icl8)},
        {"an ARGB entry is passed over", IcnsFile(IcnsBlock("ic04", "ARGB" + RunCode(130, 1) + RunCode(126, 2) +
                                                                        redBlue + RunCode(130, 3) + RunCode(126, 4)) +
                                                  icl8)},
    };
    const test::TQuietQt quiet;
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Difference(OwnRead(bytes, "icns"), QtRead(bytes, "icns")), "");
    }
    // The fixtures show what they are meant to: the first entry, masked, in the palette's colours.
    EXPECT_EQ(QtRead(IcnsFile(is32 + icl8), "icns").size(), QSize(16, 16));
    const QImage icl4 = QtRead(cases[4].second, "icns").convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(icl4.pixel(0, 0), 0xffffffffU);
    EXPECT_EQ(icl4.pixel(1, 0), 0xff90713aU);
    EXPECT_EQ(icl4.pixel(4, 0), 0U);
    EXPECT_EQ(QtRead(IcnsFile(IcnsBlock("ic07", png) + icl8), "icns").size(), QSize(4, 4));
}

// Where run-length data ends before its pixels, Qt reads on past the file; ours refuses.
TEST(OwnPictureReaders, IcnsShortRunLengthsAreRefused) {
    const std::string codes = TrueColourRuns(256);
    const test::TQuietQt quiet;
    EXPECT_FALSE(QtReadsPastTheEntry(IcnsFile(IcnsBlock("is32", codes)), 8));
    for (const std::string& shortCodes :
         {codes.substr(0, codes.size() - 2), codes.substr(0, 40), std::string("\x7f\x01")}) {
        SCOPED_TRACE(shortCodes.size());
        const std::string file = IcnsFile(IcnsBlock("is32", shortCodes));
        EXPECT_TRUE(QtReadsPastTheEntry(file, 8));
        EXPECT_TRUE(OwnRead(file, "icns").isNull());
    }
}

// Where the blocks of an icon file made by these tests start.
std::vector<std::size_t> BlockStarts(const std::string& file) {
    std::vector<std::size_t> starts;
    for (std::size_t at = 8; at + 8 <= file.size();) {
        starts.push_back(at);
        std::size_t length = 0;
        for (std::size_t i = 0; i < 4; ++i) length = length << 8 | static_cast<unsigned char>(file[at + 4 + i]);
        at += length;
    }
    return starts;
}

// Every truncation, and every change of a byte after the first entry's header but in no block's
// type: the picture fails exactly where Qt's fails, and shows the same pixels. The bytes from
// everyValueFrom take every value, the others (mask data, whose bytes are pixels as they are)
// a few. Where Qt reads past a run-length coded last entry, ours refuses.
TEST(OwnPictureReaders, IcnsEveryTruncationAndEntryByteChange) {
    const std::string png = test::PictureBytes(test::Gradient(3, 2), "png");
    const struct {
        const char* name;
        std::string bytes;
        std::size_t firstChanged;
        std::size_t everyValueFrom;
        bool codedLast;
    } samples[] = {
        {"written by Qt", Encoded(test::Gradient(2, 2), "icns"), 32, 32, false},  // after its table of contents
        {"a PNG entry", IcnsFile(IcnsBlock("ic07", png)), 16, 16, false},
        {"icm4 and its mask", IcnsFile(IcnsBlock("icm4", Pattern(96)) + IcnsBlock("icm#", Pattern(48, 1))), 16, 0,
         false},
        {"s8mk and is32",
         IcnsFile(IcnsBlock("s8mk", Pattern(256, 1)) +
                  IcnsBlock("is32", RunCode(100, 9) + CopyCode(Pattern(20)) + RunCode(130, 1) +
                                        CopyCode(Pattern(6, 1)) + RunCode(130, 2) + RunCode(126, 3) +
                                        CopyCode(Pattern(8, 2)) + RunCode(130, 4) + RunCode(118, 5))),
         16, 272, true},
    };
    for (const auto& sample : samples) {
        SCOPED_TRACE(sample.name);
        const std::vector<std::size_t> blocks = BlockStarts(sample.bytes);
        const test::TByteValues values = [&](std::size_t at, unsigned char original) {
            const bool inType = std::any_of(blocks.begin(), blocks.end(),
                                            [&](std::size_t block) { return at >= block && at < block + 4; });
            if (at < sample.firstChanged || inType) return std::vector<int>();
            if (at >= sample.everyValueFrom) return test::EveryByteValue(at, original);
            return std::vector<int>{0, 0xff, original ^ 0x55};
        };
        EXPECT_EQ(Disagreements(sample.bytes, "icns", values, sample.codedLast ? blocks.back() : std::string::npos),
                  "");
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

    // Blocks in another order than the table lists them: Qt decodes each entry where the table
    // puts it, from another entry's bytes; ours shows the first block as the file without the
    // table shows it.
    const test::TQuietQt quiet;
    const std::string icl8 = IcnsBlock("icl8", Pattern(1024));
    const std::string is32 = IcnsBlock("is32", TrueColourRuns(256));
    const std::string reordered = IcnsFile(IcnsBlock("TOC ", is32.substr(0, 8) + icl8.substr(0, 8)) + icl8 + is32);
    EXPECT_EQ(Difference(OwnRead(reordered, "icns"), QtRead(IcnsFile(icl8 + is32), "icns")), "");
    EXPECT_NE(Difference(QtRead(reordered, "icns"), QtRead(IcnsFile(icl8 + is32), "icns")), "");
    // A type no icon file has, which Qt reads by a part of its name: ours passes it over.
    const std::string unknownType = IcnsFile(IcnsBlock("Xs32", TrueColourRuns(256)));
    EXPECT_FALSE(QtRead(unknownType, "icns").isNull());
    EXPECT_TRUE(OwnRead(unknownType, "icns").isNull());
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

// The pictures of tests/picture/fixtures/ of the given extensions, by name.
std::vector<std::pair<std::string, std::string>> Fixtures(const std::string& extension) {
    std::vector<std::pair<std::string, std::string>> fixtures;
    for (const auto& file : std::filesystem::directory_iterator(VELMORA_PICTURE_FIXTURES)) {
        if (file.path().extension() != extension) continue;
        std::ifstream stream(file.path(), std::ios::binary);
        fixtures.emplace_back(file.path().filename().string(),
                              std::string{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()});
    }
    std::sort(fixtures.begin(), fixtures.end());
    return fixtures;
}

// Every damaged copy of bytes that our reader and Qt's judge differently, shown or refused; the
// first ten, and their count. Where a damaged file still shows, Qt's reader leaves the pixels it
// never read as its memory held them, so only the verdicts can agree.
std::string VerdictDisagreements(const std::string& bytes, const std::string& format, const test::TByteValues& values) {
    const test::TQuietQt quiet;
    std::string found;
    int count = 0;
    test::ForEachDamagedCopy(bytes, values, [&](const std::string& damaged, const std::string& change) {
        const bool ours = !OwnRead(damaged, format).isNull();
        if (ours == !QtRead(damaged, format).isNull()) return;
        if (++count <= 10) found += change + (ours ? ": we show it, Qt refuses\n" : ": we refuse, Qt shows it\n");
    });
    return count == 0 ? "" : std::to_string(count) + " disagreements\n" + found;
}

// Every header, depth and coding: core, info, V4 and V5 headers, bit fields, RLE4 and RLE8, rows
// from the top; and what Qt's own writer makes.
TEST(OwnPictureReaders, BmpAsQtReadsIt) {
    const test::TQuietQt quiet;
    std::vector<std::pair<std::string, std::string>> pictures = Fixtures(".bmp");
    ASSERT_GE(pictures.size(), 16U);
    pictures.emplace_back("Qt's 32-bit", Encoded(test::Gradient(5, 3), "bmp"));
    pictures.emplace_back("Qt's 8-bit", Encoded(test::Gradient(5, 3).convertToFormat(QImage::Format_Indexed8), "bmp"));
    pictures.emplace_back("Qt's 1-bit", Encoded(test::Gradient(9, 2).convertToFormat(QImage::Format_Mono), "bmp"));
    for (const auto& [name, bytes] : pictures) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(QtRead(bytes, "bmp").isNull());
        // Qt's reader leaves the pixels a run-length delta skips unwritten, whatever its memory
        // held; ours gives them the first colour. Those pictures are held to Qt's in size.
        if (name.rfind("rle", 0) == 0) {
            EXPECT_EQ(OwnRead(bytes, "bmp").size(), QtRead(bytes, "bmp").size());
        } else {
            EXPECT_EQ(Difference(OwnRead(bytes, "bmp"), QtRead(bytes, "bmp")), "");
        }
    }
}

// A picture whose rows end early still shows, the rest as the reader leaves it; one beyond the
// bound is refused from its header, as though every pixel took 32 bits, whatever its depth.
TEST(OwnPictureReaders, BmpBoundsAsQtReadsThem) {
    const test::TQuietQt quiet;
    const auto fixtures = Fixtures(".bmp");
    const auto named =
        std::find_if(fixtures.begin(), fixtures.end(), [](const auto& f) { return f.first == "info8.bmp"; });
    ASSERT_NE(named, fixtures.end());
    const std::string info8 = named->second;
    for (const auto& [width, height, bits] : {std::tuple{5793, 5793, 8}, std::tuple{5792, 5792, 8},
                                              std::tuple{32768, 16384, 1}, std::tuple{5792, 5792, 1}}) {
        std::string bytes = info8;
        test::PutLittleEndian(bytes, 18, width, 4);
        test::PutLittleEndian(bytes, 22, height, 4);
        test::PutLittleEndian(bytes, 28, bits, 2);
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + " of " + std::to_string(bits) + " bits");
        EXPECT_EQ(ReadBmpPicture(bytes).has_value(), !QtRead(bytes, "bmp").isNull());
    }
}

TEST(OwnPictureReaders, BmpEveryTruncationAndByteChange) {
    // The bytes that make a difference: each header field's extremes and a few in between.
    const test::TByteValues values = [](std::size_t, unsigned char) {
        return std::vector<int>{0, 1, 2, 3, 4, 8, 12, 40, 0x7f, 0x80, 0xfe, 0xff};
    };
    for (const auto& [name, bytes] : Fixtures(".bmp")) {
        SCOPED_TRACE(name);
        EXPECT_EQ(VerdictDisagreements(bytes, "bmp", values), "");
    }
}

// Bitmap entries of every depth with their AND masks, a 256-pixel one sized by its header, a PNG
// entry, a cursor; and what Qt's own writer makes.
TEST(OwnPictureReaders, IcoAndCurAsQtReadsThem) {
    const test::TQuietQt quiet;
    std::vector<std::pair<std::string, std::string>> pictures = Fixtures(".ico");
    const std::vector<std::pair<std::string, std::string>> cursors = Fixtures(".cur");
    ASSERT_GE(pictures.size(), 8U);
    pictures.emplace_back("Qt's", Encoded(test::Gradient(5, 3, QImage::Format_ARGB32), "ico"));
    for (const auto& [name, bytes] : pictures) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(QtRead(bytes, "ico").isNull());
        EXPECT_EQ(Difference(OwnRead(bytes, "ico"), QtRead(bytes, "ico")), "");
        EXPECT_EQ(Difference(OwnRead(bytes, "cur"), QtRead(bytes, "cur")), "");
    }
    ASSERT_FALSE(cursors.empty());
    for (const auto& [name, bytes] : cursors) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(QtRead(bytes, "cur").isNull());
        EXPECT_EQ(Difference(OwnRead(bytes, "cur"), QtRead(bytes, "cur")), "");
    }
}

TEST(OwnPictureReaders, IcoEveryTruncationAndByteChange) {
    for (const auto& [name, bytes] : Fixtures(".ico")) {
        SCOPED_TRACE(name);
        EXPECT_EQ(VerdictDisagreements(bytes, "ico", test::EveryByteValue), "");
    }
}

}  // namespace
}  // namespace velmora
