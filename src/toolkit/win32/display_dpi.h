// The DPI a window is shown at and what the system draws at a DPI. Windows 10's per-monitor
// functions are looked up at run time, never imported: on Windows 7 and 8, which lack them, the
// program still starts, and works at the system's DPI.
#pragma once

#include <windows.h>

namespace velmora {

// The DPI the window's design is drawn in.
inline constexpr UINT DesignDpi = 96;

// value, in design pixels, at dpi: rounded as a scaled dialog is.
inline int ScaledForDpi(int value, UINT dpi) {
    return MulDiv(value, static_cast<int>(dpi), static_cast<int>(DesignDpi));
}

// The DPI of window's monitor; the system's where there is no DPI per monitor.
UINT DpiOf(HWND window);

// rect, a client area, grown by the frame of a window of style and exStyle at dpi.
void AdjustFrameForDpi(RECT& rect, DWORD style, DWORD exStyle, UINT dpi);

// The system's message font at dpi, bold when asked; the caller deletes it.
HFONT MessageFontForDpi(bool bold, UINT dpi);

}  // namespace velmora
