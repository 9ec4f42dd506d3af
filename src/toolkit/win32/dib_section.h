// A 32-bit top-down device-independent bitmap: rows of BGRA pixels the program writes or reads
// directly, and which a device context can draw into.
#pragma once

#include <windows.h>

namespace velmora {

// A new bitmap of width x height, its pixels at *pixels; a null handle when the system has no room.
inline HBITMAP NewTopDownBitmap(LONG width, LONG height, void** pixels) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, pixels, nullptr, 0);
}

}  // namespace velmora
