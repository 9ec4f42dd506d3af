#include "ui/win32/main_window.h"

#include <commctrl.h>

#include <algorithm>

#include "platform/wide_text.h"
#include "toolkit/maker.h"
#include "ui/win32/builtin_picture.h"
#include "ui/win32/link_accessible.h"

namespace velmora {
namespace {

constexpr const wchar_t* FormClass = L"VelmoraMainForm";
constexpr const wchar_t* PanelClass = L"VelmoraPanel";
constexpr COLORREF LinkBlue = RGB(0, 128, 192);
constexpr COLORREF PureRed = RGB(255, 0, 0);
constexpr COLORREF PureBlue = RGB(0, 0, 255);
constexpr RECT Image1Box{11, 16, 11 + 45, 16 + 40};
constexpr int Button1Id = 100;
// Fixed dialog frame, on top of every window: no sizing border, no minimise or maximise box.
constexpr DWORD FormStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD FormExStyle = WS_EX_DLGMODALFRAME | WS_EX_TOPMOST;

// Null until WM_NCCREATE has stored the pointer, and throughout for a window made without an
// object, so both procedures test it before use.
TMainWindow* WindowOf(HWND window) {
    return reinterpret_cast<TMainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// lpCreateParams is the last argument of CreateWindowExW. The procedures still pass WM_NCCREATE on
// to DefWindowProcW, which stores the window's caption.
LRESULT Remember(HWND window, LPARAM lParam) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    return TRUE;
}

HFONT MessageFont(bool bold) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    if (bold) metrics.lfMessageFont.lfWeight = FW_BOLD;
    return CreateFontIndirectW(&metrics.lfMessageFont);
}

// The size caption takes in font: a label sizes itself to its text.
SIZE TextSize(const std::wstring& caption, HFONT font) {
    // DT_CALCRECT draws nothing and only sizes rect, so the screen's device context will do.
    // DT_NOPREFIX measures an "&" as a character, matching the labels' SS_NOPREFIX.
    HDC dc = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, font);
    RECT rect{0, 0, 0, 0};
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &rect, DT_CALCRECT | DT_NOPREFIX);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace

bool TMainWindow::Register() {
    WNDCLASSEXW form{};
    form.cbSize = sizeof(form);
    form.lpfnWndProc = FormProc;
    form.hInstance = GetModuleHandleW(nullptr);
    form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    form.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    form.lpszClassName = FormClass;
    form.hIcon = LoadIconW(form.hInstance, MAKEINTRESOURCEW(1));
    WNDCLASSEXW panel = form;
    panel.lpfnWndProc = PanelProc;
    panel.lpszClassName = PanelClass;
    panel.hIcon = nullptr;
    // A second toolkit in the same process finds the classes there already.
    const auto registered = [](const WNDCLASSEXW& windowClass) {
        return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    };
    if (!registered(form) || !registered(panel)) return false;
    // Windows can be made only where there is a display.
    HWND probe = CreateWindowExW(0, FormClass, L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, form.hInstance, nullptr);
    if (probe == nullptr) return false;
    // The probe carries no object, so its WM_DESTROY posts no quit message; one left in the queue
    // would end the program's message loop as it starts.
    DestroyWindow(probe);
    return true;
}

