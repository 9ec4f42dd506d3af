// The Win32 toolkit's picture reader for the formats WIC has no reader for or reads otherwise than
// the Linux window: bmp, ico and cur, xpm, pbm/pgm/ppm and icns through our own, and the memory
// bound.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "byte_fields.h"
#include "png_bytes.h"
#include "toolkit/win32/wic_picture.h"

namespace velmora {
namespace {

using test::PutBigEndian;
using test::PutLittleEndian;

// A 2 x 2 cursor file, all pure red, its hot spot at (1, 1): one 32-bit DIB entry with its mask.
std::string RedCursorBytes() {
    std::string bytes(6 + 16 + 40 + 16 + 8, '\0');
    PutLittleEndian(bytes, 2, 2, 2);   // type: cursor
    PutLittleEndian(bytes, 4, 1, 2);   // one entry
    bytes[6] = 2;                      // width
    bytes[7] = 2;                      // height
    PutLittleEndian(bytes, 10, 1, 2);  // hot spot x
    PutLittleEndian(bytes, 12, 1, 2);  // hot spot y
    PutLittleEndian(bytes, 14, 40 + 16 + 8, 4);
    PutLittleEndian(bytes, 18, 22, 4);
    PutLittleEndian(bytes, 22, 40, 4);  // BITMAPINFOHEADER
    PutLittleEndian(bytes, 26, 2, 4);   // width
    PutLittleEndian(bytes, 30, 4, 4);   // height, the mask's rows included
    PutLittleEndian(bytes, 34, 1, 2);   // planes
    PutLittleEndian(bytes, 36, 32, 2);  // bits per pixel
    for (std::size_t pixel = 62; pixel < 78; pixel += 4) PutLittleEndian(bytes, pixel, 0xFFFF0000, 4);
    return bytes;
}

// The pixel at (x, y) of a top-down 32-bit bitmap, as 0xAARRGGBB (premultiplied).
std::uint32_t PixelAt(const TBitmap& bitmap, int x, int y) {
    DIBSECTION section{};
    if (GetObjectW(bitmap.Handle(), sizeof(section), &section) != sizeof(section)) return 0;
    return static_cast<const std::uint32_t*>(section.dsBm.bmBits)[y * section.dsBm.bmWidth + x];
}

std::uint32_t FirstPixel(const TBitmap& bitmap) {
    return PixelAt(bitmap, 0, 0);
}

// A 2 x 2 PNG picture, all pure red.
std::string RedPngBytes() {
    return test::StoredRgbPng(2, 2, {0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000});
}

// An icns file of the blocks given, each as its type and data.
std::string IcnsBytes(const std::vector<std::pair<std::string, std::string>>& blocks) {
    std::string bytes = "icns" + std::string(4, '\0');
    for (const auto& [type, data] : blocks) {
        const std::size_t at = bytes.size();
        bytes += type + std::string(4, '\0') + data;
        PutBigEndian(bytes, at + 4, static_cast<std::uint32_t>(8 + data.size()), 4);
    }
    PutBigEndian(bytes, 4, static_cast<std::uint32_t>(bytes.size()), 4);
    return bytes;
}

// A 2 x 1 BMP picture of 24 bits a pixel, red then blue, rows from the bottom.
std::string RedBlueBmpBytes() {
    std::string bytes(14 + 40 + 8, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    PutLittleEndian(bytes, 10, 14 + 40, 4);  // the pixels' offset
    PutLittleEndian(bytes, 14, 40, 4);       // BITMAPINFOHEADER
    PutLittleEndian(bytes, 18, 2, 4);        // width
    PutLittleEndian(bytes, 22, 1, 4);        // height
    PutLittleEndian(bytes, 26, 1, 2);        // planes
    PutLittleEndian(bytes, 28, 24, 2);       // bits per pixel
    PutLittleEndian(bytes, 54, 0xFF0000, 3);
    PutLittleEndian(bytes, 57, 0x0000FF, 3);
    return bytes;
}

// An icon file whose one entry is the PNG picture png.
std::string PngIconBytes(const std::string& png) {
    std::string bytes(6 + 16, '\0');
    PutLittleEndian(bytes, 2, 1, 2);  // type: icon
    PutLittleEndian(bytes, 4, 1, 2);  // one entry
    bytes[6] = 2;
    bytes[7] = 2;
    PutLittleEndian(bytes, 14, static_cast<std::uint32_t>(png.size()), 4);
    PutLittleEndian(bytes, 18, 22, 4);
    return bytes + png;
}

TEST(Win32Picture, CursorIsReadAsTheIconItHolds) {
    std::string reason;
    const TBitmap bitmap = ReadFittedPicture(RedCursorBytes(), "cur", {45, 40}, reason);

    EXPECT_EQ(reason, "");
    ASSERT_NE(bitmap.Handle(), nullptr);
    EXPECT_EQ(bitmap.Size().cx, 40);
    EXPECT_EQ(bitmap.Size().cy, 40);
    EXPECT_EQ(FirstPixel(bitmap), 0xFFFF0000U);
}

TEST(Win32Picture, DamagedCursorFailsAsUnreadableData) {
    const std::string cursor = RedCursorBytes();
    for (const std::string& damaged : {cursor.substr(0, 30), cursor.substr(0, 3), std::string("not a cursor")}) {
        SCOPED_TRACE(damaged.size());
        std::string reason;
        const TBitmap bitmap = ReadFittedPicture(damaged, "cur", {45, 40}, reason);

        EXPECT_EQ(bitmap.Handle(), nullptr);
        EXPECT_EQ(reason, "Unable to read image data");
    }
}

// Each format WIC lacks shows, scaled to fit the box from the top-left: a 2 x 1 picture, red then
// blue (a 1 x 1 one for the icns, whose entry is the red PNG), or one bit black then white.
TEST(Win32Picture, OwnFormatsAreDrawn) {
    const struct {
        const char* format;
        std::string bytes;
        std::uint32_t left;
        std::uint32_t right;
    } cases[] = {
        {"xpm", "/* XPM */\nstatic char *p[] = {\n\"2 1 2 1\",\n\"r c red\",\n\"b c #0000FF\",\n\"rb\"};\n",
         0xFFFF0000U, 0xFF0000FFU},
        {"ppm", "P3\n2 1\n255\n255 0 0  0 0 255\n", 0xFFFF0000U, 0xFF0000FFU},
        {"ppm", std::string("P6\n2 1\n255\n\xff\0\0\0\0\xff", 17), 0xFFFF0000U, 0xFF0000FFU},
        {"pgm", "P2\n2 1\n1000\n0 1000\n", 0xFF000000U, 0xFFFFFFFFU},
        {"pbm", "P1\n2 1\n1 0\n", 0xFF000000U, 0xFFFFFFFFU},
        {"pbm", std::string("P4\n2 1\n\x80", 9), 0xFF000000U, 0xFFFFFFFFU},
        {"icns", IcnsBytes({{"icnV", "\0\0\0\0"}, {"ic07", RedPngBytes()}}), 0xFFFF0000U, 0xFFFF0000U},
        {"bmp", RedBlueBmpBytes(), 0xFFFF0000U, 0xFF0000FFU},
        {"ico", PngIconBytes(RedPngBytes()), 0xFFFF0000U, 0xFFFF0000U},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        std::string reason;
        const TBitmap bitmap = ReadFittedPicture(c.bytes, c.format, {45, 40}, reason);

        EXPECT_EQ(reason, "");
        ASSERT_NE(bitmap.Handle(), nullptr);
        const bool wide = std::string(c.format) != "icns" && std::string(c.format) != "ico";
        EXPECT_EQ(bitmap.Size().cx, wide ? 45 : 40);
        EXPECT_EQ(bitmap.Size().cy, wide ? 23 : 40);
        EXPECT_EQ(FirstPixel(bitmap), c.left);
        EXPECT_EQ(PixelAt(bitmap, bitmap.Size().cx - 1, 0), c.right);
    }
}

// An icns file of classic entries: a 16 x 16 24-bit one, run-length coded, red on the left half
// and blue on the right, whose 8-bit mask makes the right half half transparent.
std::string ClassicIcnsBytes() {
    const auto run = [](int count, char value) { return std::string{static_cast<char>(0x80 + count - 3), value}; };
    std::string red;
    std::string blue;
    std::string mask;
    for (int row = 0; row < 16; ++row) {
        red += run(8, '\xff') + run(8, '\0');
        blue += run(8, '\0') + run(8, '\xff');
        mask += std::string(8, '\xff') + std::string(8, '\x80');
    }
    return IcnsBytes({{"is32", red + run(130, '\0') + run(126, '\0') + blue}, {"s8mk", mask}});
}

// The classic entry is drawn at the box's size, its mask applied (premultiplied, as drawn).
TEST(Win32Picture, ClassicIcnsEntryIsDrawn) {
    std::string reason;
    const TBitmap bitmap = ReadFittedPicture(ClassicIcnsBytes(), "icns", {45, 40}, reason);

    EXPECT_EQ(reason, "");
    ASSERT_NE(bitmap.Handle(), nullptr);
    EXPECT_EQ(bitmap.Size().cx, 40);
    EXPECT_EQ(bitmap.Size().cy, 40);
    EXPECT_EQ(PixelAt(bitmap, 0, 0), 0xFFFF0000U);
    EXPECT_EQ(PixelAt(bitmap, 39, 39), 0x80000080U);
}

// A transparent XPM colour ("None") stays transparent.
TEST(Win32Picture, XpmNoneIsTransparent) {
    std::string reason;
    const TBitmap bitmap = ReadFittedPicture("/* XPM */\n\"1 1 1 1\",\"  c None\",\" \"", "xpm", {45, 40}, reason);

    ASSERT_NE(bitmap.Handle(), nullptr);
    EXPECT_EQ(FirstPixel(bitmap), 0U);
}

// Damaged pictures of these formats, and huge declared sizes (refused before their memory is
// taken, WIC's formats included), fail with the reason the Linux window gives.
TEST(Win32Picture, UnreadableOwnFormatsFailAsUnreadableData) {
    std::string bomb = RedPngBytes();
    PutBigEndian(bomb, 16, 60000, 4);
    PutBigEndian(bomb, 20, 60000, 4);
    const std::pair<const char*, std::string> cases[] = {
        {"xpm", "/* XPM */\n\"2 1 2 1\",\"r c red\""},
        {"xpm", "! XPM2\n1 1 1 1\na c red\na\n"},
        {"ppm", "P3\n2 1\n255\n255 0 0\n"},
        {"pgm", "P5\n2 1\n255\n"},
        {"pbm", "P7\n1 1\n"},
        {"icns", IcnsBytes({{"ic07", RedPngBytes().substr(0, 40)}})},
        {"icns", "icns\0\0\1\0"},
        {"icns", IcnsBytes({{"ic09", std::string("\0\0\0\x0cjP  \r\n\x87\n", 12)}})},
        {"xpm", "/* XPM */\n\"32767 32767 1 1\",\"a c red\",\"a\""},
        {"pgm", "P5\n32767 32767\n255\n\x01"},
        {"png", bomb},
        {"icns", IcnsBytes({{"ic10", bomb}})},
        {"icns", ClassicIcnsBytes().substr(0, 100)},
        {"icns", IcnsBytes({{"is32", std::string("\x81\x01", 2)}})},
        {"bmp", RedBlueBmpBytes().substr(0, 30)},
        {"ico", PngIconBytes(RedPngBytes()).substr(0, 30)},
        {"cur", RedCursorBytes().substr(0, 70)},
    };
    for (const auto& [format, bytes] : cases) {
        SCOPED_TRACE(bytes);
        std::string reason;
        const TBitmap bitmap = ReadFittedPicture(bytes, format, {45, 40}, reason);

        EXPECT_EQ(bitmap.Handle(), nullptr);
        EXPECT_EQ(reason, "Unable to read image data");
    }
}

}  // namespace
}  // namespace velmora
