#include "toolkit/win32/main_window.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "platform/wide_text.h"
#include "toolkit/caption_fit.h"
#include "toolkit/win32/builtin_picture.h"
#include "toolkit/win32/display_dpi.h"
#include "toolkit/win32/link_control.h"

namespace velmora {
namespace {

constexpr const wchar_t* FormClass = L"VelmoraMainForm";
constexpr const wchar_t* PanelClass = L"VelmoraPanel";
// Fixed dialog frame, on top of every window: no sizing border, no minimise or maximise box.
constexpr DWORD FormStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD FormExStyle = WS_EX_DLGMODALFRAME | WS_EX_TOPMOST;
// A group box's frame, inside which its children stand.
constexpr int GroupBoxBorder = 2;

TWin32MainWindow* WindowOf(HWND window) {
    return reinterpret_cast<TWin32MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT Remember(HWND window, LPARAM lParam) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    return TRUE;
}

// The size caption takes in font: a label sizes itself to its text.
SIZE TextSize(const std::wstring& caption, HFONT font) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, font);
    RECT rect{0, 0, 0, 0};
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &rect, DT_CALCRECT | DT_NOPREFIX);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

COLORREF ColourOf(TRgb rgb) {
    return RGB(rgb.red, rgb.green, rgb.blue);
}

constexpr std::size_t IndexOf(std::string_view name) {
    return static_cast<std::size_t>(&ControlNamed(name) - MainFormControls.data());
}

}  // namespace

bool TWin32MainWindow::Register() {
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
    DestroyWindow(probe);
    return true;
}

