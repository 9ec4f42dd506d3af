#include "toolkit/win32/link_control.h"

#include <commctrl.h>

#include "toolkit/win32/link_accessible.h"

namespace velmora {
namespace {

void Paint(HWND link, HDC dc) {
    // The static control draws the text; a focus frame goes round it while the link has the focus.
    DefSubclassProc(link, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    if (GetFocus() != link) return;
    RECT client;
    GetClientRect(link, &client);
    DrawFocusRect(dc, &client);
}

// The link's own messages, ahead of the static control's; the rest goes on to it.
LRESULT CALLBACK LinkProc(HWND link, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR) {
    switch (message) {
        case WM_KEYDOWN:
            if (wParam != VK_SPACE && wParam != VK_RETURN) break;
            // A held key repeats its key-down with the previous-state bit set: the address opens once.
            if ((lParam & (1 << 30)) == 0) NotifyLinkClick(link);
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            InvalidateRect(link, nullptr, TRUE);
            break;
        case WM_GETOBJECT:
            if (LRESULT object = 0; AnswerLinkObjectRequest(link, wParam, lParam, object)) return object;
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
        case WM_NCDESTROY:
            RemoveWindowSubclass(link, LinkProc, id);
            break;
        default:
            break;
    }
    return DefSubclassProc(link, message, wParam, lParam);
}

}  // namespace

void NotifyLinkClick(HWND link) {
    SendMessageW(GetParent(link), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(link), STN_CLICKED),
                 reinterpret_cast<LPARAM>(link));
}

void MakeLink(HWND label) {
    SetWindowSubclass(label, LinkProc, 0, 0);
}

}  // namespace velmora
