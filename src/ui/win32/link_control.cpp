#include "ui/win32/link_control.h"

#include <commctrl.h>

namespace velmora {

void TLinkControl::Attach(HWND label, std::function<void()> open) {
    SetWindowSubclass(label, Proc, 0, reinterpret_cast<DWORD_PTR>(new TLinkControl(std::move(open))));
}

LRESULT CALLBACK TLinkControl::Proc(HWND link, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                    DWORD_PTR self) {
    auto* control = reinterpret_cast<TLinkControl*>(self);
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(link, Proc, id);
        delete control;
        return DefSubclassProc(link, message, wParam, lParam);
    }
    return control->Handle(link, message, wParam, lParam);
}

LRESULT TLinkControl::Handle(HWND link, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_LBUTTONDOWN:
            // Where the static control tells its parent of the click.
            open_();
            break;
        case WM_KEYDOWN:
            if (wParam != VK_SPACE && wParam != VK_RETURN) break;
            // A held key repeats its key-down with the previous-state bit set: the address opens once.
            if ((lParam & (1 << 30)) == 0) open_();
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            InvalidateRect(link, nullptr, TRUE);
            break;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            Paint(link, BeginPaint(link, &paint));
            EndPaint(link, &paint);
            return 0;
        }
        case WM_PRINTCLIENT:
            Paint(link, reinterpret_cast<HDC>(wParam));
            return 0;
        default:
            break;
    }
    return DefSubclassProc(link, message, wParam, lParam);
}

void TLinkControl::Paint(HWND link, HDC dc) {
    // The static control draws the text; a focus frame goes round it while the link has the focus.
    DefSubclassProc(link, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    if (GetFocus() != link) return;
    RECT client;
    GetClientRect(link, &client);
    DrawFocusRect(dc, &client);
}

}  // namespace velmora
