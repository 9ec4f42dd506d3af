// A main form filled as after a check that found a newer version, shown by the Win32 toolkit:
// each step of a case runs inside the toolkit's own message loop. Controls are found by their
// entries in the window's table, through the id each is made with.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "newer_form.h"
#include "platform/wide_text.h"
#include "temp_folder.h"
#include "toolkit/main_form_controls.h"
#include "toolkit_under_test.h"
#include "ui/application.h"
#include "ui/main_form.h"
#include "toolkit/win32/dib_section.h"
#include "toolkit/win32/main_window.h"

namespace velmora::test {

using TSteps = std::vector<std::function<void()>>;

// The text of window, as the system hands it out.
inline std::string TextOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return Utf8FromWide(text);
}

inline std::string ClassOf(HWND window) {
    wchar_t name[64] = L"";
    GetClassNameW(window, name, 64);
    return Utf8FromWide(name);
}

inline BOOL CALLBACK Collect(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

// The visible top-level window of this thread of class className; nullptr when there is none.
inline HWND ThreadWindow(const std::string& className) {
    std::vector<HWND> windows;
    EnumThreadWindows(GetCurrentThreadId(), Collect, reinterpret_cast<LPARAM>(&windows));
    for (HWND window : windows) {
        if (IsWindowVisible(window) != FALSE && ClassOf(window) == className) return window;
    }
    return nullptr;
}

inline std::vector<HWND> Descendants(HWND window) {
    std::vector<HWND> found;
    EnumChildWindows(window, Collect, reinterpret_cast<LPARAM>(&found));
    return found;
}

// Runs loop, and steps one by one inside the message loop it runs, the next one once the messages
// the previous one posted are handled.
class TStepRunner {
public:
    static void Run(TSteps steps, const std::function<void()>& loop) {
        running_ = &steps;
        next_ = 0;
        // A thread timer's tick comes only when no posted message is waiting.
        const UINT_PTR timer = SetTimer(nullptr, 0, 1, Tick);
        loop();
        KillTimer(nullptr, timer);
        running_ = nullptr;
    }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        if (running_ != nullptr && next_ < running_->size()) (*running_)[next_++]();
    }

    static inline TSteps* running_ = nullptr;
    static inline std::size_t next_ = 0;
};

inline void RunWithSteps(TSteps steps, const std::function<void()>& loop) {
    TStepRunner::Run(std::move(steps), loop);
}

// Where window stands in its parent's client area.
inline RECT PlaceInParent(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// Posts a key press to the window with the focus as the keyboard sends it: the key-down, as many
// repeats as the key is held for (the previous-state bit set), then the key-up.
inline void Press(WPARAM key, bool extended = false, int repeats = 0) {
    HWND focus = GetFocus();
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC)) << 16;
    const LPARAM base = 1 | scan | (extended ? LPARAM{1} << 24 : 0);
    constexpr LPARAM WasDown = LPARAM{1} << 30;
    PostMessageW(focus, WM_KEYDOWN, key, base);
    for (int repeat = 0; repeat < repeats; ++repeat) PostMessageW(focus, WM_KEYDOWN, key, base | WasDown);
    PostMessageW(focus, WM_KEYUP, key, base | WasDown | static_cast<LPARAM>(1U << 31));
}

// The pixels control draws of itself, as RGB colours.
inline std::vector<COLORREF> Drawn(HWND control) {
    RECT client;
    GetClientRect(control, &client);
    void* bits = nullptr;
    HBITMAP bitmap = NewTopDownBitmap(client.right, client.bottom, &bits);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    SendMessageW(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
    GdiFlush();
    std::vector<COLORREF> pixels;
    const auto* pixel = static_cast<const std::uint32_t*>(bits);
    for (LONG i = 0; i < client.right * client.bottom; ++i) {
        pixels.push_back(RGB((pixel[i] >> 16) & 0xFF, (pixel[i] >> 8) & 0xFF, pixel[i] & 0xFF));
    }
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(bitmap);
    return pixels;
}

class Win32WindowFixture : public testing::Test {
protected:
    Win32WindowFixture() {
        application.SetTitle("Velmora");
        FillAsAfterANewerCheck(form);
        form.SetOpenUrl([this](const std::string& address) { opened.push_back(address); });
    }

    // Shows the window through the toolkit and runs steps inside its message loop; the loop is
    // ended after the last unless a step ended it.
    void WhileShown(TSteps steps) {
        TToolkit* toolkit = application.StartedToolkit();
        ASSERT_NE(toolkit, nullptr) << "the toolkit did not start";
        steps.push_back([this] { application.Terminate(); });
        RunWithSteps(std::move(steps), [this, toolkit] { toolkit->ShowMainForm(form); });
    }

    // The window shown, or nullptr.
    static HWND Form() { return ThreadWindow("VelmoraMainForm"); }

    // The controls of window (the one shown unless told) by the names of the window's table; the
    // picture is none.
    static std::map<std::string, HWND> Controls(HWND window = Form()) {
        std::map<std::string, HWND> controls;
        for (HWND child : Descendants(window)) {
            const auto index = static_cast<std::size_t>(GetDlgCtrlID(child) - TWin32MainWindow::FirstControlId);
            if (index < MainFormControls.size()) controls[MainFormControls[index].name] = child;
        }
        return controls;
    }

    static HWND Control(const std::string& name) {
        const auto controls = Controls();
        const auto found = controls.find(name);
        EXPECT_NE(found, controls.end()) << name;
        return found != controls.end() ? found->second : nullptr;
    }

    // The name of the control with the focus.
    static std::string FocusName() {
        for (const auto& [name, control] : Controls()) {
            if (control == GetFocus()) return name;
        }
        return "(none)";
    }

    TTempFolder folder;
    TApplication application{MakeToolkitUnderTest};
    TMainForm form{application, folder.Folder()};
    std::vector<std::string> opened;
};

}  // namespace velmora::test