TMainWindow::TMainWindow(TFormView& form)
    : form_(form), font_(MessageFont(false)), boldFont_(MessageFont(true)), background_(GetSysColorBrush(COLOR_BTNFACE)) {
    RECT frame{0, 0, DesignClientWidth, form.ClientHeight};
    AdjustWindowRectEx(&frame, FormStyle, FALSE, FormExStyle);
    window_ = CreateWindowExW(FormExStyle, FormClass, WideFromUtf8(form.Caption).c_str(), FormStyle, 0, 0,
                              frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                              GetModuleHandleW(nullptr), this);

    panel1_ = AddPanel(0, Panel1Height);
    tabOrder_.push_back(panel1_);
    std::string reason;
    picture_ = form.Image1.Empty()
                   ? ReadFittedPicture(BuiltInPicture(), "png", {45, 40}, reason)
                   : ReadFittedPicture(form.Image1.Bytes(), form.Image1.Format(), {45, 40}, reason);
    AddLabel(panel1_, {67, 16}, form.Lappname, {true});
    AddLabel(panel1_, {67, 34}, form.Lappdesc, {});
    AddLabel(panel1_, {67, 53}, form.Lappvers, {});
    AddLabel(panel1_, {11, 80}, "Produttore:", {});
    AddLabel(panel1_, {88, 80}, form.Label7, {});
    AddLabel(panel1_, {27, 96}, "Sito web:", {});
    AddLabel(panel1_, {88, 96}, form.Label8, {false, LinkBlue, true}, &TFormView::Label8Click);

    HWND groupBox1 = CreateWindowExW(0, L"BUTTON", L"Disponibile una nuova versione",
                                     WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 13, 128, 349, 112, panel1_, nullptr,
                                     GetModuleHandleW(nullptr), nullptr);
    SendMessageW(groupBox1, WM_SETFONT, reinterpret_cast<WPARAM>(boldFont_), FALSE);
    // Its labels stand in its client area: inside the frame, below the caption.
    const POINT client{13 + 2, 128 + TextSize(L"D", boldFont_).cy};
    AddLabel(panel1_, {client.x + 6, client.y + 16}, form.Lappversavail, {true, PureRed, true});
    AddLabel(panel1_, {client.x + 6, client.y + 48}, form.Lappwebpage, {false, PureBlue, true},
             &TFormView::LappwebpageClick);
    // Drawn first, so the labels inside it stay visible.
    SetWindowPos(groupBox1, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    // A plain push button: neither default nor cancel, so Return and Escape leave the window alone.
    HWND button1 = CreateWindowExW(0, L"BUTTON", L"Chiudi", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 280,
                                   248, 75, 25, panel1_, reinterpret_cast<HMENU>(Button1Id), GetModuleHandleW(nullptr),
                                   nullptr);
    SendMessageW(button1, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    tabOrder_.push_back(button1);

    HWND panel2 = AddPanel(form.ClientHeight - Panel2Height, Panel2Height);
    // Over Panel1's last rows.
    SetWindowPos(panel2, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    AddLabel(panel2, {8, 4}, form.lvelmora, {true, LinkBlue, true}, &TFormView::lvelmoraClick);
    AddLabel(panel2, {164, 4}, MakerName, {});
    AddLabel(panel2, {264, 4}, MakerHost, {false, LinkBlue, true}, &TFormView::Label5Click);
}

TMainWindow::~TMainWindow() {
    // After an ordinary close the window is gone but window_ still holds its handle, hence
    // IsWindow. The fonts follow once the controls are destroyed with their parent.
    if (window_ != nullptr && IsWindow(window_)) DestroyWindow(window_);
    DeleteObject(font_);
    DeleteObject(boldFont_);
}

void TMainWindow::ShowOnDesktop() {
    RECT frame;
    GetWindowRect(window_, &frame);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    // The desktop is the rectangle spanning every monitor.
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN) + (GetSystemMetrics(SM_CXVIRTUALSCREEN) - width) / 2;
    const int top = GetSystemMetrics(SM_YVIRTUALSCREEN) + (GetSystemMetrics(SM_CYVIRTUALSCREEN) - height) / 2;
    SetWindowPos(window_, HWND_TOPMOST, left, top, 0, 0, SWP_NOSIZE);
    ShowWindow(window_, SW_SHOWNORMAL);
    UpdateWindow(window_);
    SetFocus(panel1_);
}

bool TMainWindow::HandleTab(const MSG& message) {
    if (message.message != WM_KEYDOWN || message.wParam != VK_TAB) return false;
    if (message.hwnd != window_ && IsChild(window_, message.hwnd) == FALSE) return false;
    const auto focus = std::find(tabOrder_.begin(), tabOrder_.end(), GetFocus());
    const std::size_t count = tabOrder_.size();
    // From anywhere else the round starts at Panel1.
    const std::size_t from = focus == tabOrder_.end() ? 0 : static_cast<std::size_t>(focus - tabOrder_.begin());
    // The sign bit of GetKeyState tells that the key is down.
    const bool back = GetKeyState(VK_SHIFT) < 0;
    // Adding count before taking 1 keeps the unsigned index from wrapping below zero: of 4 stops,
    // back from 0 gives (0 + 4 - 1) % 4 = 3, and forward from 3 gives 0.
    SetFocus(tabOrder_[back ? (from + count - 1) % count : (from + 1) % count]);
    return true;
}

HWND TMainWindow::AddPanel(int top, int height) {
    // Not clipping its children: the group box draws only its frame and caption, the panel the rest.
    return CreateWindowExW(0, PanelClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, top,
                           DesignClientWidth, height, window_, nullptr, GetModuleHandleW(nullptr), this);
}

HWND TMainWindow::AddLabel(HWND parent, POINT position, const std::string& caption, TLabelLook look,
                           void (TFormView::*onClick)()) {
    const std::wstring text = WideFromUtf8(caption);
    HFONT font = look.bold ? boldFont_ : font_;
    const SIZE size = TextSize(text, font);
    // Captions come from the configuration and the network: an "&" is shown, never a mnemonic.
    DWORD style = WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX;
    // A link without a caption shows nothing: Tab must not stop on it.
    const bool tabStop = onClick != nullptr && !caption.empty();
    if (onClick != nullptr) style |= SS_NOTIFY;
    if (tabStop) style |= WS_TABSTOP;
    HWND label = CreateWindowExW(0, L"STATIC", text.c_str(), style, position.x, position.y, size.cx, size.cy, parent,
                                 nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    looks_[label] = look;
    if (onClick != nullptr) {
        links_[label] = onClick;
        SetWindowSubclass(label, LinkProc, 0, reinterpret_cast<DWORD_PTR>(this));
    }
    if (tabStop) tabOrder_.push_back(label);
    return label;
}

void TMainWindow::OpenLink(HWND link) {
    const auto found = links_.find(link);
    if (found != links_.end()) (form_.*(found->second))();
}

void TMainWindow::PaintPicture(HDC dc) {
    if (picture_.Handle() == nullptr) return;
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ previous = SelectObject(source, picture_.Handle());
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    // From the box's top-left corner.
    AlphaBlend(dc, Image1Box.left, Image1Box.top, picture_.Size().cx, picture_.Size().cy, source, 0, 0,
               picture_.Size().cx, picture_.Size().cy, blend);
    SelectObject(source, previous);
    DeleteDC(source);
}

bool TMainWindow::HandleChildMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
        case WM_CTLCOLORSTATIC: {
            const auto look = looks_.find(reinterpret_cast<HWND>(lParam));
            if (look == looks_.end()) return false;
            HDC dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, look->second.coloured ? look->second.colour : GetSysColor(COLOR_BTNTEXT));
            SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
            result = reinterpret_cast<LRESULT>(background_);
            return true;
        }
        case WM_SETCURSOR:
            if (links_.count(reinterpret_cast<HWND>(wParam)) == 0) return false;
            SetCursor(LoadCursorW(nullptr, IDC_HAND));
            result = TRUE;
            return true;
        case WM_COMMAND: {
            if (LOWORD(wParam) == Button1Id && HIWORD(wParam) == BN_CLICKED) {
                form_.Button1Click();
                result = 0;
                return true;
            }
            HWND link = reinterpret_cast<HWND>(lParam);
            if (links_.count(link) == 0 || HIWORD(wParam) != STN_CLICKED) return false;
            OpenLink(link);
            result = 0;
            return true;
        }
        default:
            return false;
    }
}

