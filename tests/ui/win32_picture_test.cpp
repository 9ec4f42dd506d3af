// The Win32 toolkit's picture reader for the formats WIC has no container for.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <string>

#include "byte_fields.h"
#include "ui/win32/wic_picture.h"

namespace velmora {
namespace {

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
    PutLittleEndian(bytes, 22, 40, 4);      // BITMAPINFOHEADER
    PutLittleEndian(bytes, 26, 2, 4);       // width
    PutLittleEndian(bytes, 30, 4, 4);       // height, the mask's rows included
    PutLittleEndian(bytes, 34, 1, 2);       // planes
    PutLittleEndian(bytes, 36, 32, 2);      // bits per pixel
    for (std::size_t pixel = 62; pixel < 78; pixel += 4) PutLittleEndian(bytes, pixel, 0xFFFF0000, 4);
    return bytes;
}

// The first pixel of a top-down 32-bit bitmap, as 0xAARRGGBB.
std::uint32_t FirstPixel(const TBitmap& bitmap) {
    DIBSECTION section{};
    if (GetObjectW(bitmap.Handle(), sizeof(section), &section) != sizeof(section)) return 0;
    return *static_cast<const std::uint32_t*>(section.dsBm.bmBits);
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

}  // namespace
}  // namespace velmora