TWin32MainWindow::TWin32MainWindow(TFormView& form) : form_(form), background_(GetSysColorBrush(COLOR_BTNFACE)) {
    // A right-to-left language mirrors the window and, by inheritance, every control in it.
    const DWORD exStyle = FormExStyle | (form.Language->rightToLeft ? WS_EX_LAYOUTRTL : 0);
    window_ = CreateWindowExW(exStyle, FormClass, WideFromUtf8(form.Caption).c_str(), FormStyle, 0, 0, 0, 0, nullptr,
                              nullptr, GetModuleHandleW(nullptr), this);
    dpi_ = DpiOf(window_);
    MakeFonts();

    for (std::size_t index = 0; index < MainFormControls.size(); ++index) {
        const TControl& control = MainFormControls[index];
        HWND parent = control.parent.empty() ? window_ : controls_[IndexOf(control.parent)];
        // A group box's children stand beside it, in its parent, and are drawn over it.
        HWND groupBox = nullptr;
        if (InGroupBox(control)) {
            groupBox = parent;
            parent = GetParent(groupBox);
        }
        controls_.push_back(AddControl(control, parent, FirstControlId + static_cast<int>(index)));
        if (groupBox != nullptr)
            SetWindowPos(groupBox, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    firstFocus_ = controls_[IndexOf(FirstFocus)];
    tabOrder_.insert(tabOrder_.begin(), firstFocus_);
    LayOut();
}

TWin32MainWindow::~TWin32MainWindow() {
    if (window_ != nullptr && IsWindow(window_)) DestroyWindow(window_);
    DeleteObject(font_);
    DeleteObject(boldFont_);
}

void TWin32MainWindow::MakeFonts() {
    font_ = MessageFontForDpi(false, dpi_);
    boldFont_ = MessageFontForDpi(true, dpi_);
}

void TWin32MainWindow::MoveToDpi(UINT dpi, const RECT& suggested) {
    dpi_ = dpi;
    HFONT oldFont = font_;
    HFONT oldBoldFont = boldFont_;
    MakeFonts();
    for (std::size_t index = 0; index < MainFormControls.size(); ++index) {
        if (controls_[index] != nullptr) {
            SendMessageW(controls_[index], WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(MainFormControls[index])),
                         FALSE);
        }
    }
    // Deleted only once no control draws with them.
    DeleteObject(oldFont);
    DeleteObject(oldBoldFont);
    LayOut();
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(window_, nullptr, TRUE);
}

void TWin32MainWindow::ShowOnDesktop() {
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
    SetFocus(firstFocus_);
}

bool TWin32MainWindow::HandleTab(const MSG& message) {
    if (message.message != WM_KEYDOWN || message.wParam != VK_TAB) return false;
    if (message.hwnd != window_ && IsChild(window_, message.hwnd) == FALSE) return false;
    const auto focus = std::find(tabOrder_.begin(), tabOrder_.end(), GetFocus());
    const std::size_t count = tabOrder_.size();
    // From anywhere else the round starts at Panel1.
    const std::size_t from = focus == tabOrder_.end() ? 0 : static_cast<std::size_t>(focus - tabOrder_.begin());
    const bool back = GetKeyState(VK_SHIFT) < 0;
    SetFocus(tabOrder_[back ? (from + count - 1) % count : (from + 1) % count]);
    return true;
}

HWND TWin32MainWindow::AddControl(const TControl& control, HWND parent, int id) {
    const std::wstring caption = WideFromUtf8(CaptionOf(control, form_));
    HINSTANCE instance = GetModuleHandleW(nullptr);
    HMENU menu = reinterpret_cast<HMENU>(static_cast<INT_PTR>(id));
    // The window's mirroring places a caption; its text reads right to left only when told.
    const DWORD readingOrder = form_.Language->rightToLeft ? WS_EX_RTLREADING : 0;
    HWND made = nullptr;
    switch (control.kind) {
        case TControlKind::ckPanel:
            // Not clipping its children: the group box draws only its frame and caption, the panel the rest.
            made = CreateWindowExW(0, PanelClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0, 0, parent,
                                   menu, instance, this);
            // A panel made later lies over those before it.
            SetWindowPos(made, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            break;
        case TControlKind::ckPicture:
            return nullptr;
        case TControlKind::ckLabel: {
            // Captions come from the configuration and the network: an "&" is shown, never a mnemonic.
            DWORD style = WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX;
            // A link without a caption shows nothing: Tab must not stop on it.
            const bool tabStop = IsLink(control) && !caption.empty();
            if (IsLink(control)) style |= SS_NOTIFY;
            if (tabStop) style |= WS_TABSTOP;
            made = CreateWindowExW(readingOrder, L"STATIC", caption.c_str(), style, 0, 0, 0, 0, parent, menu, instance,
                                   nullptr);
            if (IsLink(control)) MakeLink(made);
            if (tabStop) tabOrder_.push_back(made);
            break;
        }
        case TControlKind::ckGroupBox:
            made = CreateWindowExW(readingOrder, L"BUTTON", caption.c_str(), WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 0, 0,
                                   0, 0, parent, menu, instance, nullptr);
            break;
        case TControlKind::ckButton:
            // A plain push button: neither default nor cancel.
            made = CreateWindowExW(readingOrder, L"BUTTON", caption.c_str(),
                                   WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 0, parent, menu,
                                   instance, nullptr);
            tabOrder_.push_back(made);
            break;
    }
    SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(control)), FALSE);
    return made;
}