LRESULT CALLBACK TMainWindow::FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) Remember(window, lParam);
    TMainWindow* self = WindowOf(window);
    LRESULT result = 0;
    if (self != nullptr && self->HandleChildMessage(message, wParam, lParam, result)) return result;
    switch (message) {
        case WM_CLOSE: {
            bool canClose = true;
            if (self != nullptr) self->form_.FormCloseQuery(canClose);
            if (canClose) DestroyWindow(window);
            return 0;
        }
        case WM_ACTIVATE:
            if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
            // Back from another window the focus is where it was, as in a dialog.
            if (LOWORD(wParam) == WA_INACTIVE) {
                if (IsChild(window, GetFocus()) != FALSE) self->lastFocus_ = GetFocus();
            } else if (HIWORD(wParam) == 0) {
                SetFocus(IsChild(window, self->lastFocus_) != FALSE ? self->lastFocus_ : self->panel1_);
            }
            return 0;
        case WM_DESTROY:
            // Closing the main window ends the program.
            if (self != nullptr) PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

LRESULT CALLBACK TMainWindow::LinkProc(HWND link, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                      DWORD_PTR self) {
    switch (message) {
        case WM_KEYDOWN:
            if (wParam != VK_SPACE && wParam != VK_RETURN) break;
            // A held key repeats its key-down with the previous-state bit set: the address opens once.
            if ((lParam & (1 << 30)) == 0) reinterpret_cast<TMainWindow*>(self)->OpenLink(link);
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            InvalidateRect(link, nullptr, TRUE);
            break;
        case WM_GETOBJECT:
            if (LRESULT object = 0; AnswerLinkObjectRequest(link, wParam, lParam, object)) return object;
            break;
        case WM_PAINT:
        case WM_PRINTCLIENT: {
            // The static control draws the text; a focus frame goes round it while the link has the focus.
            PAINTSTRUCT paint;
            HDC dc = message == WM_PAINT ? BeginPaint(link, &paint) : reinterpret_cast<HDC>(wParam);
            DefSubclassProc(link, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
            if (GetFocus() == link) {
                RECT client;
                GetClientRect(link, &client);
                DrawFocusRect(dc, &client);
            }
            if (message == WM_PAINT) EndPaint(link, &paint);
            return 0;
        }
        case WM_NCDESTROY:
            RemoveWindowSubclass(link, LinkProc, id);
            break;
        default:
            break;
    }
    return DefSubclassProc(link, message, wParam, lParam);
}

LRESULT CALLBACK TMainWindow::PanelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) Remember(window, lParam);
    TMainWindow* self = WindowOf(window);
    LRESULT result = 0;
    if (self != nullptr && self->HandleChildMessage(message, wParam, lParam, result)) return result;
    switch (message) {
        case WM_PAINT:
        case WM_PRINTCLIENT: {
            PAINTSTRUCT paint;
            HDC dc = message == WM_PAINT ? BeginPaint(window, &paint) : reinterpret_cast<HDC>(wParam);
            RECT client;
            GetClientRect(window, &client);
            DrawEdge(dc, &client, BDR_RAISEDINNER, BF_RECT);
            if (self != nullptr && window == self->panel1_) self->PaintPicture(dc);
            if (message == WM_PAINT) EndPaint(window, &paint);
            return 0;
        }
        case WM_LBUTTONDOWN:
            // A click on the panel puts the focus back on it, as on the window's opening.
            SetFocus(window);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace velmora
