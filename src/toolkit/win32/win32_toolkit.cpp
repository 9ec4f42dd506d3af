#include "toolkit/win32/win32_toolkit.h"

#include <windows.h>

#include "platform/wide_text.h"
#include "toolkit/main_form_controls.h"
#include "toolkit/win32/main_window.h"
#include "toolkit/win32/open_in_browser.h"
#include "toolkit/win32/wic_picture.h"

namespace velmora {

TWin32Toolkit::TWin32Toolkit() = default;

TWin32Toolkit::~TWin32Toolkit() = default;

std::string TWin32Toolkit::PictureFailure(const TPicture& picture) {
    std::string reason;
    // Read as the window reads it, at the size it shows it.
    ReadFittedPicture(picture.Bytes(), picture.Format(), {Image1Box.width, Image1Box.height}, reason);
    return reason;
}

bool TWin32Toolkit::Start() {
    if (!started_) started_ = TWin32MainWindow::Register();
    return started_;
}

void TWin32Toolkit::ShowMainForm(TFormView& form) {
    window_ = std::make_unique<TWin32MainWindow>(form);
    window_->ShowOnDesktop();
    running_ = true;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (window_->HandleTab(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    running_ = false;
    window_.reset();
}

namespace {

// Puts the message box on top as it comes up: Wine leaves MB_TOPMOST out of the box's style.
LRESULT CALLBACK KeepOnTop(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE) {
        SetWindowPos(reinterpret_cast<HWND>(wParam), HWND_TOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// text with Windows' own line break, CR LF, at each LF: what a box's text holds in every Windows
// program, and what Ctrl+C on the box copies.
std::string WithWindowsLineBreaks(const std::string& text) {
    std::string lines;
    for (const char c : text) {
        if (c == '\n') lines += '\r';
        lines += c;
    }
    return lines;
}

}  // namespace

void TWin32Toolkit::ShowErrorReport(const std::string& title, const std::string& text) {
    // OK is the default; kept on top like the window, so it can't be left unseen under another.
    HHOOK hook = SetWindowsHookExW(WH_CBT, KeepOnTop, nullptr, GetCurrentThreadId());
    MessageBoxW(nullptr, WideFromUtf8(WithWindowsLineBreaks(text)).c_str(), WideFromUtf8(title).c_str(),
                MB_ICONERROR | MB_OKCANCEL | MB_DEFBUTTON1 | MB_TOPMOST | MB_SETFOREGROUND);
    if (hook != nullptr) UnhookWindowsHookEx(hook);
}

void TWin32Toolkit::OpenUrl(const std::string& address) {
    OpenInBrowser(address);
}

void TWin32Toolkit::Quit() {
    if (running_) PostQuitMessage(0);
}

}  // namespace velmora
