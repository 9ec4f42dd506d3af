#include "toolkit/win32/display_dpi.h"

namespace velmora {
namespace {

// A function of user32 that Windows 7 lacks, typed as TFunction; nullptr where the system has none.
template <typename TFunction>
TFunction* NewerUser32Function(const char* name) {
    const FARPROC found = GetProcAddress(GetModuleHandleW(L"user32.dll"), name);
    // Through the type every function pointer converts to and back without a warning.
    return reinterpret_cast<TFunction*>(reinterpret_cast<void (*)()>(found));
}

using TGetDpiForWindow = UINT WINAPI(HWND);
using TAdjustWindowRectExForDpi = BOOL WINAPI(RECT*, DWORD, BOOL, DWORD, UINT);
using TSystemParametersInfoForDpi = BOOL WINAPI(UINT, UINT, void*, UINT, UINT);

UINT SystemDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : DesignDpi;
}

}  // namespace

UINT DpiOf(HWND window) {
    static TGetDpiForWindow* const getDpiForWindow = NewerUser32Function<TGetDpiForWindow>("GetDpiForWindow");
    const UINT dpi = getDpiForWindow != nullptr ? getDpiForWindow(window) : 0;
    return dpi != 0 ? dpi : SystemDpi();
}

void AdjustFrameForDpi(RECT& rect, DWORD style, DWORD exStyle, UINT dpi) {
    static TAdjustWindowRectExForDpi* const adjustForDpi =
        NewerUser32Function<TAdjustWindowRectExForDpi>("AdjustWindowRectExForDpi");
    if (adjustForDpi != nullptr && adjustForDpi(&rect, style, FALSE, exStyle, dpi) != FALSE) return;
    // Without it there is one DPI, the system's, and the frame is the system's own.
    AdjustWindowRectEx(&rect, style, FALSE, exStyle);
}

HFONT MessageFontForDpi(bool bold, UINT dpi) {
    static TSystemParametersInfoForDpi* const parametersForDpi =
        NewerUser32Function<TSystemParametersInfoForDpi>("SystemParametersInfoForDpi");
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    if (parametersForDpi == nullptr ||
        parametersForDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0, dpi) == FALSE) {
        // The font at the system's DPI, brought to dpi.
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
        metrics.lfMessageFont.lfHeight =
            MulDiv(metrics.lfMessageFont.lfHeight, static_cast<int>(dpi), static_cast<int>(SystemDpi()));
    }
    if (bold) metrics.lfMessageFont.lfWeight = FW_BOLD;
    return CreateFontIndirectW(&metrics.lfMessageFont);
}

}  // namespace velmora