void TWin32MainWindow::LayOut() {
    const auto scaled = [this](int value) { return ScaledForDpi(value, dpi_); };
    RECT frame{0, 0, scaled(DesignClientWidth), scaled(form_.ClientHeight)};
    AdjustFrameForDpi(frame, FormStyle, FormExStyle, dpi_);
    SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Where each control's children count their places from, in the window their own parent is.
    std::vector<POINT> origins(MainFormControls.size(), POINT{0, 0});
    const auto captionWidth = [this](const char* name) {
        const TControl& control = ControlNamed(name);
        return TextSize(WideFromUtf8(CaptionOf(control, form_)), FontOf(control)).cx;
    };
    const TCaptionWidths widths{captionWidth("Label1"), captionWidth("Label2"), captionWidth("Button1")};
    for (std::size_t index = 0; index < MainFormControls.size(); ++index) {
        const TControl& control = MainFormControls[index];
        const POINT origin = control.parent.empty() ? POINT{0, 0} : origins[IndexOf(control.parent)];
        const TDesignRect design = PlaceOf(control, form_.ClientHeight);
        RECT place{origin.x + scaled(design.left), origin.y + scaled(design.top), 0, 0};
        place.right = place.left + scaled(design.width);
        place.bottom = place.top + scaled(design.height);
        if (control.kind == TControlKind::ckLabel) {
            const SIZE size = TextSize(WideFromUtf8(CaptionOf(control, form_)), FontOf(control));
            place.right = place.left + size.cx;
            place.bottom = place.top + size.cy;
        }
        const TDesignRect fitted =
            FittedPlace(control, {place.left, place.top, place.right - place.left, place.bottom - place.top},
                        *form_.Language, widths, scaled);
        place = {fitted.left, fitted.top, fitted.left + fitted.width, fitted.top + fitted.height};
        if (control.kind == TControlKind::ckGroupBox) {
            // Its client area: inside the frame, below the caption.
            origins[index] = {place.left + scaled(GroupBoxBorder), place.top + TextSize(L"D", FontOf(control)).cy};
        }
        if (controls_[index] == nullptr) {
            pictureBox_ = place;
            ReadPicture({place.right - place.left, place.bottom - place.top});
        } else {
            SetWindowPos(controls_[index], nullptr, place.left, place.top, place.right - place.left,
                         place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
}

void TWin32MainWindow::ReadPicture(SIZE box) {
    std::string reason;
    picture_ = form_.Image1.Empty() ? ReadFittedPicture(BuiltInPicture(), "png", box, reason)
                                    : ReadFittedPicture(form_.Image1.Bytes(), form_.Image1.Format(), box, reason);
}

const TControl* TWin32MainWindow::EntryOf(HWND control) const {
    const auto found = std::find(controls_.begin(), controls_.end(), control);
    if (control == nullptr || found == controls_.end()) return nullptr;
    return &MainFormControls[static_cast<std::size_t>(found - controls_.begin())];
}

void TWin32MainWindow::PaintPicture(HDC dc) {
    if (picture_.Handle() == nullptr) return;
    // A mirrored window mirrors its places, not the picture.
    if ((GetLayout(dc) & LAYOUT_RTL) != 0) SetLayout(dc, LAYOUT_RTL | LAYOUT_BITMAPORIENTATIONPRESERVED);
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ previous = SelectObject(source, picture_.Handle());
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    // From the box's top-left corner; gdi32's own, which msimg32's AlphaBlend only passes on to.
    GdiAlphaBlend(dc, pictureBox_.left, pictureBox_.top, picture_.Size().cx, picture_.Size().cy, source, 0, 0,
                  picture_.Size().cx, picture_.Size().cy, blend);
    SelectObject(source, previous);
    DeleteDC(source);
}

bool TWin32MainWindow::HandleChildMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
        case WM_CTLCOLORSTATIC: {
            const TControl* entry = EntryOf(reinterpret_cast<HWND>(lParam));
            if (entry == nullptr || entry->kind != TControlKind::ckLabel) return false;
            HDC dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, entry->colour ? ColourOf(*entry->colour) : GetSysColor(COLOR_BTNTEXT));
            SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
            result = reinterpret_cast<LRESULT>(background_);
            return true;
        }
        case WM_SETCURSOR: {
            const TControl* entry = EntryOf(reinterpret_cast<HWND>(wParam));
            if (entry == nullptr || !entry->handCursor) return false;
            SetCursor(LoadCursorW(nullptr, IDC_HAND));
            result = TRUE;
            return true;
        }
        case WM_COMMAND: {
            // A click on the button or on a link, by mouse or key.
            const TControl* entry = EntryOf(reinterpret_cast<HWND>(lParam));
            if (entry == nullptr || entry->onClick == nullptr) return false;
            const WORD clicked = entry->kind == TControlKind::ckButton ? BN_CLICKED : STN_CLICKED;
            if (HIWORD(wParam) != clicked) return false;
            (form_.*(entry->onClick))();
            result = 0;
            return true;
        }
        default:
            return false;
    }
}

LRESULT CALLBACK TWin32MainWindow::FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) Remember(window, lParam);
    TWin32MainWindow* self = WindowOf(window);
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
                SetFocus(IsChild(window, self->lastFocus_) != FALSE ? self->lastFocus_ : self->firstFocus_);
            }
            return 0;
        case WM_DPICHANGED:
            // Moved to a monitor of another DPI, or the DPI changed: laid out again at the new one, in
            // the rectangle the system suggests.
            if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
            self->MoveToDpi(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_DESTROY:
            // Closing the main window ends the program.
            if (self != nullptr) PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

LRESULT CALLBACK TWin32MainWindow::PanelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) Remember(window, lParam);
    TWin32MainWindow* self = WindowOf(window);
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
            if (self != nullptr && window == self->firstFocus_) self->PaintPicture(dc);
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
